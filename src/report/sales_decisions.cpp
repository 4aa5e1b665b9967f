#include "report/sales_decisions.h"

#include <map>

#include "data/main_window_data.h"
#include "demand/date_order.h"
#include "demand/sales_day.h"

namespace kiosk::report {

namespace {

demand::Prices PricesOf(const SalesDecision& decision) {
    return {decision.sale.value, decision.purchase.value, decision.ret.value};
}

void Decide(SalesDecision& decision, const std::vector<demand::Day>& days,
            const SalesRequest& request) {
    decision.date = request.date;
    if (days.empty()) {
        decision.warnings.push_back(NoUsableDays());
        return;
    }
    const demand::Prices prices = PricesOf(decision);
    const demand::NewspaperOrders orders = demand::OrdersOf(days, prices);
    const demand::DemandCurve& curve = orders.curve;
    const demand::LogOrder& pooled = orders.pooled;
    const demand::DemandCurve naive = demand::SalesAsDemand(days);
    decision.days = pooled.days;
    decision.sellOutDays = pooled.sellOutDays;
    decision.order = pooled.order;
    decision.naive = demand::BestOrder(naive, prices);
    decision.demandKnown = pooled.demandKnown;
    decision.probe = pooled.probe;
    if (!pooled.demandKnown)
        decision.warnings.push_back(DemandAboveHistory(curve.Highest(), *pooled.probe));
    if (request.byWeekday)
        decision.byWeekday.assign(orders.weekdays.begin(), orders.weekdays.end());
    if (request.date)
        decision.dateOrder =
            demand::OrderOn(orders.weekdays, demand::IsoWeekday(*demand::DayNumber(*request.date)));
    if (request.withCandidates) {
        decision.candidates.reserve(static_cast<std::size_t>(curve.Highest()) + 1);
        for (std::int64_t v = 0; v <= curve.Highest(); ++v)
            decision.candidates.push_back({v, curve.AtLeast(v),
                                           demand::ProfitPerDay(curve, prices, v), naive.AtLeast(v),
                                           demand::ProfitPerDay(naive, prices, v)});
    }
}

}  // namespace

SalesDecisions ComputeSalesDecisions(MainWindowData& data, const std::vector<demand::LogRow>& log,
                                     const SalesRequest& request) {
    SalesDecisions result;
    std::vector<std::int64_t> ids;
    const std::int32_t count = data.R2.RecordCount();
    for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
        data.R2.SetRecNo(recNo);
        if (!data.R2Id.IsNull())
            ids.push_back(data.R2Id.AsInteger());
    }
    demand::ScreenedLog screened = demand::ScreenLog(log, ids);

    std::map<std::int64_t, std::vector<Warning>> badOf;
    for (const demand::BadRow& bad : screened.bad) {
        const bool ofNewspaper = bad.id && bad.problem != demand::Problem::UnknownNewspaper;
        Warning warning = BadLogRow(bad);
        if (ofNewspaper)
            badOf[*bad.id].push_back(std::move(warning));
        else
            result.runWarnings.push_back(std::move(warning));
    }

    const std::vector<demand::Day> none;
    for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
        data.R2.SetRecNo(recNo);
        SalesDecision decision;
        decision.paper = ReadName(data);
        if (request.paperId && decision.paper.id != request.paperId)
            continue;
        decision.sale = ReadPrice(data.R2Chena_prod, request.prices.sale);
        decision.purchase = ReadPrice(data.R2Chena_zak, request.prices.purchase);
        decision.ret = ReadPrice(data.R2Chena_vozv, request.prices.ret);
        decision.warnings = result.runWarnings;
        if (decision.paper.id) {
            const auto bad = badOf.find(*decision.paper.id);
            if (bad != badOf.end())
                decision.warnings.insert(decision.warnings.end(), bad->second.begin(),
                                         bad->second.end());
        }
        const auto days =
            decision.paper.id ? screened.days.find(*decision.paper.id) : screened.days.end();
        Decide(decision, days == screened.days.end() ? none : days->second, request);
        result.papers.push_back(std::move(decision));
    }
    return result;
}

}  // namespace kiosk::report
