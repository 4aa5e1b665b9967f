// The rules on a weekly's later days that the import and the day's entry share: a sell-out's
// time judged by the issue and the kiosk's hours, and returns on the day that ends an issue.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "demand/day_profile.h"
#include "demand/schedule.h"
#include "demand/screen_log.h"
#include "import/csv_import.h"
#include "values/day_line.h"
#include "values/journal_values.h"

namespace kiosk {
namespace {

using import::ImportProblem;
using import::ImportProblemKind;

const std::vector<values::JournalPaper> kPapers = {
    {1, "Правда", "5", "3.5", "1"},
    {2, "SPID-инфо", "12", "8.5", "3"},
};

// SPID-инфо comes out on Mondays: 20 copies on Monday 2 March 2026, 8 sold that day and 5 the
// next, 7 left; the next issue arrives on 9 March.
constexpr const char* kWeekly =
    "Дата;Издание;Привоз;Продажа;Возврат;Распродано в\n"
    "02.03.2026;SPID-инфо;20;8;;\n"
    "03.03.2026;SPID-инфо;;5;;\n";

import::ParsedImport ParseWeekly(const std::string& more,
                                 const demand::DayProfile& hours = demand::DayProfile()) {
    demand::Calendars calendars;
    calendars.titles[2].schedule = demand::Schedule::Every(1, 1);
    return import::ParseSalesCsv(kWeekly + more, kPapers, std::nullopt, demand::Today(),
                                 calendars, hours);
}

TEST(IssueRules, TheImportJudgesALaterDaysTimeAndReturnsByItsIssue) {
    const struct {
        const char* name;
        const char* rows;
        std::vector<ImportProblem> problems;
    } cases[] = {
        {"sold out on a later day", "04.03.2026;SPID-инфо;;7;;11:05\n", {}},
        {"a time on a day that left copies",
         "04.03.2026;SPID-инфо;;6;;11:05\n",
         {{4, ImportProblemKind::SoldOutAtIssueLeft, {"11:05", "6", "7", "2026-03-02"}}}},
        {"a time after the issue sold out",
         "04.03.2026;SPID-инфо;;7;;\n05.03.2026;SPID-инфо;;0;;10:00\n",
         {{5, ImportProblemKind::SoldOutAtIssueLeft, {"10:00", "0", "0", "2026-03-02"}}}},
        {"returns amid the issue",
         "04.03.2026;SPID-инфо;;2;5;\n",
         {{4, ImportProblemKind::ReturnsAmidIssue, {"5", "2026-03-02", "2026-03-08"}}}},
        {"returns on its last day", "08.03.2026;SPID-инфо;;2;5;\n", {}},
        {"returns alone on its last day", "08.03.2026;SPID-инфо;;;3;\n", {}},
        {"returns alone above what is left",
         "08.03.2026;SPID-инфо;;;8;\n",
         {{4, ImportProblemKind::ReturnedAbove, {"8", "7"}}}},
        {"returns on the day the next arrives", "09.03.2026;SPID-инфо;;;7;\n", {}},
        {"returns with the next delivery", "09.03.2026;SPID-инфо;20;6;7;\n", {}},
        {"returns that do not add up",
         "09.03.2026;SPID-инфо;;;6;\n",
         {{4, ImportProblemKind::CountsDisagree, {"13", "6", "20"}}}},
        {"returns after the next arrived",
         "10.03.2026;SPID-инфо;;;7;\n",
         {{4, ImportProblemKind::ReturnedNoIssueOnSale, {"7"}}}},
    };
    for (const auto& c : cases) {
        const import::ParsedImport parsed = ParseWeekly(c.rows);
        EXPECT_EQ(parsed.problems, c.problems) << c.name;
    }
    const import::ParsedImport soldOut = ParseWeekly("04.03.2026;SPID-инфо;;7;;11:05\n");
    ASSERT_EQ(soldOut.rows.size(), 3u);
    EXPECT_EQ(soldOut.rows[2].soldOutAt, std::optional<demand::Clock>(11 * 60 + 5));
    // Returns alone on the last day: it sold what was left less them, as the day's entry says.
    const import::ParsedImport last = ParseWeekly("08.03.2026;SPID-инфо;;;3;\n");
    ASSERT_EQ(last.rows.size(), 3u);
    EXPECT_EQ(last.rows[2].sold, 4);
}

TEST(IssueRules, TheImportTakesTheKiosksOwnHours) {
    const demand::DayProfile hours(7 * 60, 21 * 60 + 30, demand::DayShape::Even);
    const import::ParsedImport parsed = ParseWeekly(
        "02.03.2026;Правда;10;10;;21:15\n"
        "03.03.2026;Правда;10;10;;06:45\n"
        "04.03.2026;SPID-инфо;;7;;21:20\n",
        hours);
    EXPECT_EQ(parsed.problems,
              (std::vector<ImportProblem>{
                  {5, ImportProblemKind::SoldOutAtOutsideHours, {"06:45", "07:00", "21:30"}}}));
    // The same file under the default hours: 21:15 and 21:20 are after closing.
    EXPECT_EQ(ParseWeekly("02.03.2026;Правда;10;10;;21:15\n04.03.2026;SPID-инфо;;7;;21:20\n")
                  .problems.size(),
              2u);
}

// The day's entry for a title whose issue on sale has 7 copies left.
TEST(IssueRules, TheDaysLineSellsFromTheIssueOnSale) {
    const demand::DayProfile hours(7 * 60, 21 * 60 + 30, demand::DayShape::Early);
    const auto line = [&](const char* sold, const char* returned, const char* time, bool ends) {
        values::TypedLine typed{"0", sold, returned, returned[0] != '\0', time, 7, ends, hours};
        return values::CheckDayLine(typed);
    };
    using values::ValueProblem;
    const values::CheckedLine soldOut = line("7", "", "21:15", false);
    EXPECT_TRUE(soldOut.Valid());
    EXPECT_EQ(soldOut.soldOutAt, std::optional<demand::Clock>(21 * 60 + 15));
    EXPECT_EQ(line("6", "", "11:05", false).soldOutAtProblem, ValueProblem::ClockNotSoldOut);
    EXPECT_EQ(line("7", "", "06:45", false).soldOutAtProblem, ValueProblem::ClockOutsideHours);
    // Returns on the day that ends the issue: sold is what was left less them.
    const values::CheckedLine last = line("", "3", "", true);
    EXPECT_TRUE(last.Valid());
    EXPECT_EQ(last.sold, std::optional<std::int32_t>(4));
    EXPECT_EQ(line("", "3", "", false).returnedProblem, ValueProblem::ReturnsAmidIssue);
    EXPECT_EQ(line("", "8", "", true).returnedProblem, ValueProblem::ReturnedAboveDelivered);
}

}  // namespace
}  // namespace kiosk
