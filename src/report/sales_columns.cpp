/*
 * Describes the sales orders as columns for text, CSV and JSON. Each entry pairs a header and keys
 * with functions that turn one row into a cell, and small helpers map empty optionals to absent
 * cells, so a missing figure is not mistaken for 0. A textValue stands beside value where a reader
 * needs words and scripts need the bare figure. Four tables cover decisions, the date asked for,
 * weekdays and candidates; the decision table nests the last two by calling their public accessors
 * when a cell is made.
 */
#include "report/sales_columns.h"

#include <QtGlobal>
#include <cmath>
#include <optional>
#include <string_view>

#include "output/json_writer.h"
#include "report/issue_columns.h"
#include "report/paper_columns.h"
#include "report/translate.h"
#include "text/decimal.h"
#include "values/schedule_text.h"

namespace kiosk::report {

namespace {

// Shared by the column entry and the filter in SalesColumns, which finds the column by this key;
// two separate literals could drift apart and leave the column in.
constexpr std::string_view kByWeekday = "by_weekday";

// Roubles per day to two places, rounded as the owner's copy rounds them.
output::Cell ProfitCell(double profit) {
    // A profit that cannot be given in hundredths comes back empty and becomes an absent cell;
    // 12.5 becomes 1250 hundredths.
    const std::optional<std::int64_t> hundredths = decimal::RoundedHundredths(profit);
    return hundredths ? output::Cell::Hundredths(*hundredths) : output::Cell::Absent();
}

// Absent rather than 0 for a missing order, because 0 copies is a volume of its own: the
// candidates start at 0.
output::Cell OrderCell(const std::optional<demand::Order>& order) {
    return order ? output::Cell::Whole(order->volume) : output::Cell::Absent();
}

output::Cell OrderProfitCell(const std::optional<demand::Order>& order) {
    return order ? ProfitCell(order->profitPerDay) : output::Cell::Absent();
}

output::Cell ProbeCell(const std::optional<std::int64_t>& probe) {
    return probe ? output::Cell::Whole(*probe) : output::Cell::Absent();
}

// The literals are only marked for translation here; Tr looks them up on each call, under the same
// context as the marks.
output::Cell YesNo(bool yes) {
    static const char* const kYes = QT_TRANSLATE_NOOP("Output", "yes");
    static const char* const kNo = QT_TRANSLATE_NOOP("Output", "no");
    return output::Cell::Text(Tr("Output", yes ? kYes : kNo).toStdString());
}

// The kiosk's half-life in weeks; absent (null) for every day alike.
output::Cell HalfLifeCell(const demand::Recency& recency) {
    return recency.halfLife ? output::Cell::Number(*recency.halfLife) : output::Cell::Absent();
}

// Rounds to the nearest hundredth, halves away from zero: 0.876 gives 87.6 and then 88. There is
// no absent case, so callers first check that an order exists, and the level must be finite for
// llround.
output::Cell LevelCell(double level) {
    return output::Cell::Hundredths(static_cast<std::int64_t>(std::llround(level * 100)));
}

// demandKnown starts as true, so without the test for an order a newspaper with no usable day
// would be reported as having known demand.
output::Cell KnownCell(const SalesDecision& d) {
    return d.order ? output::Cell::Flag(d.demandKnown) : output::Cell::Absent();
}

// The weekday's order a row shows: a weekday row's own; the date's, none where the newspaper
// does not come out that day.
const demand::WeekdayOrder* OrderOf(const WeekdayRow& r) {
    return &r.weekday;
}

// Points into the decision's own optional, so it is good only while the decision lives and
// dateOrder is left alone.
const demand::WeekdayOrder* OrderOf(const SalesDecision& d) {
    return d.dateOrder ? &*d.dateOrder : nullptr;
}

// A cell of the row's weekday order; absent where it has none.
template <typename Row, output::Cell (*Of)(const demand::WeekdayOrder&)>
output::Cell WeekdayCell(const Row& r) {
    // The overload for the row type finds the order, and the template argument picks the figure.
    // That leaves a plain function of one row, which the constexpr tables can hold.
    const demand::WeekdayOrder* order = OrderOf(r);
    return order ? Of(*order) : output::Cell::Absent();
}

output::Cell WeekdayProfit(const demand::WeekdayOrder& w) {
    return ProfitCell(w.log.order.profitPerDay);
}
output::Cell WeekdayKnown(const demand::WeekdayOrder& w) {
    return output::Cell::Flag(w.log.demandKnown);
}
output::Cell WeekdayKnownText(const demand::WeekdayOrder& w) {
    return YesNo(w.log.demandKnown);
}
output::Cell WeekdayProbe(const demand::WeekdayOrder& w) {
    return ProbeCell(w.log.probe);
}
output::Cell WeekdayPooled(const demand::WeekdayOrder& w) {
    return output::Cell::Flag(w.pooled);
}
output::Cell WeekdayPooledText(const demand::WeekdayOrder& w) {
    return YesNo(w.pooled);
}
output::Cell WeekdayLevel(const demand::WeekdayOrder& w) {
    return LevelCell(w.log.level);
}

// A weekday row's profit is per issue under a weekly's or monthly's own heading; the date's row
// says so in the cell.
output::Cell ProfitText(const WeekdayRow& r) {
    return WeekdayCell<WeekdayRow, WeekdayProfit>(r);
}
output::Cell ProfitText(const SalesDecision& d) {
    return ProfitText(d, WeekdayCell<SalesDecision, WeekdayProfit>(d));
}

// The columns of a weekday's order, in the weekday rows and the date's row alike.
template <typename Row>
constexpr output::Column<Row> kProfitColumn = {
    .header = QT_TRANSLATE_NOOP("Output", "Profit/day"),
    .csv = "profit_per_day",
    .json = "profit_per_day",
    .value = WeekdayCell<Row, WeekdayProfit>,
    .textValue = [](const Row& r) { return ProfitText(r); }};
template <typename Row>
constexpr output::Column<Row> kKnownColumn = {
    .header = QT_TRANSLATE_NOOP("Output", "Demand known"),
    .csv = "demand_known",
    .json = "demand_known",
    .value = WeekdayCell<Row, WeekdayKnown>,
    .textValue = WeekdayCell<Row, WeekdayKnownText>};
template <typename Row>
constexpr output::Column<Row> kProbeColumn = {.header = QT_TRANSLATE_NOOP("Output", "Probe"),
                                              .csv = "probe",
                                              .json = "probe",
                                              .value = WeekdayCell<Row, WeekdayProbe>};
template <typename Row>
constexpr output::Column<Row> kPooledColumn = {.header = QT_TRANSLATE_NOOP("Output", "Pooled"),
                                               .csv = "pooled",
                                               .json = "pooled",
                                               .value = WeekdayCell<Row, WeekdayPooled>,
                                               .textValue = WeekdayCell<Row, WeekdayPooledText>};
template <typename Row>
constexpr output::Column<Row> kLevelColumn = {.header = QT_TRANSLATE_NOOP("Output", "Level"),
                                              .csv = "level",
                                              .json = "level",
                                              .value = WeekdayCell<Row, WeekdayLevel>};

// The kiosk's half-life, in words where it has none.
constexpr output::Column<SalesDecision> kHalfLifeColumn = {
    .header = QT_TRANSLATE_NOOP("Output", "Half-life"),
    .csv = "half_life_weeks",
    .json = "half_life_weeks",
    .value = [](const SalesDecision& d) { return HalfLifeCell(d.recency); },
    .textValue =
        [](const SalesDecision& d) {
            // Only the text says none; CSV and JSON get an absent cell through value, so scripts
            // need not know a translated word.
            return d.recency.halfLife ? HalfLifeCell(d.recency)
                                      : output::Cell::Text(Tr("Output", "none").toStdString());
        }};

// One row is one weekday of a daily, or one issue stratum of a weekly or monthly. Within an entry
// the designated initializers must follow the member order of output::Column, so align stands
// before value and textValue after it.
constexpr output::Column<WeekdayRow> kWeekdayColumns[] = {
    kCsvIdColumn<WeekdayRow>,
    kCsvNewspaperColumn<WeekdayRow>,
    {.header = QT_TRANSLATE_NOOP("Output", "Weekday"),
     .csv = "weekday",
     .json = "weekday",
     .align = output::Align::Left,
     .value = [](const WeekdayRow& r) { return output::Cell::Whole(r.weekday.weekday); },
     .textValue = [](const WeekdayRow& r) {
             // The label needs the decision as well as the number, because the rows of a weekly or
             // monthly are issue strata and not days of the week.
             return output::Cell::Text(StratumLabel(r.decision, r.weekday.weekday));
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Days"),
     .csv = "days",
     .json = "days",
     .value = [](const WeekdayRow& r) { return output::Cell::Whole(r.weekday.log.days); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Sold out"),
     .csv = "sell_out_days",
     .json = "sell_out_days",
     .value = [](const WeekdayRow& r) { return output::Cell::Whole(r.weekday.log.sellOutDays); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Order"),
     .csv = "order",
     .json = "order",
     .value = [](const WeekdayRow& r) { return output::Cell::Whole(r.weekday.log.order.volume); }},
    kProfitColumn<WeekdayRow>,
    kKnownColumn<WeekdayRow>,
    kProbeColumn<WeekdayRow>,
    kPooledColumn<WeekdayRow>,
    {.header = QT_TRANSLATE_NOOP("Output", "Published"),
     .csv = "published",
     .json = "published",
     .value = [](const WeekdayRow& r) { return output::Cell::Flag(r.weekday.published); },
     .textValue = [](const WeekdayRow& r) { return YesNo(r.weekday.published); }},
    kLevelColumn<WeekdayRow>,
    // For scripts: a weekly's or monthly's schedule as the titles file writes it; null for a
    // daily, whose rows are its weekdays.
    {.csv = "schedule",
     .json = "schedule",
     .value =
         [](const WeekdayRow& r) {
             // daily starts as true and Decide stores it together with the schedule, so a false
             // here means that a schedule was stored too.
             return r.decision.daily
                        ? output::Cell::Absent()
                        : output::Cell::Text(values::ScheduleText(r.decision.schedule));
         }},
};

// Matches by volume, and the candidate volumes run up by one without repeats, so at most one row
// of a newspaper is the order. No order means no match.
bool IsOrder(const SalesCandidateRow& r) {
    return r.decision.order && r.candidate.volume == r.decision.order->volume;
}

// Tested apart from IsOrder, since both orders can fall on one volume and that row then carries
// both marks.
bool IsNaiveOrder(const SalesCandidateRow& r) {
    return r.decision.naive && r.candidate.volume == r.decision.naive->volume;
}

// Each row sets the two estimates side by side at one volume. The marks column has no key for
// scripts; the order flag at the end serves them instead.
constexpr output::Column<SalesCandidateRow> kSalesCandidateColumns[] = {
    kCsvIdColumn<SalesCandidateRow>,
    kCsvNewspaperColumn<SalesCandidateRow>,
    // * the order, ~ the order with sales taken as demand
    {.header = "",
     .align = output::Align::Left,
     .value =
         [](const SalesCandidateRow& r) {
             // With an order of 7 and a naive order of 5, row 7 shows *, row 5 shows ~ and the
             // others are blank; when both are 7, its row shows *~. The first part is made a
             // std::string because two C strings cannot be joined with +.
             return output::Cell::Text(std::string(IsOrder(r) ? "*" : "") +
                                       (IsNaiveOrder(r) ? "~" : ""));
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Volume"),
     .csv = "volume",
     .json = "volume",
     .value = [](const SalesCandidateRow& r) { return output::Cell::Whole(r.candidate.volume); }},
    {.header = QT_TRANSLATE_NOOP("Output", "P(demand >= volume)"),
     .csv = "p_demand_at_least",
     .json = "p_demand_at_least",
     .value = [](const SalesCandidateRow& r) { return output::Cell::Number(r.candidate.atLeast); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Profit/day"),
     .csv = "profit_per_day",
     .json = "profit_per_day",
     .value = [](const SalesCandidateRow& r) { return ProfitCell(r.candidate.profitPerDay); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Sales as demand: P"),
     .csv = "naive_p_demand_at_least",
     .json = "naive_p_demand_at_least",
     .value =
         [](const SalesCandidateRow& r) { return output::Cell::Number(r.candidate.naiveAtLeast); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Its profit/day"),
     .csv = "naive_profit_per_day",
     .json = "naive_profit_per_day",
     .value = [](const SalesCandidateRow& r) { return ProfitCell(r.candidate.naiveProfitPerDay); }},
    {.csv = "order",
     .json = "order",
     .value = [](const SalesCandidateRow& r) { return output::Cell::Flag(IsOrder(r)); }},
};

// The order, profit, probe and level here are those of the pooled order, not of one weekday.
// by_weekday and candidates have only a JSON key, since each holds a whole table in one cell.
constexpr output::Column<SalesDecision> kSalesColumns[] = {
    kIdColumn<SalesDecision>,
    kNewspaperColumn<SalesDecision>,
    {.header = QT_TRANSLATE_NOOP("Output", "Days"),
     .csv = "days",
     .json = "days",
     .value = [](const SalesDecision& d) { return output::Cell::Whole(d.days); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Sold out"),
     .csv = "sell_out_days",
     .json = "sell_out_days",
     .value = [](const SalesDecision& d) { return output::Cell::Whole(d.sellOutDays); }},
    {.header = QT_TRANSLATE_NOOP("Output", "None delivered"),
     .csv = "undelivered_days",
     .json = "undelivered_days",
     .value = [](const SalesDecision& d) { return output::Cell::Whole(d.undeliveredDays); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Order"),
     .csv = "order",
     .json = "order",
     .align = output::Align::Left,
     .value = [](const SalesDecision& d) { return OrderCell(d.order); },
     .textValue =
         [](const SalesDecision& d) {
             // A decision without an order reads the same here whether it had no usable day, was
             // not published or shares its Id with another; the warning added to the decision
             // tells which.
             return d.order ? output::Cell::Whole(d.order->volume)
                            : output::Cell::Text(Tr("Output", "no usable day").toStdString());
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Profit/day"),
     .csv = "profit_per_day",
     .json = "profit_per_day",
     .value = [](const SalesDecision& d) { return OrderProfitCell(d.order); },
     .textValue = [](const SalesDecision& d) { return ProfitText(d, OrderProfitCell(d.order)); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Sales as demand"),
     .csv = "naive_order",
     .json = "naive_order",
     .value = [](const SalesDecision& d) { return OrderCell(d.naive); },
     .jsonLineBreak = true},
    {.header = QT_TRANSLATE_NOOP("Output", "Its profit/day"),
     .csv = "naive_profit_per_day",
     .json = "naive_profit_per_day",
     .value = [](const SalesDecision& d) { return OrderProfitCell(d.naive); },
     .textValue = [](const SalesDecision& d) { return ProfitText(d, OrderProfitCell(d.naive)); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Demand known"),
     .csv = "demand_known",
     .json = "demand_known",
     .value = KnownCell,
     .textValue =
         [](const SalesDecision& d) {
             return d.order ? YesNo(d.demandKnown) : output::Cell::Absent();
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Probe"),
     .csv = "probe",
     .json = "probe",
     .value = [](const SalesDecision& d) { return ProbeCell(d.probe); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Critical ratio"),
     .csv = "critical_ratio",
     .json = "critical_ratio",
     .value =
         [](const SalesDecision& d) {
             // Already held as a whole number of hundredths, so it is passed on without scaling:
             // 67 stands for 0.67.
             return d.criticalRatio ? output::Cell::Hundredths(*d.criticalRatio)
                                    : output::Cell::Absent();
         }},
    kHalfLifeColumn,
    {.header = QT_TRANSLATE_NOOP("Output", "Level"),
     .csv = "level",
     .json = "level",
     .value = [](const SalesDecision& d) { return d.order ? LevelCell(d.level) : output::Cell::Absent(); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Sold out at"),
     .csv = "sold_out_at",
     .json = "sold_out_at",
     .value = [](const SalesDecision& d) { return output::Cell::Whole(d.soldOutAtDays); },
     .detailsOnly = true},
    kCsvWarningsColumn<SalesDecision>,
    kJsonWarningsColumn<SalesDecision>,
    {.json = kByWeekday,
     .value =
         [](const SalesDecision& d) {
             // The rows hold references into d and are used up within this expression, while d is
             // alive. Going through WeekdayColumns gives the nested objects the same keys as the
             // weekday table on its own.
             return output::Cell::Array(output::JsonObjects(WeekdayColumns(), WeekdayRows(d)),
                                        true);
         },
     .jsonLineBreak = true},
    {.json = "candidates",
     .value =
         [](const SalesDecision& d) {
             return output::Cell::Array(
                 output::JsonObjects(SalesCandidateColumns(), SalesCandidateRows(d)), true);
         },
     .jsonLineBreak = true,
     .detailsOnly = true},
};

// The order for the date: the weekday's, 0 where the newspaper does not come out.
output::Cell DateOrderCell(const SalesDecision& d) {
    // No pooled order means nothing is known, so the cell is absent; an order without a dateOrder
    // means no issue that day. With a pooled order of 5 and no Sunday issue, a Sunday shows 0, not
    // 5. Without a date in the request dateOrder is empty as well, so the 0 has meaning only for a
    // dated run.
    if (!d.order)
        return output::Cell::Absent();
    return output::Cell::Whole(d.dateOrder ? d.dateOrder->log.order.volume : 0);
}

// On a day without an issue the profit, demand, probe, pooled and level cells are absent, as
// WeekdayCell finds no order, while the half-life stays, being the kiosk's and not the day's.
constexpr output::Column<SalesDecision> kDateColumns[] = {
    kIdColumn<SalesDecision>,
    kNewspaperColumn<SalesDecision>,
    {.header = QT_TRANSLATE_NOOP("Output", "Date"),
     .csv = "date",
     .json = "date",
     .align = output::Align::Left,
     .value =
         [](const SalesDecision& d) {
             return d.date ? output::Cell::Text(*d.date) : output::Cell::Absent();
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Order"),
     .csv = "order",
     .json = "order",
     .align = output::Align::Left,
     .value = DateOrderCell,
     .textValue =
         [](const SalesDecision& d) {
             return d.order ? DateOrderCell(d)
                            : output::Cell::Text(Tr("Output", "no usable day").toStdString());
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Comes out"),
     .csv = "comes_out",
     .json = "comes_out",
     .value =
         [](const SalesDecision& d) {
             // With an order, the presence of dateOrder is the answer. Without one, the owner's
             // calendar may still tell, but Decide asks it only when the log gave nothing for the
             // newspaper; otherwise the cell is absent, which is not the same as false.
             if (d.order)
                 return output::Cell::Flag(d.dateOrder.has_value());
             return d.comesOutBySchedule ? output::Cell::Flag(*d.comesOutBySchedule)
                                         : output::Cell::Absent();
         },
     .textValue =
         [](const SalesDecision& d) {
             // Must take the two sources in the same order as value, or text and scripts could
             // disagree about the same day.
             if (d.order)
                 return YesNo(d.dateOrder.has_value());
             return d.comesOutBySchedule ? YesNo(*d.comesOutBySchedule) : output::Cell::Absent();
         }},
    kProfitColumn<SalesDecision>,
    kKnownColumn<SalesDecision>,
    kProbeColumn<SalesDecision>,
    kPooledColumn<SalesDecision>,
    kHalfLifeColumn,
    kLevelColumn<SalesDecision>,
    // The issue delivered that day: for scripts, beside the order it is for.
    {.csv = "issue_date",
     .json = "issue_date",
     .value =
         [](const SalesDecision& d) {
             return d.dateOrder && d.date ? output::Cell::Text(*d.date)
                                          : output::Cell::Absent();
         }},
    {.csv = "issue_number",
     .json = "issue_number",
     .value =
         [](const SalesDecision& d) {
             return d.dateOrder && d.issueNumber ? output::Cell::Text(*d.issueNumber)
                                                 : output::Cell::Absent();
         }},
    {.csv = "on_sale_days",
     .json = "on_sale_days",
     .value =
         [](const SalesDecision& d) {
             // 0 stands for an end that is not known, so it becomes absent instead of a sale of 0
             // days; a daily shows 1.
             return d.dateOrder && d.onSaleDays > 0 ? output::Cell::Whole(d.onSaleDays)
                                                    : output::Cell::Absent();
         }},
    kCsvWarningsColumn<SalesDecision>,
    kJsonWarningsColumn<SalesDecision>,
};

}  // namespace

// Returns a new vector because the set of columns depends on the run. With byWeekday false one
// entry is dropped, the one whose JSON key is by_weekday, and the rest keep their order.
std::vector<output::Column<SalesDecision>> SalesColumns(bool byWeekday) {
    std::vector<output::Column<SalesDecision>> columns;
    for (const output::Column<SalesDecision>& column : kSalesColumns)
        if (byWeekday || column.json != kByWeekday)
            columns.push_back(column);
    return columns;
}

output::Columns<SalesDecision> DateColumns() {
    return kDateColumns;
}

output::Columns<WeekdayRow> WeekdayColumns() {
    return kWeekdayColumns;
}

output::Columns<SalesCandidateRow> SalesCandidateColumns() {
    return kSalesCandidateColumns;
}

// The rows refer to the decision and its candidates, so the decision must outlive them unchanged.
// Empty when candidates were not requested.
std::vector<SalesCandidateRow> SalesCandidateRows(const SalesDecision& decision) {
    return RowsOf<SalesCandidateRow>(decision, decision.candidates);
}

}  // namespace kiosk::report
