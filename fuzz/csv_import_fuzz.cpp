// A spreadsheet's CSV made of any bytes: the import either lists problems in the file's order,
// each on a line the file has (or on line 0, the file as a whole), or gives rows that keep the
// log's rules, one per day and newspaper.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "import/csv_import.h"
#include "demand/sales_day.h"

namespace {

using kiosk::import::ImportRow;
using kiosk::values::JournalPaper;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

const std::vector<JournalPaper>& Papers() {
    static const std::vector<JournalPaper> papers = [] {
        std::vector<JournalPaper> list(3);
        list[0].id = 1;
        list[0].name = "Правда";
        list[1].id = 2;
        list[1].name = "SPID-инфо";
        list[2].id = 7;
        list[2].name = "Аргументы и факты, Москва";
        return list;
    }();
    return papers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kiosk::import::ParsedImport parsed = kiosk::import::ParseSalesCsv(bytes, Papers());
    // Lines count from 1, one more at every LF.
    const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    int previous = 0;
    for (const auto& problem : parsed.problems) {
        Require(problem.line >= 0 && problem.line <= lines);
        Require(problem.line >= previous);  // in the file's order
        previous = problem.line;
    }
    if (!parsed.problems.empty())
        return 0;
    std::set<std::pair<std::string, std::int32_t>> days;
    previous = 0;
    for (const ImportRow& row : parsed.rows) {
        Require(row.line > previous && row.line <= lines);
        previous = row.line;
        Require(row.delivered >= 0 && row.sold >= 0 && row.sold <= row.delivered);
        Require(row.date.size() == 10 && kiosk::demand::DayNumber(row.date).has_value());
        const auto paper = std::find_if(Papers().begin(), Papers().end(),
                                        [&row](const JournalPaper& p) { return p.id == row.id; });
        Require(paper != Papers().end() && paper->name == row.name);
        Require(days.emplace(row.date, row.id).second);
    }
    return 0;
}
