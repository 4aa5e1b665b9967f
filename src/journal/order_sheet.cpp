/*
 * Turns tab2's rows and the sales log into the order sheet of one date. ReadOrderSheet gathers the
 * inputs over the open connection, ComputeOrderSheet decides from them without touching the
 * database, and ReadOrderSheet then adds the kiosk's name. The totals grow in the same pass that
 * builds the lines, so they cover exactly the orders listed.
 */
#include "journal/order_sheet.h"

#include <stdexcept>

#include "data/main_window_data.h"
#include "data/sales_journal.h"
#include "data/sales_log.h"
#include "demand/date_order.h"
#include "demand/sales_day.h"

namespace kiosk::journal {

OrderSheet ComputeOrderSheet(std::span<const SheetPaper> papers, demand::LogScreen log,
                             const std::string& date) {
    const std::optional<std::int64_t> day = demand::DayNumber(date);
    if (!day)
        throw std::invalid_argument("not a date (YYYY-MM-DD): " + date);
    OrderSheet sheet;
    sheet.date = date;
    sheet.weekday = demand::IsoWeekday(*day);

    std::vector<std::int64_t> ids;
    for (const SheetPaper& paper : papers)
        if (paper.id)
            ids.push_back(*paper.id);
    // Finish consumes the log, so it runs once, after the ids are gathered; rows without an Id
    // have nothing to match there.
    const demand::ScreenedLog screened = std::move(log).Finish(ids);

    for (const SheetPaper& paper : papers) {
        SheetLine line{paper.id, paper.name, std::nullopt};
        const auto counts =
            paper.id ? screened.newspapers.find(*paper.id) : screened.newspapers.end();
        // A paper without an Id and one the log does not hold both end up at end(): they stay on
        // the sheet with an empty order and add nothing to the totals.
        if (counts != screened.newspapers.end()) {
            const demand::NewspaperOrders orders = demand::OrdersOf(
                counts->second, paper.prices, screened.latestDay.value_or(0), paper.schedule);
            line.fullCredit = orders.fullCredit;
            if (orders.HasOrder()) {
                line.order = demand::OrderOn(orders.weekdays, sheet.weekday);
                // Not out that day: nothing to order, and no line to puzzle the distributor.
                if (!line.order)
                    continue;
                // Reached only by papers that are out that day: orders of 12 and 7 beside a paper
                // not out give two lines and 19 copies.
                sheet.totalCopies += line.order->log.order.volume;
                sheet.totalProfit += line.order->log.order.profitPerDay;
            }
        }
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

OrderSheet ReadOrderSheet(MainWindowData& data, const std::string& table, const std::string& date) {
    // Read afresh each time: the day's entry and the newspapers' editing change both tables.
    data.R2.SetActive(false);
    demand::LogScreen log = ScreenSalesLog(data, table);
    const std::map<std::int32_t, demand::PublicationDays> schedules =
        SalesJournal(data.ADOConnection1).Schedules();
    std::vector<SheetPaper> papers;
    const std::int32_t count = data.R2.RecordCount();
    for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
        data.R2.SetRecNo(recNo);
        SheetPaper paper;
        if (!data.R2Id.IsNull())
            paper.id = data.R2Id.AsInteger();
        if (!data.R2Gaz.IsNull())
            paper.name = data.R2Gaz.DisplayText();
        // The prices as kiosk-report reads them, so that both decide alike.
        paper.prices = {data.R2Chena_prod.AsFloat(), data.R2Chena_zak.AsFloat(),
                        data.R2Chena_vozv.AsFloat()};
        // The schedules have 32-bit keys, so the id is narrowed for the lookup and compared in
        // full afterwards: 4294967297 narrows to 1 and finds paper 1, but the comparison fails and
        // no schedule is taken.
        if (const auto set =
                paper.id ? schedules.find(static_cast<std::int32_t>(*paper.id)) : schedules.end();
            set != schedules.end() && *paper.id == set->first)
            paper.schedule = set->second;
        papers.push_back(std::move(paper));
    }
    OrderSheet sheet = ComputeOrderSheet(papers, std::move(log), date);
    sheet.kiosk = SalesJournal(data.ADOConnection1).KioskName();
    return sheet;
}

}  // namespace kiosk::journal
