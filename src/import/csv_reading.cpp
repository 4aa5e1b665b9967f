/*
 * Runs the record functions for an import and adds what goes wrong, with its line, to the caller's
 * problem list. The bool results say whether the import can go on. One RecordReader has to serve
 * ReadHeader first and then NextRow, because its position is what makes the rows start right after
 * the header.
 */
#include "import/csv_reading.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiosk::import {

bool TellUnreadable(std::string_view bytes, const Problems& problems) {
    const std::optional<ImportProblemKind> unreadable = UnreadableKind(bytes);
    if (unreadable)
        problems.Add(1, *unreadable);
    return unreadable.has_value();
}

bool ReadHeader(RecordReader& reader, Record& header, const Problems& problems) {
    if (NextHeader(reader, header))
        return true;
    problems.Add(1, ImportProblemKind::EmptyFile);
    return false;
}

std::vector<std::optional<std::size_t>> FindHeadings(const Record& header,
                                                     std::span<const Heading> headings,
                                                     std::size_t columns,
                                                     const Problems& problems) {
    std::vector<std::string> twice;
    std::vector<std::optional<std::size_t>> at =
        FindColumns(header.fields, headings, columns, twice);
    // Three fields naming one column give two problems, as each field after the first has its own
    // entry.
    for (std::string& heading : twice)
        problems.Add(header.line, ImportProblemKind::ColumnTwice, {std::move(heading)});
    return at;
}

bool NextRow(RecordReader& reader, Record& record, const Problems& problems, bool& anyRow) {
    while (reader.Next(record)) {
        if (IsBlank(record))
            continue;
        // Set before the quote check, so a record passed over for its open quote still counts as a
        // row.
        anyRow = true;
        if (!record.unclosedQuote)
            return true;
        problems.Add(record.line, ImportProblemKind::QuoteNotClosed);
    }
    return false;
}

void CheckFieldCount(const Record& record, const Record& header, const Problems& problems) {
    if (MoreFieldsThan(record, header.fields.size()))
        problems.Add(record.line, ImportProblemKind::MoreFields,
                     {std::to_string(header.fields.size())});
}

}  // namespace kiosk::import
