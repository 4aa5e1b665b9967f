/*
 * Turns a CSV file's bytes into UTF-8 text, cuts the text into records and finds columns by their
 * headings. RecordReader holds only a view, so the decoded text has to outlive it, and it moves
 * forward once: after NextHeader, the next call to Next gives the first line under the header.
 * Columns are 0-based positions in the header, and a record may have fewer or more fields than
 * that.
 */
#include "import/csv_records.h"

#include <algorithm>

#include "values/fold.h"
#include "text/ascii.h"
#include "text/text.h"

namespace kiosk::import {

namespace {

// How many UTF-8 sequences a file needs for each byte that is not UTF-8 to be taken as UTF-8.
constexpr std::size_t kUtf8Majority = 4;

}  // namespace

DecodedCsv DecodeCsvLines(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    std::size_t valid = 0, invalid = 0;
    for (std::string_view rest = bytes; !rest.empty();) {
        // Most of a file is ASCII: skip it without decoding.
        if (static_cast<unsigned char>(rest.front()) < 0x80) {
            rest.remove_prefix(1);
            continue;
        }
        char32_t c = 0;
        const std::size_t n = text::Utf8Sequence(rest, c);
        ++(n == 0 ? invalid : valid);
        // Only one byte is passed after a stray one, so a good sequence starting right behind it
        // is still found.
        rest.remove_prefix(n == 0 ? 1 : n);
    }
    if (invalid == 0)
        return {std::string(bytes), {}};
    // With 2 stray bytes, 8 good sequences keep the file UTF-8, while 7 send all of it through
    // CP1251. ASCII bytes count for neither side.
    if (valid < kUtf8Majority * invalid)
        return {text::EightBitToUtf8(bytes, "CP1251"), {}};
    DecodedCsv decoded;
    decoded.text.reserve(bytes.size() + 2 * invalid);
    int line = 1;
    for (std::string_view rest = bytes; !rest.empty();) {
        char32_t c = 0;
        const auto b = static_cast<unsigned char>(rest.front());
        const std::size_t n = b < 0x80 ? 1 : text::Utf8Sequence(rest, c);
        if (n == 0) {
            decoded.text += "\xEF\xBF\xBD";
            // Lines only go up here, so comparing with the last entry is enough to name each line
            // once.
            if (decoded.badLines.empty() || decoded.badLines.back() != line)
                decoded.badLines.push_back(line);
            rest.remove_prefix(1);
            continue;
        }
        if (b == '\n')
            ++line;
        decoded.text.append(rest.data(), n);
        rest.remove_prefix(n);
    }
    return decoded;
}

std::string DecodeCsv(std::string_view bytes) {
    return DecodeCsvLines(bytes).text;
}

UnreadableFile CheckReadable(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return UnreadableFile::Utf16;
    // Text without a byte-order mark: UTF-16 has a NUL beside each of its digits, separators
    // and Latin letters, a good part of any CSV; a stray NUL in a name is one of many bytes.
    const std::string_view start = bytes.substr(0, 1024);
    const auto nuls = static_cast<std::size_t>(std::count(start.begin(), start.end(), '\0'));
    // In a full 1024 bytes 52 NULs are enough (52 * 20 = 1040) and 51 are not (1020). In a short
    // file the floor of 4 decides: 3 NULs in 60 bytes reach the share but are let through.
    if (nuls >= 4 && nuls * 20 >= start.size())
        return UnreadableFile::Utf16;
    const std::size_t cr = bytes.find('\r');
    if (cr != std::string_view::npos && cr + 1 < bytes.size() &&
        bytes.find('\n') == std::string_view::npos)
        return UnreadableFile::CrLineEnds;
    return UnreadableFile::None;
}

char DetectSeparator(std::string_view text) {
    std::size_t semicolons = 0, commas = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '\n' && !quoted)
            break;
        // A doubled quote flips this twice, so it needs no case of its own.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
    }
    return commas > semicolons ? ',' : ';';
}

bool RecordReader::Next(Record& record) {
    if (i_ >= text_.size())
        return false;
    record.line = line_;
    record.unclosedQuote = false;
    std::size_t used = 0;
    // Adding a field may move the strings in the vector, so `current` has to be taken anew from
    // each call, after `used` has gone up.
    const auto field = [&record, &used]() -> std::string& {
        if (used == record.fields.size())
            record.fields.emplace_back();
        std::string& f = record.fields[used];
        f.clear();
        return f;
    };
    std::string* current = &field();
    bool quoted = false, wasQuoted = false;
    for (; i_ < text_.size(); ++i_) {
        const char c = text_[i_];
        if (quoted) {
            if (c == '"' && i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
                *current += '"';
                ++i_;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n')
                    ++line_;
                *current += c;
            }
            continue;
        }
        // A quote opens a field only when nothing but blanks came before it, and those are
        // dropped; elsewhere it is plain text. So ab"c stays as it is, and "a" "b" reads as a "b".
        if (c == '"' && !wasQuoted && current->find_first_not_of(" \t") == std::string::npos) {
            current->clear();
            quoted = wasQuoted = true;
        } else if (c == separator_) {
            ++used;
            current = &field();
            wasQuoted = false;
        } else if (c == '\n') {
            ++line_;
            ++i_;
            break;
        } else if (c != '\r') {
            // The run up to the next character that means something, at once.
            std::size_t stop = i_ + 1;
            while (stop < text_.size() && !Stops(text_[stop]))
                ++stop;
            current->append(text_.data() + i_, stop - i_);
            i_ = stop - 1;
        }
    }
    // Still true only when the text ran out inside quotes, so such a record is the last one and
    // holds everything after its open quote.
    record.unclosedQuote = quoted;
    // Drops what a longer record before this one left. An empty line keeps one empty field.
    record.fields.resize(used + 1);
    return true;
}

// A line of separators alone, such as ;;; under a ';' header, is blank too.
bool IsBlank(const Record& record) {
    for (const std::string& field : record.fields)
        if (field.find_first_not_of(" \t") != std::string::npos)
            return false;
    return true;
}

bool NextHeader(RecordReader& reader, Record& header) {
    while (reader.Next(header))
        if (!IsBlank(header))
            return true;
    return false;
}

std::string_view FieldAt(const Record& record, const std::optional<std::size_t>& column) {
    if (!column || *column >= record.fields.size())
        return {};
    return ascii::Trim(record.fields[*column]);
}

// Separators trailing after the last column do no harm: under four headings, a;b;c;d;; has six
// fields but gives false.
bool MoreFieldsThan(const Record& record, std::size_t fields) {
    for (std::size_t i = fields; i < record.fields.size(); ++i)
        if (!ascii::Trim(record.fields[i]).empty())
            return true;
    return false;
}

std::vector<std::optional<std::size_t>> FindColumns(const std::vector<std::string>& fields,
                                                    std::span<const Heading> headings,
                                                    std::size_t columns,
                                                    std::vector<std::string>& twice) {
    std::vector<std::optional<std::size_t>> at(columns);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string folded = values::Fold(fields[i], true);
        for (const Heading& heading : headings) {
            if (values::Fold(heading.text, true) != folded)
                continue;
            if (at[heading.column])
                twice.emplace_back(ascii::Trim(fields[i]));
            // The last field wins: when fields 0 and 3 name one column, it ends at 3 and the text
            // of field 3 is in `twice`. Each heading's column has to be below `columns`, as the
            // index is not checked.
            at[heading.column] = i;
            break;
        }
    }
    return at;
}

std::string HeadingsOf(std::span<const Heading> headings, std::size_t column) {
    std::string list;
    for (const Heading& heading : headings) {
        if (heading.column != column)
            continue;
        if (!list.empty())
            list += " / ";
        list += heading.text;
    }
    return list;
}

}  // namespace kiosk::import
