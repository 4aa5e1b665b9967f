#!/usr/bin/env python3
"""Writes src/text/display_width_table.inc: the code point ranges that take no column on a
terminal (combining and format characters) and those that take two (East Asian wide and
fullwidth). Run it again when a newer Unicode should be followed; the table is committed so
that every build measures alike."""
import sys
import unicodedata
from pathlib import Path


def ranges(predicate):
    out, start = [], None
    for cp in range(0x110000):
        if predicate(cp):
            if start is None:
                start = cp
        elif start is not None:
            out.append((start, cp - 1))
            start = None
    if start is not None:
        out.append((start, 0x10FFFF))
    return out


def zero(cp):
    if cp == 0x00AD:  # the soft hyphen shows as a hyphen
        return False
    if 0x1160 <= cp <= 0x11FF:  # Hangul vowels and final consonants join the syllable before
        return True
    return unicodedata.category(chr(cp)) in ("Mn", "Me", "Cf")


# Where the Unicode data reserves code points for ideographs, which are wide once assigned.
IDEOGRAPH_BLOCKS = ((0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FFFD),
                    (0x30000, 0x3FFFD))


def wide(cp):
    if any(a <= cp <= b for a, b in IDEOGRAPH_BLOCKS):
        return True
    # Python gives no width of its own to an unassigned code point (it may answer "F"): one
    # column, as a terminal draws a character it does not know.
    if unicodedata.category(chr(cp)) == "Cn":
        return False
    return unicodedata.east_asian_width(chr(cp)) in ("W", "F") and not zero(cp)


def table(name, rs):
    lines = [f"constexpr Range {name}[] = {{"]
    for a, b in rs:
        lines.append(f"    {{0x{a:05X}, 0x{b:05X}}},")
    lines.append("};")
    return "\n".join(lines)


def main():
    target = Path(__file__).resolve().parent.parent / "src/text/display_width_table.inc"
    text = "\n".join([
        f"// Made by scripts/display_width_table.py from Unicode {unicodedata.unidata_version}; "
        "do not edit.",
        "// Ascending, disjoint, inclusive ranges of code points.",
        table("kZeroWidth", ranges(zero)),
        table("kDoubleWidth", ranges(wide)),
        "",
    ])
    target.write_text(text)
    print(target, file=sys.stderr)


if __name__ == "__main__":
    main()
