#include "import/csv_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "demand/sales_day.h"
#include "import/journal_values.h"
#include "import/paper_names.h"
#include "text/ascii.h"
#include "text/text.h"

namespace kiosk::journal {

namespace {

// ---------------------------------------------------------------------------------------------
// Bytes to UTF-8 text.

// How many UTF-8 sequences a file needs for each byte that is not UTF-8 to be taken as UTF-8.
constexpr std::size_t kUtf8Majority = 4;

// The file's text as UTF-8, and the lines where a file that is UTF-8 has bytes that are not.
struct Decoded {
    std::string text;
    std::vector<int> badLines;
};

// A spreadsheet saved on Windows in a Russian locale writes CP1251. A file whose multi-byte
// sequences are nearly all UTF-8 is UTF-8 with a few stray bytes, though: read that way, each
// stray byte shown as U+FFFD and its line named, rather than every line read wrongly.
Decoded Decode(std::string_view bytes) {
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
        rest.remove_prefix(n == 0 ? 1 : n);
    }
    if (invalid == 0)
        return {std::string(bytes), {}};
    if (valid < kUtf8Majority * invalid)
        return {text::EightBitToUtf8(bytes, "CP1251"), {}};
    Decoded decoded;
    decoded.text.reserve(bytes.size() + 2 * invalid);
    int line = 1;
    for (std::string_view rest = bytes; !rest.empty();) {
        char32_t c = 0;
        const auto b = static_cast<unsigned char>(rest.front());
        const std::size_t n = b < 0x80 ? 1 : text::Utf8Sequence(rest, c);
        if (n == 0) {
            decoded.text += "\xEF\xBF\xBD";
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

// ---------------------------------------------------------------------------------------------
// Records and fields.

struct Record {
    int line = 0;  // where the record starts
    std::vector<std::string> fields;
    bool unclosedQuote = false;
};

// The separator the first line uses more, outside quotes: ';' on a tie.
char DetectSeparator(std::string_view text) {
    std::size_t semicolons = 0, commas = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '\n' && !quoted)
            break;
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
    }
    return commas > semicolons ? ',' : ';';
}

// Fields may be quoted ("" inside for a quote) and then hold separators and line breaks. CR LF
// and LF both end a record. Records are read one at a time into the same buffers.
class RecordReader {
  public:
    RecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool Next(Record& record) {
        if (i_ >= text_.size())
            return false;
        record.line = line_;
        record.unclosedQuote = false;
        std::size_t used = 0;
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
        record.unclosedQuote = quoted;
        record.fields.resize(used + 1);
        return true;
    }

  private:
    // What ends a run of plain characters.
    bool Stops(char c) const { return c == separator_ || c == '"' || c == '\n' || c == '\r'; }

    std::string_view text_;
    char separator_;
    std::size_t i_ = 0;
    int line_ = 1;
};

bool IsBlank(const Record& record) {
    for (const std::string& field : record.fields)
        if (field.find_first_not_of(" \t") != std::string::npos)
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The header and the newspapers.

using ascii::Trim;

enum Column { kDate, kPaper, kDelivered, kSold, kReturned, kColumns };

struct Heading {
    Column column;
    std::string_view folded;
};
// Every heading the file may use, folded.
constexpr std::array kHeadings{
    Heading{kDate, "дата"},           Heading{kDate, "date"},
    Heading{kPaper, "газета"},        Heading{kPaper, "newspaper"},
    Heading{kDelivered, "привезли"},  Heading{kDelivered, "поставлено"},
    Heading{kDelivered, "delivered"}, Heading{kSold, "продано"},
    Heading{kSold, "sold"},           Heading{kReturned, "возврат"},
    Heading{kReturned, "returned"},
};

// The problem when a column is missing; sold and returned stand in for each other.
constexpr std::array<std::optional<ImportProblemKind>, kColumns> kMissing{
    ImportProblemKind::NoDateColumn, ImportProblemKind::NoNewspaperColumn,
    ImportProblemKind::NoDeliveredColumn, std::nullopt, std::nullopt};

// Newspapers by name; a field that no newspaper has as its name may be an Id.
class PaperIndex {
  public:
    explicit PaperIndex(const std::vector<JournalPaper>& papers) : papers_(papers), names_(papers) {
        for (std::size_t i = 0; i < papers.size(); ++i)
            byId_.emplace(papers[i].id, i);
    }
    NameMatch Find(std::string_view field) const {
        NameMatch match = names_.Find(field);
        if (match.kind == NameMatch::Kind::None)
            if (const std::optional<std::int32_t> id = ParseCount(field))
                if (const auto it = byId_.find(*id); it != byId_.end())
                    return {NameMatch::Kind::One, NameMatch::Level::Exact, {it->second}};
        return match;
    }
    const JournalPaper& operator[](std::size_t i) const { return papers_[i]; }

  private:
    const std::vector<JournalPaper>& papers_;
    PaperNames names_;
    std::unordered_map<std::int32_t, std::size_t> byId_;
};

// The Ids of the newspapers that share a name, for the problem that says so.
std::string IdList(const PaperIndex& index, const std::vector<std::size_t>& papers) {
    std::string ids;
    for (const std::size_t i : papers)
        ids += (ids.empty() ? "" : ", ") + std::to_string(index[i].id);
    return ids;
}

// The lines with bytes that are not UTF-8 come with the rest, in the file's order.
ParsedImport Finished(ParsedImport result, const std::vector<int>& badLines) {
    if (badLines.empty())
        return result;
    // First on its line: the line's other problems may come from the bytes.
    std::vector<ImportProblem> problems;
    for (const int line : badLines)
        problems.push_back({line, ImportProblemKind::NotUtf8, {}});
    problems.insert(problems.end(), result.problems.begin(), result.problems.end());
    result.problems = std::move(problems);
    std::stable_sort(
        result.problems.begin(), result.problems.end(),
        [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
    return result;
}

}  // namespace

ParsedImport ParseSalesCsv(std::string_view bytes, const std::vector<JournalPaper>& papers) {
    ParsedImport result;
    const Decoded decoded = Decode(bytes);
    const std::string& text = decoded.text;
    RecordReader reader(text, DetectSeparator(text));

    const auto problem = [&result](int line, ImportProblemKind kind,
                                   std::vector<std::string> args = {}) {
        result.problems.push_back({line, kind, std::move(args)});
    };
    using Kind = ImportProblemKind;

    Record header;
    bool found = false;
    while (!found && reader.Next(header))
        found = !IsBlank(header);
    if (!found) {
        problem(1, Kind::EmptyFile);
        return Finished(std::move(result), decoded.badLines);
    }

    // The header.
    std::array<std::optional<std::size_t>, kColumns> at;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string folded = FoldedName(header.fields[i], true);
        for (const Heading& heading : kHeadings) {
            if (heading.folded != folded)
                continue;
            if (at[heading.column])
                problem(header.line, Kind::ColumnTwice, {std::string(Trim(header.fields[i]))});
            at[heading.column] = i;
        }
    }
    for (std::size_t c = 0; c < kColumns; ++c)
        if (!at[c] && kMissing[c])
            problem(header.line, *kMissing[c]);
    if (!at[kSold] && !at[kReturned])
        problem(header.line, Kind::NoSoldColumn);
    if (!result.problems.empty())
        return Finished(std::move(result), decoded.badLines);

    const PaperIndex index(papers);
    std::unordered_map<std::uint64_t, int> seen;  // day and Id: the first line with them
    // A day's rows usually follow each other: its date is read once for all of them.
    std::optional<std::string> dateField, day;
    std::int64_t dayNumber = 0;
    Record record;
    bool anyRow = false;
    while (reader.Next(record)) {
        if (IsBlank(record))
            continue;
        anyRow = true;
        const int line = record.line;
        if (record.unclosedQuote) {
            problem(line, Kind::QuoteNotClosed);
            continue;
        }
        const auto field = [&record](const std::optional<std::size_t>& column) {
            if (!column || *column >= record.fields.size())
                return std::string_view();
            return Trim(record.fields[*column]);
        };
        const std::size_t before = result.problems.size();
        for (std::size_t i = header.fields.size(); i < record.fields.size(); ++i) {
            if (!Trim(record.fields[i]).empty()) {
                problem(line, Kind::MoreFields, {std::to_string(header.fields.size())});
                break;
            }
        }

        if (!dateField || *dateField != field(at[kDate])) {
            dateField = std::string(field(at[kDate]));
            day = ParseDay(*dateField);
            dayNumber = day ? *demand::DayNumber(*day) : 0;
        }
        if (!day)
            problem(line, Kind::BadDate, {std::string(field(at[kDate]))});
        const NameMatch match = index.Find(field(at[kPaper]));
        const JournalPaper* paper =
            match.kind == NameMatch::Kind::One ? &index[match.papers.front()] : nullptr;
        if (match.kind == NameMatch::Kind::None)
            problem(line, Kind::UnknownNewspaper, {std::string(field(at[kPaper]))});
        if (match.kind == NameMatch::Kind::Shared)
            problem(line, Kind::SharedName,
                    {std::string(field(at[kPaper])), IdList(index, match.papers)});

        const auto count = [&](Column column, Kind bad) {
            const std::string_view value = field(at[column]);
            const std::optional<std::int32_t> n = ParseCount(value);
            if (!n)
                problem(line, bad, {std::string(value)});
            return n;
        };
        const std::optional<std::int32_t> delivered = count(kDelivered, Kind::BadDelivered);
        const bool hasSold = !field(at[kSold]).empty();
        const bool hasReturned = !field(at[kReturned]).empty();
        std::optional<std::int32_t> sold, returned;
        if (!hasSold && !hasReturned)
            problem(line, Kind::NoSoldNorReturned);
        if (hasSold)
            sold = count(kSold, Kind::BadSold);
        if (hasReturned)
            returned = count(kReturned, Kind::BadReturned);
        if (delivered && returned) {
            if (sold && *sold + std::int64_t{*returned} != *delivered)
                problem(
                    line, Kind::CountsDisagree,
                    {std::to_string(*sold), std::to_string(*returned), std::to_string(*delivered)});
            else if (!sold && *returned > *delivered)
                problem(line, Kind::ReturnedAbove,
                        {std::to_string(*returned), std::to_string(*delivered)});
            else if (!sold && !hasSold)
                sold = *delivered - *returned;
        }
        if (delivered && sold && *sold > *delivered && !returned)
            problem(line, Kind::SoldAbove, {std::to_string(*sold), std::to_string(*delivered)});

        if (day && paper) {
            const std::uint64_t key =
                static_cast<std::uint64_t>(dayNumber) << 32 | static_cast<std::uint32_t>(paper->id);
            const auto [it, added] = seen.emplace(key, line);
            if (!added)
                problem(line, Kind::TwiceInFile, {paper->name, *day, std::to_string(it->second)});
        }
        if (result.problems.size() != before || !delivered || !sold)
            continue;
        result.rows.push_back({line, *day, paper->id, paper->name, *delivered, *sold});
    }
    if (!anyRow)
        problem(0, Kind::NoRows);
    return Finished(std::move(result), decoded.badLines);
}

}  // namespace kiosk::journal
