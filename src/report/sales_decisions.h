#pragma once

// Orders from the daily sales log: each newspaper of tab2 with its own days, sell-outs read as
// "demand was at least this".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demand/log_orders.h"
#include "demand/publication_days.h"
#include "demand/day_profile.h"
#include "demand/issue_calendar.h"
#include "demand/recency.h"
#include "demand/schedule.h"
#include "demand/screen_log.h"
#include "report/decisions.h"
#include "report/warnings.h"

namespace kiosk {
struct Newspaper;
}

namespace kiosk::report {

// One whole volume from 0 to the highest delivered, under the estimate and with sales taken
// as demand.
struct SalesCandidate {
    std::int64_t volume = 0;
    double atLeast = 0, profitPerDay = 0;            // P(demand >= volume), its profit per day
    double naiveAtLeast = 0, naiveProfitPerDay = 0;  // the same with sales as demand
};

struct SalesDecision {
    PaperName paper;
    Price sale, purchase, ret;
    std::int32_t days = 0, sellOutDays = 0;  // usable days on the weekdays it is published
    std::int32_t undeliveredDays = 0;        // days with nothing delivered: no demand seen
    std::optional<std::int64_t> criticalRatio;  // hundredths; empty when sale = return price
    // Both empty when the newspaper has no usable day.
    std::optional<demand::Order> order, naive;
    bool demandKnown = true;
    std::optional<std::int64_t> probe;            // when demand is not known, or full credit
    demand::Recency recency;                      // the kiosk's, as the counts were made
    double level = 1;                             // the pooled order's level ratio
    std::int32_t soldOutAtDays = 0;               // sell-outs counted by their hour
    std::vector<demand::WeekdayOrder> byWeekday;  // on request; Monday first
    std::vector<SalesCandidate> candidates;       // on request
    // On request: the date ("YYYY-MM-DD") and its order, empty where the newspaper does not
    // come out that day.
    std::optional<std::string> date;
    std::optional<demand::WeekdayOrder> dateOrder;
    // With a date, for a newspaper the log cannot tell of: whether the owner's calendar puts an
    // issue on it (nothing where it has no say).
    std::optional<bool> comesOutBySchedule;
    // With a date on which an issue comes: its number when the calendar gives one, and the days
    // it sells (a daily's 1; 0 when no end is known).
    std::optional<std::string> issueNumber;
    std::int64_t onSaleDays = 0;
    bool daily = true;  // its issues are its days
    // What the log was gathered by: the owner's, else the one read from the log. A weekly's or
    // monthly's issue strata and profits are shown under it.
    demand::Schedule schedule;
    std::vector<Warning> warnings;  // all that concern this newspaper, run-wide ones included
};

struct SalesRequest {
    std::optional<std::int32_t> paperId;
    std::optional<demand::Recency> recency;  // empty: chosen from the log
    bool byWeekday = false;
    bool withCandidates = false;
    PriceOverrides prices;
    std::optional<std::string> date;  // "YYYY-MM-DD": the order for that date as well
};

struct SalesDecisions {
    std::vector<SalesDecision> papers;
    std::vector<Warning> runWarnings;  // each once: rows that name no newspaper of tab2
};

// The orders of each selected newspaper of tab2 (as ReadNewspapers gives them, in their order)
// from the log as read; `calendars` are the
// publication calendars the owner set, by Id, which replace what the log suggests, and the
// kiosk's days off.
SalesDecisions ComputeSalesDecisions(const std::vector<Newspaper>& papers, demand::LogScreen log,
                                     const SalesRequest& request,
                                     const demand::Calendars& calendars = {},
                                     const demand::DayProfile& hours = {});

}  // namespace kiosk::report
