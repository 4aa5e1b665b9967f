#include "journal/order_sheet.h"

#include <set>
#include <stdexcept>

#include "data/main_window_data.h"
#include "data/sales_log.h"
#include "demand/date_order.h"
#include "demand/sales_day.h"

namespace kiosk::journal {

OrderSheet ComputeOrderSheet(std::span<const Newspaper> papers,
                             const std::map<std::int32_t, demand::PublicationDays>& schedules,
                             demand::LogScreen log, demand::CalendarDay day,
                             std::optional<demand::Recency> recency) {
    OrderSheet sheet;
    sheet.day = day;
    sheet.date = demand::IsoText(day);
    sheet.weekday = demand::IsoWeekday(day);

    demand::EstimateRule rule;
    rule.recency = recency;
    const demand::ScreenedLog screened = ScreenLogFor(papers, std::move(log), std::move(rule));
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
        // The prices as kiosk-report reads them, so that both decide alike.
        const std::optional<demand::NewspaperOrders> orders =
            paper.id ? demand::OrdersFromLog(
                           screened, *paper.id,
                           {paper.sale.value, paper.purchase.value, paper.ret.value},
                           publicationDay, schedules)
                     : std::nullopt;
        if (orders) {
            line.fullCredit = orders->fullCredit;
            if (orders->HasOrder()) {
                line.order = demand::OrderOn(orders->weekdays, sheet.weekday);
                // Not out that day: nothing to order, and no line to puzzle the distributor.
                if (!line.order)
                    continue;
                sheet.totalCopies += line.order->log.order.volume;
                sheet.totalProfit += line.order->log.order.profitPerDay;
            }
        }
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

OrderSheet ReadOrderSheet(MainWindowData& data, const std::string& table, demand::CalendarDay day,
                          std::optional<demand::Recency> recency) {
    // Read afresh each time: the day's entry and the newspapers' editing change both tables.
    data.R2.SetActive(false);
    KioskSales read = ReadKioskSales(data, table);
    OrderSheet sheet =
        ComputeOrderSheet(ReadNewspapers(data), read.schedules, std::move(read.log), day, recency);
    sheet.kiosk = std::move(read.kioskName);
    return sheet;
}

}  // namespace kiosk::journal
