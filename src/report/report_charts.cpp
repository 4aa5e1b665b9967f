/*
 * Turns computed decisions and sales orders into the panel structures of the charts code, then
 * passes a vector of them to its drawing functions. Both kinds of record go through one template,
 * which picks the ChartPanel overload by the record's type and keeps the records' order.
 */
#include "report/report_charts.h"

#include <QString>
#include <optional>

#include "charts/chart.h"
#include "charts/sales_chart.h"
#include "charts/sales_chart_weekdays.h"
#include "report/issue_columns.h"
#include "report/sales_columns.h"

namespace kiosk::report {

namespace {

template <typename Record, typename Panel>
std::vector<Panel> Panels(const std::vector<Record>& records) {
    std::vector<Panel> panels;
    panels.reserve(records.size());
    for (const Record& record : records)
        panels.push_back(ChartPanel(record));
    return panels;
}

}  // namespace

charts::DecisionPanel ChartPanel(const Decision& d) {
    charts::DecisionPanel panel;
    panel.paper = {d.paper.id, d.paper.name};
    panel.error = d.error;
    // A candidate without money still gives a point, with an empty profit, so that the points keep
    // the candidates' numbering, which the chosen index relies on.
    for (const Candidate& c : d.candidates)
        panel.points.push_back(
            {c.volume, c.total, c.money ? std::optional(c.money->profit) : std::nullopt});
    // ChosenRow counts from 1 and panel.chosen from 0: row 3 becomes index 2. Without the check,
    // row 0 would wrap to a huge index.
    if (d.volume && d.choice.ChosenRow > 0)
        panel.chosen = static_cast<std::size_t>(d.choice.ChosenRow - 1);
    if (d.money)
        panel.mostProfitable =
            charts::VolumePoint{d.money->mostProfitable.volume, 0, d.money->mostProfitable.profit};
    return panel;
}

charts::SalesPanel ChartPanel(const SalesDecision& d) {
    charts::SalesPanel panel;
    panel.paper = {d.paper.id, d.paper.name};
    panel.order = d.order;
    panel.naive = d.naive;
    panel.byWeekday = d.byWeekday;
    panel.daily = d.daily;
    if (!d.daily)
        for (const WeekdayRow& row : WeekdayRows(d))
            panel.strata.push_back(
                {QString::fromStdString(StratumLabel(d, row.weekday.weekday)), row.weekday});
    for (const SalesCandidate& c : d.candidates)
        panel.points.push_back({c.volume, c.atLeast, c.profitPerDay, c.naiveAtLeast});
    return panel;
}

void DrawChart(const std::string& fileName, const std::vector<Decision>& decisions) {
    charts::DrawChart(fileName, Panels<Decision, charts::DecisionPanel>(decisions));
}

void DrawSalesChart(const std::string& fileName, const std::vector<SalesDecision>& papers) {
    charts::DrawSalesChart(fileName, Panels<SalesDecision, charts::SalesPanel>(papers));
}

void DrawWeekdayChart(const std::string& fileName, const std::vector<SalesDecision>& papers) {
    charts::WeekdayNames names;
    // Weekdays run from 1 to 7 but the array starts at 0: weekday 7 fills names[6].
    for (int weekday = 1; weekday <= 7; ++weekday)
        names[static_cast<std::size_t>(weekday - 1)] = WeekdayName(weekday);
    charts::DrawWeekdayChart(fileName, Panels<SalesDecision, charts::SalesPanel>(papers), names);
}

}  // namespace kiosk::report
