#include "import/csv_import.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "text/ascii.h"
#include "import/journal_values.h"
#include "text/text.h"
#include "demand/sales_day.h"

namespace kiosk::journal {

namespace {

// ---------------------------------------------------------------------------------------------
// Bytes to UTF-8 text.

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        // Most of a file is ASCII: skip it without decoding.
        if (static_cast<unsigned char>(bytes.front()) < 0x80) {
            bytes.remove_prefix(1);
            continue;
        }
        char32_t c = 0;
        const std::size_t n = text::Utf8Sequence(bytes, c);
        if (n == 0)
            return false;
        bytes.remove_prefix(n);
    }
    return true;
}

// A spreadsheet saved on Windows in a Russian locale writes CP1251; anything that is not UTF-8
// is taken as that.
std::string Decode(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    if (IsUtf8(bytes))
        return std::string(bytes);
    return text::EightBitToUtf8(bytes, "CP1251");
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
// Names compared without case (Latin and Cyrillic) and, for headings, without spaces.

std::string Fold(std::string_view utf8, bool dropSpaces) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (dropSpaces && (b == ' ' || b == '\t'))
            continue;
        if (dropSpaces && b == 0xC2 && next == 0xA0) {  // no-break space
            ++i;
            continue;
        }
        if (b >= 'A' && b <= 'Z') {
            out += static_cast<char>(b - 'A' + 'a');
        } else if (b == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П
            out += '\xD0';
            out += static_cast<char>(next + 0x20);
            ++i;
        } else if (b == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я
            out += '\xD1';
            out += static_cast<char>(next - 0x20);
            ++i;
        } else if ((b == 0xD0 && next == 0x81) || (b == 0xD1 && next == 0x91)) {  // Ё, ё as е
            out += "\xD0\xB5";
            ++i;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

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

// Newspapers by name as tab2 holds it, by folded name when that is unambiguous, and by Id.
class PaperIndex {
  public:
    explicit PaperIndex(const std::vector<JournalPaper>& papers) : papers_(papers) {
        for (std::size_t i = 0; i < papers.size(); ++i) {
            exact_.emplace(TrimmedName(papers[i].name), i);
            auto [it, added] = folded_.emplace(Fold(TrimmedName(papers[i].name), false), i);
            if (!added)
                it->second = kAmbiguous;
            byId_.emplace(papers[i].id, i);
        }
    }
    const JournalPaper* Find(std::string_view field) const {
        const std::string_view name = Trim(field);
        if (const auto it = exact_.find(name); it != exact_.end())
            return &papers_[it->second];
        if (const auto it = folded_.find(Fold(name, false));
            it != folded_.end() && it->second != kAmbiguous)
            return &papers_[it->second];
        if (const std::optional<std::int32_t> id = ParseCount(name))
            if (const auto it = byId_.find(*id); it != byId_.end())
                return &papers_[it->second];
        return nullptr;
    }

  private:
    static constexpr std::size_t kAmbiguous = static_cast<std::size_t>(-1);
    const std::vector<JournalPaper>& papers_;
    // Looked up by the field itself, without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> exact_, folded_;
    std::unordered_map<std::int32_t, std::size_t> byId_;
};

}  // namespace

ParsedImport ParseSalesCsv(std::string_view bytes, const std::vector<JournalPaper>& papers) {
    ParsedImport result;
    const std::string text = Decode(bytes);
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
        return result;
    }

    // The header.
    std::array<std::optional<std::size_t>, kColumns> at;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string folded = Fold(header.fields[i], true);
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
        return result;

    const PaperIndex index(papers);
    std::unordered_map<std::uint64_t, int> seen;  // day and Id: the first line with them
    // A day's rows usually follow each other: its date is read once for all of them.
    std::optional<std::string> dateField, day;
    std::int64_t dayNumber = 0;
    Record record;
    while (reader.Next(record)) {
        if (IsBlank(record))
            continue;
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
        const JournalPaper* paper = index.Find(field(at[kPaper]));
        if (!paper)
            problem(line, Kind::UnknownNewspaper, {std::string(field(at[kPaper]))});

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
    return result;
}

}  // namespace kiosk::journal
