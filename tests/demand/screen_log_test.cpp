#include "demand/screen_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demand/sales_day.h"

namespace kiosk::demand {
namespace {

const std::vector<std::int64_t> kNewspapers = {1, 2};

LogRow Row(std::optional<std::string> day, std::optional<std::int64_t> id,
           std::optional<std::int64_t> delivered, std::optional<std::int64_t> sold) {
    return {std::move(day), id, delivered, sold};
}

// A good day of newspaper 1 beside the row under test, so that only that row goes.
struct BadCase {
    std::string name;
    LogRow row;
    Problem problem;
};

class OneBadRow : public testing::TestWithParam<BadCase> {};

TEST_P(OneBadRow, IsLeftOutAndNamed) {
    const BadCase& c = GetParam();
    const std::vector<LogRow> rows = {Row("2026-03-02", 1, 10, 7), c.row};
    const ScreenedLog screened = ScreenLog(rows, kNewspapers);
    ASSERT_EQ(1u, screened.bad.size());
    EXPECT_EQ(1u, screened.bad[0].row);
    EXPECT_EQ(c.problem, screened.bad[0].problem);
    EXPECT_EQ(c.row.day, screened.bad[0].day);
    EXPECT_EQ(c.row.id, screened.bad[0].id);
    std::size_t usable = 0;
    for (const auto& [id, days] : screened.days)
        usable += days.size();
    EXPECT_EQ(1u, usable);
    EXPECT_EQ(7, screened.days.at(1).front().sold);
}

INSTANTIATE_TEST_SUITE_P(
    EachOnItsOwn, OneBadRow,
    testing::Values(BadCase{"NullDay", Row({}, 2, 10, 7), Problem::Null},
                    BadCase{"NullId", Row("2026-03-03", {}, 10, 7), Problem::Null},
                    BadCase{"NullDelivered", Row("2026-03-03", 2, {}, 7), Problem::Null},
                    BadCase{"NullSold", Row("2026-03-03", 2, 10, {}), Problem::Null},
                    BadCase{"NegativeDelivered", Row("2026-03-03", 2, -1, 0), Problem::Negative},
                    BadCase{"NegativeSold", Row("2026-03-03", 2, 10, -3), Problem::Negative},
                    BadCase{"SoldAboveDelivered", Row("2026-03-03", 2, 10, 11),
                            Problem::SoldAboveDelivered},
                    BadCase{"IdNotInTab2", Row("2026-03-03", 3, 10, 7), Problem::UnknownNewspaper},
                    BadCase{"NotADate", Row("2026-02-30", 2, 10, 7), Problem::NotADay},
                    BadCase{"NotIsoForm", Row("03.03.2026", 2, 10, 7), Problem::NotADay}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(ScreenLog, ADayTwiceDropsBothRowsAndNoOther) {
    const std::vector<LogRow> rows = {
        Row("2026-03-02", 1, 10, 7), Row("2026-03-02", 1, 10, 10),
        // The same day of another newspaper, and the next day, are fine.
        Row("2026-03-02", 2, 5, 5), Row("2026-03-03", 1, 10, 9),
        // A twice-given day where one row is wrong anyway says why for that row.
        Row("2026-03-04", 2, 5, 6), Row("2026-03-04", 2, 5, 4)};
    const ScreenedLog screened = ScreenLog(rows, kNewspapers);
    ASSERT_EQ(4u, screened.bad.size());
    EXPECT_EQ(0u, screened.bad[0].row);
    EXPECT_EQ(Problem::DayTwice, screened.bad[0].problem);
    EXPECT_EQ(1u, screened.bad[1].row);
    EXPECT_EQ(Problem::DayTwice, screened.bad[1].problem);
    EXPECT_EQ(Problem::SoldAboveDelivered, screened.bad[2].problem);
    EXPECT_EQ(Problem::DayTwice, screened.bad[3].problem);
    ASSERT_EQ(1u, screened.days.at(1).size());
    EXPECT_EQ(9, screened.days.at(1)[0].sold);
    EXPECT_EQ(2, screened.days.at(1)[0].weekday);  // a Tuesday
    ASSERT_EQ(1u, screened.days.at(2).size());
    EXPECT_TRUE(screened.days.at(2)[0].SoldOut());
}

TEST(SalesDay, IsoDatesAndWeekdays) {
    EXPECT_EQ(0, DayNumber("1970-01-01"));
    EXPECT_EQ(-1, DayNumber("1969-12-31"));
    EXPECT_EQ(19782, DayNumber("2024-02-29"));
    EXPECT_EQ(4, IsoWeekday(*DayNumber("2024-02-29")));
    EXPECT_EQ(6, IsoWeekday(*DayNumber("2000-01-01")));
    EXPECT_EQ(3, IsoWeekday(-1));
    EXPECT_EQ(2, IsoWeekday(*DayNumber("2026-12-15")));
    EXPECT_EQ(1, IsoWeekday(*DayNumber("1900-01-01")));
    EXPECT_EQ(5, IsoWeekday(*DayNumber("9999-12-31")));
    for (const char* bad : {"2023-02-29", "2026-13-01", "2026-00-10", "2026-1-05", "2026-01-05 ",
                            "2026-01-05 00:00:00", "", "abcd-ef-gh", "0000-01-01", "1899-12-31",
                            "2026-02-30", "2026-04-31"})
        EXPECT_FALSE(DayNumber(bad)) << bad;
}

}  // namespace
}  // namespace kiosk::demand
