// A weekly's rows of a file checked together with the rows the log holds of the same title: the
// issue on sale when the file begins goes on, and the file's issue goes on over the log's days.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demand/issues.h"
#include "demand/schedule.h"
#include "demand/screen_log.h"
#include "demand/sales_day.h"
#include "import/csv_import.h"
#include "import/issue_rows.h"
#include "values/journal_types.h"

namespace kiosk {
namespace {

using import::ImportProblem;
using import::ImportProblemKind;

const std::vector<values::JournalPaper> kPapers = {
    {1, "Правда", "5", "3.5", "1"},
    {2, "SPID-инфо", "12", "8.5", "3"},
};

demand::TitleDay Logged(const char* day, std::int64_t delivered, std::int64_t sold) {
    return {*demand::DayNumber(day), delivered, sold};
}

// SPID-инфо comes out on Mondays; the log holds the issue of 2 March 2026: 30 copies, 23 sold
// that day, so 7 are left for its later days up to Sunday the 8th.
const std::vector<demand::TitleDay> kIssue = {Logged("2026-03-02", 30, 23)};

import::ParsedImport ReadWeekly(const std::string& rows) {
    demand::Calendars calendars;
    calendars.titles[2].schedule = demand::Schedule::Every(1, 1);
    return import::ParseSalesCsv("Дата;Издание;Привоз;Продажа;Возврат;Распродано в\n" + rows,
                                 kPapers, std::nullopt, *demand::DayNumber("2026-03-20"),
                                 calendars);
}

TEST(ImportBesideLog, AWeeklysRowsAreCheckedWithTheIssuesTheLogHolds) {
    const struct {
        const char* name;
        const char* rows;
        std::vector<demand::TitleDay> logged;
        std::vector<ImportProblem> problems;
    } cases[] = {
        {"a later day of the logged issue", "04.03.2026;SPID-инфо;;2;;\n", kIssue, {}},
        {"its last copies, sold out", "04.03.2026;SPID-инфо;;7;;11:05\n", kIssue, {}},
        {"more than is left of it",
         "04.03.2026;SPID-инфо;;8;;\n",
         kIssue,
         {{2, ImportProblemKind::IssueOversold, {"31", "30", "2026-03-02"}}}},
        {"a sell-out's time while copies are left",
         "04.03.2026;SPID-инфо;;6;;11:05\n",
         kIssue,
         {{2, ImportProblemKind::SoldOutAtIssueLeft, {"11:05", "6", "7", "2026-03-02"}}}},
        {"returns alone on its last day", "08.03.2026;SPID-инфо;;;7;\n", kIssue, {}},
        {"returns on its last day above what is left",
         "08.03.2026;SPID-инфо;;;8;\n",
         kIssue,
         {{2, ImportProblemKind::ReturnedAbove, {"8", "7"}}}},
        {"sales and returns on its last day that do not add up",
         "08.03.2026;SPID-инфо;;2;6;\n",
         kIssue,
         {{2, ImportProblemKind::CountsDisagree, {"25", "6", "30"}}}},
        {"returns with the next delivery", "09.03.2026;SPID-инфо;30;5;7;\n", kIssue, {}},
        {"returns with the next delivery that do not add up",
         "09.03.2026;SPID-инфо;30;5;6;\n",
         kIssue,
         {{2, ImportProblemKind::CountsDisagree, {"23", "6", "30"}}}},
        // The log's later days count toward the file's delivery of their issue, replacing the
        // log's: the fault falls on a day of the log, and is told on the file's line.
        {"a delivery that its logged later days oversell",
         "02.03.2026;SPID-инфо;20;19;;\n",
         {Logged("2026-03-02", 30, 23), Logged("2026-03-04", 0, 2)},
         {{2, ImportProblemKind::IssueOversold, {"21", "20", "2026-03-02"}}}},
        {"a fault the log had already is not the file's",
         "09.03.2026;SPID-инфо;30;4;;\n",
         {Logged("2026-03-02", 30, 23), Logged("2026-03-04", 0, 9)},
         {}},
        {"a logged issue of another title does not count",
         "04.03.2026;SPID-инфо;;2;;\n",
         {},
         {{2, ImportProblemKind::NoIssueOnSale, {"2"}}}},
    };
    for (const auto& c : cases) {
        const import::ParsedImport file = ReadWeekly(c.rows);
        import::LogDays logged;
        if (!c.logged.empty())
            logged[2] = c.logged;
        logged[1] = {Logged("2026-03-02", 10, 9)};
        const import::ParsedImport checked = import::CheckBesideLog(file, logged);
        EXPECT_EQ(checked.problems, c.problems) << c.name;
        EXPECT_EQ(checked.rows.size(), c.problems.empty() ? 1u : 0u) << c.name;
    }
}

TEST(ImportBesideLog, TheCheckIsMadeAnewFromTheRowsTheFileRead) {
    // Alone, a later day has no issue on sale; beside the log it sells from the logged one,
    // and returns alone on the last day sell what was left less them.
    const import::ParsedImport file =
        ReadWeekly("04.03.2026;SPID-инфо;;2;;\n08.03.2026;SPID-инфо;;;3;\n"
                   "05.03.2026;Правда;12;x;;\n");
    ASSERT_EQ(file.problems.size(), 3u);
    EXPECT_EQ(file.problems[0], (ImportProblem{2, ImportProblemKind::NoIssueOnSale, {"2"}}));
    const import::ParsedImport checked = import::CheckBesideLog(file, {{2, kIssue}});
    // The line's own problem stays; the issue's are gone.
    ASSERT_EQ(checked.problems.size(), 1u);
    EXPECT_EQ(checked.problems[0].line, 4);
    EXPECT_EQ(checked.problems[0].kind, ImportProblemKind::BadSold);

    const import::ParsedImport sound = import::CheckBesideLog(
        ReadWeekly("04.03.2026;SPID-инфо;;2;;\n08.03.2026;SPID-инфо;;;3;\n"), {{2, kIssue}});
    ASSERT_TRUE(sound.problems.empty());
    ASSERT_EQ(sound.rows.size(), 2u);
    EXPECT_EQ(sound.rows[0].sold, 2);
    EXPECT_EQ(sound.rows[1].sold, 2);  // 7 - 2 left, 3 returned
    // Checked again beside the same log, it comes out the same.
    EXPECT_EQ(import::CheckBesideLog(sound, {{2, kIssue}}).rows.size(), 2u);

    // The days read: the file's titles, an issue's longest span either side of its days.
    const std::optional<import::LogSpan> span = import::SpanBesideLog(sound);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->ids, (std::set<std::int32_t>{2}));
    EXPECT_EQ(span->from, *demand::DayNumber("2026-03-04") - demand::kLongestIssueGap);
    EXPECT_EQ(span->to, *demand::DayNumber("2026-03-08") + demand::kLongestIssueGap);
    EXPECT_FALSE(import::SpanBesideLog(ReadWeekly("")));
}

}  // namespace
}  // namespace kiosk
