#pragma once

// Rows of a sales log as read, sorted into each newspaper's days, counted, and the rows that
// must not count. A bad row is left out, never repaired or merged.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "demand/day_counts.h"
#include "demand/day_profile.h"
#include "demand/issue_calendar.h"
#include "demand/log_orders.h"
#include "demand/recency.h"

namespace kiosk::demand {

// One row of the log; NULLs are empty. `day` is the date as text, "YYYY-MM-DD".
struct LogRow {
    std::optional<std::string> day;
    std::optional<std::int64_t> id, delivered, sold;
    std::optional<Clock> soldOutAt = std::nullopt;  // when the last copy went, if noted
};

enum class Problem {
    Null,                // a column is NULL
    NotADay,             // the day is not an ISO date
    Fraction,            // delivered or sold not a whole number (a view that computes them)
    Negative,            // delivered or sold below zero
    SoldAboveDelivered,  // more sold than delivered
    UnknownNewspaper,    // an Id that tab2 does not hold
    DayTwice,            // the newspaper has another row for the same day
    IssueOversold,       // the issue's sales up to this day exceed its delivery
    NoIssueOnSale,       // copies sold with nothing delivered and no issue on sale
};

// The publication calendars the screening gathers issues by: each title's by Id (a title
// without one has its schedule read from the log), the kiosk's days off, and today, the latest
// day a schedule is read back from.
struct Calendars {
    std::map<std::int64_t, TitleCalendar> titles;
    DaysOff daysOff;
    std::optional<std::int64_t> today;
};

struct BadRow {
    std::size_t row = 0;  // 0-based, in the order read
    std::optional<std::string> day;
    std::optional<std::int64_t> id;
    Problem problem = Problem::Null;
};

struct ScreenedLog {
    // By newspaper Id: the days of each that has any good row (days with nothing delivered are
    // counted apart, as undelivered).
    std::map<std::int64_t, NewspaperCounts> newspapers;
    std::vector<BadRow> bad;  // in the order read
    std::size_t rows = 0;     // all rows read, good and bad
    // The earliest and the latest day of a good row: the log's span.
    std::optional<std::int64_t> firstDay, latestDay;
    // By newspaper Id, as for `newspapers`: the schedule each was gathered into issues by.
    std::map<std::int64_t, TitlePlan> plans;
    Recency recency;  // the one the counts were made with
};

// How the days are counted.
struct EstimateRule {
    // As given, or (nothing) chosen for the whole log by walk-forward validation over the
    // newspapers that have prices below.
    std::optional<Recency> recency = Recency{};
    std::map<std::int64_t, Prices> prices;  // by Id
    DayProfile profile;
    // What the hour and the day of a sell-out say; false: each says "at least delivered" alone.
    bool timedSellOuts = true;
};

// The log taken row by row. Each newspaper's days are held in a few bytes a day, for the check
// that no day is given twice and so that ages are measured from the newspaper's latest day,
// until Finish counts them; the rows themselves are never kept.
class LogScreen {
  public:
    LogScreen();
    LogScreen(LogScreen&&) noexcept;
    LogScreen& operator=(LogScreen&&) noexcept;
    ~LogScreen();

    // The next row. An hour on a day that did not sell out says nothing and is not kept (a day
    // with sales and nothing delivered may be the one an issue sold out on).
    // `whole` false: a count had a fraction, which the reader cut off (Problem::Fraction).
    void Add(std::optional<std::string_view> day, std::optional<std::int64_t> id,
             std::optional<std::int64_t> delivered, std::optional<std::int64_t> sold,
             std::optional<Clock> soldOutAt = std::nullopt, bool whole = true);

    // `newspapers`: the Ids tab2 holds. Rows of any other go as UnknownNewspaper. Each title's
    // days are counted as its issues (IssuesOf): a daily's, day by day as ever.
    ScreenedLog Finish(std::span<const std::int64_t> newspapers, const EstimateRule& rule = {},
                       const Calendars& calendars = {}) &&;

  private:
    struct Store;
    std::unique_ptr<Store> store_;
};

// Every row at once.
ScreenedLog ScreenLog(std::span<const LogRow> rows, std::span<const std::int64_t> newspapers,
                      const EstimateRule& rule = {}, const Calendars& calendars = {});

}  // namespace kiosk::demand
