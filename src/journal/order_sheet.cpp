#include "journal/order_sheet.h"

#include <stdexcept>

#include "data/main_window_data.h"
#include "data/sales_log.h"
#include "demand/sales_day.h"

namespace kiosk::journal {

OrderSheet ComputeOrderSheet(std::span<const Newspaper> papers,
                             std::span<const demand::LogRow> log, const std::string& date) {
    const std::optional<std::int64_t> day = demand::DayNumber(date);
    if (!day)
        throw std::invalid_argument("not a date (YYYY-MM-DD): " + date);
    OrderSheet sheet;
    sheet.date = date;
    sheet.weekday = demand::IsoWeekday(*day);

    const demand::ScreenedLog screened = ScreenLogFor(papers, log);
    for (const Newspaper& paper : papers) {
        SheetLine line{paper.id, paper.name.value_or(""), std::nullopt};
        const auto days = paper.id ? screened.days.find(*paper.id) : screened.days.end();
        if (days != screened.days.end() && !days->second.empty()) {
            // The prices as kiosk-report reads them, so that both decide alike.
            const demand::Prices prices{paper.sale.value, paper.purchase.value, paper.ret.value};
            const demand::NewspaperOrders orders = demand::OrdersOf(days->second, prices);
            line.order = orders.weekdays.at(static_cast<std::size_t>(sheet.weekday - 1));
            sheet.totalCopies += line.order->log.order.volume;
            sheet.totalProfit += line.order->log.order.profitPerDay;
        }
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

OrderSheet ReadOrderSheet(MainWindowData& data, const std::string& table, const std::string& date) {
    // Read afresh each time: the day's entry and the newspapers' editing change both tables.
    data.R2.SetActive(false);
    const std::vector<demand::LogRow> log = OpenSalesLog(data, table);
    return ComputeOrderSheet(ReadNewspapers(data), log, date);
}

}  // namespace kiosk::journal
