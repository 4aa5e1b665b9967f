#pragma once

// A spreadsheet's CSV as owners save it: the bytes decoded, the separator found, records read
// one at a time. Every import of the journal reads its file through here. Pure.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk::import {

// UTF-8 with or without a byte-order mark, or CP1251 (what a spreadsheet saved on Windows in a
// Russian locale writes). A file whose multi-byte sequences are nearly all UTF-8 is UTF-8 with
// a few stray bytes, though: read that way, each stray byte shown as U+FFFD and its line named
// in badLines, rather than every line read wrongly.
struct DecodedCsv {
    std::string text;
    std::vector<int> badLines;  // 1-based, in order
};
DecodedCsv DecodeCsvLines(std::string_view bytes);
std::string DecodeCsv(std::string_view bytes);

// What no spreadsheet import reads, told before the file is read as text: UTF-16 (with its
// byte-order mark, or NUL bytes between the letters), or lines ended by CR alone (an old Mac's
// files), which would read as one line with no columns.
enum class UnreadableFile { None, Utf16, CrLineEnds };
UnreadableFile CheckReadable(std::string_view bytes);

// The separator the first line uses more, outside quotes: ';' on a tie.
char DetectSeparator(std::string_view text);

struct Record {
    int line = 0;  // where the record starts
    std::vector<std::string> fields;
    bool unclosedQuote = false;
};

bool IsBlank(const Record& record);

// A heading a file may use for a column, as an owner writes it; compared without letter case
// and blanks.
struct Heading {
    std::size_t column;
    std::string_view text;
};

// The headings of the newspaper's column, in a sales file and a list of newspapers alike.
inline constexpr std::string_view kNewspaperHeadings[] = {
    "Газета", "Издание", "Название", "Наименование", "Newspaper", "Title"};

// A file's headings: the newspaper's for `paperColumn`, first, then the others.
template <std::size_t N>
constexpr std::array<Heading, std::size(kNewspaperHeadings) + N> WithNewspaperHeadings(
    std::size_t paperColumn, const std::array<Heading, N>& others) {
    std::array<Heading, std::size(kNewspaperHeadings) + N> all{};
    std::size_t at = 0;
    for (const std::string_view text : kNewspaperHeadings)
        all[at++] = {paperColumn, text};
    for (const Heading& heading : others)
        all[at++] = heading;
    return all;
}

// Where each of `columns` columns is: the field whose heading names it, nothing where none
// does. A field naming a column found already goes to `twice`, as written.
std::vector<std::optional<std::size_t>> FindColumns(const std::vector<std::string>& fields,
                                                    std::span<const Heading> headings,
                                                    std::size_t columns,
                                                    std::vector<std::string>& twice);

// The headings of one column as a message lists them: "Дата / Date".
std::string HeadingsOf(std::span<const Heading> headings, std::size_t column);

// Fields may be quoted ("" inside for a quote) and then hold separators and line breaks. CR LF
// and LF both end a record.
class RecordReader {
  public:
    RecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next record into `record`, its buffers reused; false at the end of the text.
    bool Next(Record& record);

  private:
    // What ends a run of plain characters.
    bool Stops(char c) const { return c == separator_ || c == '"' || c == '\n' || c == '\r'; }

    std::string_view text_;
    char separator_;
    std::size_t i_ = 0;
    int line_ = 1;
};

// The header: the first record that is not blank; false when there is none.
bool NextHeader(RecordReader& reader, Record& header);

// The field of a column, trimmed; empty where the record has none.
std::string_view FieldAt(const Record& record, const std::optional<std::size_t>& column);

// Whether the record has a field that is not blank beyond the header's `fields`.
bool MoreFieldsThan(const Record& record, std::size_t fields);

}  // namespace kiosk::import
