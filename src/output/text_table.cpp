/*
 * Prints a table in two passes: the first finds each column's widest cell, the second pads the
 * cells to that width and joins them with two blanks. A row may have fewer cells than table.align
 * has entries, but not more, since both passes index by column.
 */
#include "output/text_table.h"

#include <algorithm>

#include "text/visible_text.h"

namespace kiosk::output {

void WriteTable(std::ostream& out, const TextTable& table, std::string_view indent) {
    std::vector<std::size_t> widths(table.align.size(), 0);
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], text::DisplayWidth(row[c]));
    for (const auto& row : table.rows) {
        std::string line(indent);
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The subtraction cannot wrap below zero, as widths[c] is the largest DisplayWidth of
            // this column.
            const std::string padding(widths[c] - text::DisplayWidth(row[c]), ' ');
            if (c > 0)
                line += "  ";
            line += table.align[c] == Align::Left ? row[c] + padding : padding + row[c];
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << '\n';
    }
}

}  // namespace kiosk::output
