#pragma once

// Records as a text table: a heading row, then a row per record, each column as wide as its
// widest cell.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/translate.h"
#include "output/columns.h"

namespace kiosk::output {

struct TextTable {
    std::vector<Align> align;
    std::vector<std::vector<std::string>> rows;  // the first holds the headings
};

// indent: put before each line. Trailing blanks are dropped.
void WriteTable(std::ostream& out, const TextTable& table, std::string_view indent = {});

// context: the translation context of the columns' headings.
template <typename Record, typename Records>
TextTable MakeTextTable(Columns<Record> columns, const Records& records, bool details,
                        const char* context) {
    TextTable table;
    std::vector<std::string> heading;
    for (const Column<Record>& column : columns) {
        if (!column.header || !Shown(column, details))
            continue;
        table.align.push_back(column.align);
        heading.push_back(*column.header ? i18n::Tr(context, column.header).toStdString()
                                         : std::string());
    }
    table.rows.push_back(std::move(heading));
    for (const Record& record : records) {
        std::vector<std::string> row;
        for (const Column<Record>& column : columns) {
            if (!column.header || !Shown(column, details))
                continue;
            const auto value = column.textValue ? column.textValue : column.value;
            row.push_back(TextCell(value(record), column.absent));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace kiosk::output
