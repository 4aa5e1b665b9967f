#!/usr/bin/env python3
"""Writes src/text/nfc_table.inc: what canonical composition (NFC) needs besides the Hangul
syllables, which are computed: each code point's canonical decomposition (one or two code
points, applied again to its parts), the canonical combining classes that are not 0, and the
pairs that compose into a primary composite. Run it again when a newer Unicode should be
followed; the table is committed so that every build compares names alike."""
import sys
import unicodedata
from pathlib import Path

S_BASE, S_COUNT = 0xAC00, 11172


def canonical(cp):
    """The canonical decomposition mapping, one level, or None."""
    if S_BASE <= cp < S_BASE + S_COUNT:
        return None
    mapping = unicodedata.decomposition(chr(cp))
    if not mapping or mapping.startswith("<"):
        return None
    return [int(part, 16) for part in mapping.split()]


def rows(items, per_line):
    return ["    " + " ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]


def main():
    decompositions, classes, compositions = [], [], []
    for cp in range(0x110000):
        c = chr(cp)
        if unicodedata.combining(c):
            classes.append((cp, unicodedata.combining(c)))
        parts = canonical(cp)
        if parts is None:
            continue
        assert 1 <= len(parts) <= 2, hex(cp)
        decompositions.append((cp, parts[0], parts[1] if len(parts) == 2 else 0))
        # A primary composite: what NFC makes of its own two parts.
        if len(parts) == 2 and unicodedata.normalize("NFC", chr(parts[0]) + chr(parts[1])) == c:
            compositions.append((parts[0], parts[1], cp))
    compositions.sort()
    # Runs of one class as ranges.
    ranges = []
    for cp, ccc in classes:
        if ranges and ranges[-1][1] == cp - 1 and ranges[-1][2] == ccc:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp, ccc])
    lines = [
        f"// Made by scripts/nfc_table.py from Unicode {unicodedata.unidata_version}; do not edit.",
        "// Ascending by code point: its canonical decomposition (second 0 for one code point).",
        "constexpr Decomposition kDecompositions[] = {",
    ]
    lines += rows([f"{{0x{a:05X}, 0x{b:05X}, 0x{c:05X}}}," for a, b, c in decompositions], 3)
    lines += ["};", "// Ascending, disjoint, inclusive ranges with their canonical combining class "
              "(other than 0).", "constexpr CombiningClass kCombiningClasses[] = {"]
    lines += rows([f"{{0x{a:05X}, 0x{b:05X}, {c}}}," for a, b, c in ranges], 3)
    lines += ["};", "// Ascending by the pair: the primary composite of two code points.",
              "constexpr Composition kCompositions[] = {"]
    lines += rows([f"{{0x{a:05X}, 0x{b:05X}, 0x{c:05X}}}," for a, b, c in compositions], 3)
    lines += ["};", ""]
    target = Path(__file__).resolve().parent.parent / "src/text/nfc_table.inc"
    target.write_text("\n".join(lines))
    print(target, file=sys.stderr)


if __name__ == "__main__":
    main()
