#include "journal/order_sheet.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "data/main_window_data.h"
#include "data/sales_log.h"
#include "demand/issue_orders.h"
#include "demand/sales_day.h"

namespace kiosk::journal {

namespace {

// dd.mm.yyyy, as the sheet prints dates.
std::string SheetDate(const std::string& iso) {
    return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4);
}

}  // namespace

OrderSheet ComputeOrderSheet(std::span<const Newspaper> papers, const demand::Calendars& calendars,
                             demand::LogScreen log, const std::string& date,
                             std::optional<demand::Recency> recency) {
    const std::optional<std::int64_t> day = demand::DayNumber(date);
    if (!day)
        throw std::invalid_argument("not a date (YYYY-MM-DD): " + date);
    OrderSheet sheet;
    sheet.date = date;
    sheet.weekday = demand::IsoWeekday(*day);

    demand::EstimateRule rule;
    rule.recency = recency;
    const demand::ScreenedLog screened =
        ScreenLogFor(papers, std::move(log), std::move(rule), calendars);
    // Publication is judged up to the log's latest day, never later than today.
    const std::int64_t judgedAt =
        demand::PublicationJudgedAt(screened.latestDay, calendars.today.value_or(demand::Today()));
    const demand::TitleCalendar noCalendar;
    const std::set<std::int32_t> duplicates = DuplicateIds(papers);
    const std::int64_t publicationDay =
        demand::PublicationJudgedAt(screened.latestDay, demand::Today());
    for (const Newspaper& paper : papers) {
        SheetLine line{paper.id, paper.name.value_or(""), std::nullopt};
        if (paper.id && duplicates.count(*paper.id) != 0) {
            line.duplicateId = true;
            sheet.lines.push_back(std::move(line));
            continue;
        }
        const auto counts =
            paper.id ? screened.newspapers.find(*paper.id) : screened.newspapers.end();
        if (counts != screened.newspapers.end()) {
            // The prices as kiosk-report reads them, so that both decide alike.
            const demand::Prices prices{paper.sale.value, paper.purchase.value, paper.ret.value};
            const demand::TitlePlan& plan = screened.plans.at(*paper.id);
            const auto set = calendars.titles.find(*paper.id);
            const demand::TitleCalendar& calendar =
                set == calendars.titles.end() ? noCalendar : set->second;
            const demand::NewspaperOrders orders =
                demand::OrdersOf(counts->second, prices, judgedAt,
                                 demand::PublishedFor(plan, counts->second, judgedAt));
            line.fullCredit = orders.fullCredit;
            line.daily = plan.schedule.Daily();
            if (orders.HasOrder()) {
                const demand::IssueOrder issue =
                    demand::OrderForIssue(orders, calendar, plan, calendars.daysOff, *day);
                // No issue that day: nothing to order, and no line to puzzle the distributor.
                if (!issue.order)
                    continue;
                line.order = issue.order;
                line.onSaleDays = issue.onSaleDays;
                if (!line.daily) {
                    line.issue = issue.number.value_or(SheetDate(date));
                    sheet.anyIssue = true;
                }
                sheet.totalCopies += line.order->log.order.volume;
                (line.daily ? sheet.totalProfit : sheet.totalIssueProfit) +=
                    line.order->log.order.profitPerDay;
            }
        }
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

OrderSheet ReadOrderSheet(MainWindowData& data, const std::string& table, const std::string& date,
                          std::optional<demand::Recency> recency) {
    // Read afresh each time: the day's entry and the newspapers' editing change both tables.
    data.R2.SetActive(false);
    KioskSales read = ReadKioskSales(data, table);
    OrderSheet sheet = ComputeOrderSheet(ReadNewspapers(data), read.calendars, std::move(read.log),
                                         date, recency);
    sheet.kiosk = std::move(read.kioskName);
    sheet.kioskCode = std::move(read.kioskCode);
    return sheet;
}

}  // namespace kiosk::journal
