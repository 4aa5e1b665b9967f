/*
 * Joins the newspapers, the sales log and the owner's calendars into the order sheet of one day.
 * ReadOrderSheet reads the tables and hands them to ComputeOrderSheet, which screens the log once
 * and then walks the papers in the order given. Each paper either becomes a line or is left off,
 * and only lines with an order add to the totals.
 */
#include "journal/order_sheet.h"

#include <chrono>
#include <set>
#include <stdexcept>

#include "data/newspapers.h"
#include "data/papers_data_set.h"
#include "data/sales_log.h"
#include "demand/date_order.h"
#include "demand/issue_orders.h"
#include "demand/sales_day.h"

namespace kiosk::journal {

namespace {

// dd.mm.yyyy, as the sheet prints dates.
std::string SheetDate(const std::string& iso) {
    // Cuts by position: "2024-03-09" becomes "09.03.2024". Text shorter than eight characters
    // would make substr throw.
    return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4);
}

}  // namespace

OrderSheet ComputeOrderSheet(std::span<const Newspaper> papers, const demand::Calendars& calendars,
                             demand::LogScreen log, demand::CalendarDay day,
                             std::optional<demand::Recency> recency) {
    OrderSheet sheet;
    sheet.day = day;
    sheet.date = demand::IsoText(day);
    sheet.weekday = demand::IsoWeekday(day);

    demand::EstimateRule rule;
    rule.recency = recency;
    const demand::ScreenedLog screened =
        ScreenLogFor(papers, std::move(log), std::move(rule), calendars);
    const std::set<std::int32_t> duplicates = DuplicateIds(papers);
    const std::int64_t publicationDay = demand::PublicationJudgedAt(
        screened.latestDay, calendars.today.value_or(demand::Today()));
    // Days since 1970-01-01, so 1970-01-10 is 9.
    const std::int64_t number = std::chrono::sys_days(day).time_since_epoch().count();
    for (const Newspaper& paper : papers) {
        SheetLine line{paper.id, paper.name.value_or(""), std::nullopt};
        // Tested before the log is asked: the rows sharing an Id would each be given the same
        // sales and be counted more than once in the totals. The line stays on the sheet so that
        // its note can say why it has no order.
        if (paper.id && duplicates.count(*paper.id) != 0) {
            line.duplicateId = true;
            sheet.lines.push_back(std::move(line));
            continue;
        }
        // The prices as kiosk-report reads them, so that both decide alike.
        const std::optional<demand::NewspaperOrders> orders =
            paper.id ? demand::OrdersFromLog(
                           screened, *paper.id,
                           {paper.sale.value, paper.purchase.value, paper.ret.value},
                           publicationDay)
                     : std::nullopt;
        // A title the log cannot tell of is left off the days the owner's calendar has no
        // issue of it on.
        if (!orders && paper.id && demand::ScheduledIssueOn(calendars, *paper.id, number) == false)
            continue;
        if (orders) {
            const demand::TitlePlan& plan = screened.plans.at(*paper.id);
            const auto set = calendars.titles.find(*paper.id);
            line.fullCredit = orders->fullCredit;
            line.daily = plan.schedule.Daily();
            // Without a usable order the line is still added below, with its credit and daily
            // marks, but it leaves the totals alone.
            if (orders->HasOrder()) {
                const demand::IssueOrder issue = demand::OrderForIssue(
                    *orders, set == calendars.titles.end() ? demand::TitleCalendar{} : set->second,
                    plan, calendars.daysOff, number);
                // No issue that day: nothing to order, and no line to puzzle the distributor.
                if (!issue.order)
                    continue;
                line.order = issue.order;
                line.onSaleDays = issue.onSaleDays;
                if (!line.daily) {
                    line.issue = issue.number.value_or(SheetDate(sheet.date));
                    sheet.anyIssue = true;
                }
                // The conditional below picks the total to add to: a daily earning 12.5 raises
                // totalProfit, a weekly earning 30 raises totalIssueProfit.
                sheet.totalCopies += line.order->log.order.volume;
                (line.daily ? sheet.totalProfit : sheet.totalIssueProfit) +=
                    line.order->log.order.profitPerDay;
            }
        }
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

OrderSheet ReadOrderSheet(Connection& connection, const std::string& table, demand::CalendarDay day,
                          std::optional<demand::Recency> recency) {
    // Read afresh each time: the day's entry and the newspapers' editing change both tables.
    PapersDataSet papers(connection, PapersOrder::ById);
    KioskSales read = ReadKioskSales(connection, papers.R2, table);
    // Only the log is moved out of `read` here, so the name and the code are still whole for the
    // moves below.
    OrderSheet sheet = ComputeOrderSheet(ReadNewspapers(papers.R2), read.calendars,
                                         std::move(read.log), day, recency);
    sheet.kiosk = std::move(read.kioskName);
    sheet.kioskCode = std::move(read.kioskCode);
    return sheet;
}

}  // namespace kiosk::journal
