/*
 * Renders orders from the sales log as text tables with notes, and hands columns and rows to
 * output::ReportWriter for CSV and JSON. The flags of SalesFormats pick the columns, and dated
 * outranks the other two in each format. The text form prints one table of the papers first, then
 * tables per paper for weekdays and for candidates, with notes chosen from the papers' own data.
 * ReportWriter is instantiated at the end, once the member template it needs has been defined.
 */
#include "report/sales_output.h"

#include <algorithm>
#include <optional>

#include "demand/log_orders.h"
#include "output/text_table.h"
#include "report/decision_columns.h"
#include "report/paper_columns.h"
#include "report/paper_tables.h"
#include "report/sales_columns.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

// The text for a paper without an order, nullopt for one that has an order. Both WritePaperTables
// calls below take it.
std::optional<std::string> NoUsableDay(const SalesDecision& d) {
    if (!d.order)
        return Tr("Output", "no usable day").toStdString();
    return std::nullopt;
}

}  // namespace

void SalesFormats::WriteText(std::ostream& out, const std::vector<SalesDecision>& papers) const {
    // A dated report is this one table: the notes and per-paper tables below are left out even
    // when details or byWeekday is set.
    if (dated) {
        output::WriteTable(out,
                           output::MakeTextTable(DateColumns(), papers, false, kOutputContext));
        return;
    }
    const std::vector<output::Column<SalesDecision>> columns = SalesColumns(byWeekday);
    output::WriteTable(out, output::MakeTextTable(output::Columns<SalesDecision>(columns), papers,
                                                  details, kOutputContext));
    // A paper without an order does not bring on this note, whatever its demandKnown holds.
    if (std::any_of(papers.begin(), papers.end(),
                    [](const SalesDecision& d) { return d.order && !d.demandKnown; }))
        out << Tr("Output",
                  "Demand known \"no\": the best order may lie above anything ever delivered; "
                  "order the probe on some days to learn more.")
                   .toStdString()
            << '\n';
    if (byWeekday) {
        WritePaperTables(out, papers, WeekdayColumnsOf, WeekdayRows, NoUsableDay, kOutputContext);
        const auto pooled = [](const SalesDecision& d) {
            return std::any_of(d.byWeekday.begin(), d.byWeekday.end(),
                               [](const demand::WeekdayOrder& w) { return w.pooled; });
        };
        // Split by d.daily because the two notes count different things, usable days or issues. A
        // pooled daily beside a pooled weekly prints both notes.
        const auto pooledOf = [&](bool daily) {
            return std::any_of(papers.begin(), papers.end(), [&](const SalesDecision& d) {
                return d.daily == daily && pooled(d);
            });
        };
        const bool dailyPooled = pooledOf(true), issuesPooled = pooledOf(false);
        const bool anyPooled = dailyPooled || issuesPooled;
        // One blank line sets the notes off from the tables. The "Published" note adds its own
        // only when no pooled note came before it.
        if (anyPooled)
            out << '\n';
        if (dailyPooled)
            out << Tr("Output",
                      "Pooled: a weekday with fewer than %1 usable days takes the order of all "
                      "days.")
                       .arg(demand::kWeekdayDays)
                       .toStdString()
                << '\n';
        if (issuesPooled)
            out << Tr("Output",
                      "Pooled, for a weekly or monthly: issues that came on a weekday fewer than "
                      "%1 times take the order of all its issues.")
                       .arg(demand::kWeekdayDays)
                       .toStdString()
                << '\n';
        const auto unpublished = [](const SalesDecision& d) {
            return std::any_of(d.byWeekday.begin(), d.byWeekday.end(),
                               [](const demand::WeekdayOrder& w) { return !w.published; });
        };
        if (std::any_of(papers.begin(), papers.end(), unpublished))
            out << (anyPooled ? "" : "\n")
                << Tr("Output",
                      "Published \"no\": nothing delivered on this weekday's last %1 "
                      "occurrences, or the owner's schedule says so: order 0.")
                       .arg(demand::kPublicationWeeks)
                       .toStdString()
                << '\n';
    }
    if (details) {
        WritePaperTables(out, papers, SalesCandidateColumnsOf, SalesCandidateRows, NoUsableDay,
                         kOutputContext);
        // A weekly's or monthly's table is headed per issue, its sales as demand an issue's.
        const auto shown = [&papers](bool daily) {
            return std::any_of(papers.begin(), papers.end(), [daily](const SalesDecision& d) {
                return d.order && d.daily == daily;
            });
        };
        // Papers without an order do not count here, since NoUsableDay supplies a text for them.
        const bool dailies = shown(true), issues = shown(false);
        // The per-issue wording is used only when no daily is shown. A mix gets the per-day
        // wording and the extra note below; with no order at all both flags are false and the
        // per-day wording still prints.
        out << '\n'
            << (issues && !dailies
                    ? Tr("Output",
                         "* the order; ~ the order with each issue's sales taken as its demand. "
                         "Per issue: roubles, expected under the estimate.")
                    : Tr("Output",
                         "* the order; ~ the order with each day's sales taken as its demand. "
                         "Per day: roubles, expected under the estimate."))
                   .toStdString()
            << '\n';
        if (issues && dailies)
            out << Tr("Output",
                      "A weekly's or monthly's: each issue's sales in place of each day's, and "
                      "roubles per issue.")
                       .toStdString()
                << '\n';
    }
}

// Calls write exactly once, with a set of columns and the function that makes rows from a paper.
// The order of the tests settles combined flags: details wins over byWeekday, so one output never
// mixes candidate and weekday records.
template <typename Fn>
void SalesFormats::WithCsvColumns(const Fn& write) const {
    if (dated)
        write(DateColumns(), OwnRow<SalesDecision>);
    else if (details)
        write(SalesCandidateColumns(), SalesCandidateRows);
    else if (byWeekday)
        write(WeekdayColumns(), WeekdayRows);
    else
        write(output::Columns<SalesDecision>(SalesColumns(false)), OwnRow<SalesDecision>);
}

// Unlike the CSV columns these do not depend on details. The date columns are copied because the
// result owns its columns.
std::vector<output::Column<SalesDecision>> SalesFormats::JsonColumns() const {
    if (dated)
        return {DateColumns().begin(), DateColumns().end()};
    return SalesColumns(byWeekday);
}

}  // namespace kiosk::report

// Must stay below the definition of WithCsvColumns, whose body is visible in this file alone. It
// matches the extern template declaration in the header, which keeps other files from
// instantiating the class implicitly.
template class kiosk::output::ReportWriter<kiosk::report::SalesFormats>;

namespace kiosk::report {

// Passes everything to the base, which takes labelled before formats.
SalesWriter::SalesWriter(std::ostream& out, Format format, const SalesFormats& formats,
                         bool labelled)
    : output::ReportWriter<SalesFormats>(out, format, labelled, formats) {}

}  // namespace kiosk::report
