/*
 * Makes one decision per selected newspaper from the sales log. ComputeSalesDecisions gathers the
 * prices and the estimate rule, screens the log once for all newspapers, sorts the bad rows into
 * run-wide warnings and those of one newspaper, and then lets Decide fill each decision. Decide
 * works in stages and returns early when the log gives no order, so later fields keep their
 * initial values. Warnings build up in order: run-wide, the newspaper's own rows, then what Decide
 * or the duplicate check adds.
 */
#include "report/sales_decisions.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "data/newspapers.h"
#include "demand/date_order.h"
#include "demand/issue_orders.h"
#include "demand/sales_day.h"

namespace kiosk::report {

namespace {

demand::Prices PricesOf(const SalesDecision& decision) {
    return {decision.sale.value, decision.purchase.value, decision.ret.value};
}

// The order above the log and why, said of the order the run gives: with a date, that day's
// issue's, and nothing on a day without one.
std::optional<Warning> WhatToTry(const SalesDecision& decision,
                                 const demand::NewspaperOrders& orders) {
    // With a date and no issue on it there is no order to raise, so not even the full-credit
    // warning is given.
    if (decision.date && !decision.dateOrder)
        return std::nullopt;
    // Comes before the tests of demandKnown, so full credit gives its own warning and not the one
    // on demand above history.
    if (orders.fullCredit)
        return ReturnsFullCredit(orders.curve.Highest(), orders.pooled.order.volume);
    if (decision.dateOrder) {
        const demand::LogOrder& issue = decision.dateOrder->log;
        if (!issue.demandKnown && issue.probe)
            return DemandAboveHistory(issue.highest, *issue.probe);
        return std::nullopt;
    }
    if (!orders.pooled.demandKnown)
        return DemandAboveHistory(orders.curve.Highest(), *orders.pooled.probe);
    return std::nullopt;
}

void Decide(SalesDecision& decision, const demand::ScreenedLog& log, std::int64_t publicationDay,
            const SalesRequest& request, const demand::Calendars& calendars) {
    decision.date = request.date;
    decision.recency = log.recency;
    const demand::Prices prices = PricesOf(decision);
    decision.criticalRatio = ExactCriticalRatio(decision.sale, decision.purchase, decision.ret);
    const std::optional<demand::NewspaperOrders> found =
        decision.paper.id
            ? demand::OrdersFromLog(log, *decision.paper.id, prices, publicationDay)
            : std::nullopt;
    if (!found) {
        decision.warnings.push_back(NoUsableDays());
        // Only this branch asks the calendar; where the log has orders, dateOrder answers instead.
        // The date must be a valid one by now, since the result of DayNumber is used directly.
        if (request.date && decision.paper.id)
            decision.comesOutBySchedule = demand::ScheduledIssueOn(
                calendars, *decision.paper.id, *demand::DayNumber(*request.date));
        return;
    }
    const demand::NewspaperOrders& orders = *found;
    // Found above: the log has the newspaper's issues and the schedule it gathered them by.
    const demand::TitlePlan& plan = log.plans.at(*decision.paper.id);
    decision.daily = plan.schedule.Daily();
    decision.schedule = plan.schedule;
    decision.undeliveredDays = orders.undelivered;
    // The log knows the newspaper but gives no order. An empty published mask gets a warning of
    // its own; daily, schedule and undeliveredDays are already set and stay in the decision.
    if (!orders.HasOrder()) {
        decision.warnings.push_back(orders.published.mask == 0 ? NotPublished() : NoUsableDays());
        return;
    }
    const demand::DemandCurve& curve = orders.curve;
    const demand::LogOrder& pooled = orders.pooled;
    decision.days = pooled.days;
    decision.sellOutDays = pooled.sellOutDays;
    decision.order = pooled.order;
    decision.naive = orders.naiveOrder;
    decision.demandKnown = pooled.demandKnown;
    decision.probe = pooled.probe;
    decision.level = pooled.level;
    // Found above: the log has the newspaper's days.
    const demand::NewspaperCounts& counts = log.newspapers.at(*decision.paper.id);
    for (const demand::WeekdayCounts& weekday : counts.weekdays)
        decision.soldOutAtDays += weekday.hourDays;
    if (request.byWeekday)
        decision.byWeekday.assign(orders.weekdays.begin(), orders.weekdays.end());
    if (request.date) {
        // The owner may have set no calendar for this Id, so find is used and an empty
        // TitleCalendar stands in.
        const auto set = calendars.titles.find(*decision.paper.id);
        const demand::IssueOrder issue = demand::OrderForIssue(
            orders, set == calendars.titles.end() ? demand::TitleCalendar{} : set->second, plan,
            calendars.daysOff, *demand::DayNumber(*request.date));
        decision.dateOrder = issue.order;
        decision.issueNumber = issue.number;
        decision.onSaleDays = issue.onSaleDays;
    }
    // Must follow the date block: WhatToTry reads dateOrder, and before it is set a dated run
    // would look like a day without an issue.
    if (std::optional<Warning> warning = WhatToTry(decision, orders))
        decision.warnings.push_back(std::move(*warning));
    if (request.withCandidates) {
        const demand::DemandCurve& naive = orders.naive;
        // Both ends count, so a highest volume of 12 gives 13 candidates, 0 to 12. The naive curve
        // is read over the same range.
        decision.candidates.reserve(static_cast<std::size_t>(curve.Highest()) + 1);
        for (std::int64_t v = 0; v <= curve.Highest(); ++v)
            decision.candidates.push_back({v, curve.AtLeast(v),
                                           demand::ProfitPerDay(curve, prices, v), naive.AtLeast(v),
                                           demand::ProfitPerDay(naive, prices, v)});
    }
}

}  // namespace

SalesDecisions ComputeSalesDecisions(const std::vector<Newspaper>& papers, demand::LogScreen log,
                                     const SalesRequest& request,
                                     const demand::Calendars& calendars,
                                     const demand::DayProfile& hours) {
    SalesDecisions result;
    const std::set<std::int32_t> duplicates = DuplicateIds(papers);
    // The choice of recency weighs each newspaper's orders at this run's prices.
    demand::EstimateRule rule;
    rule.recency = request.recency;
    rule.profile = hours;
    // Prices go in for every newspaper with an Id, even when the request selects one, since the
    // recency is the kiosk's and not one newspaper's.
    for (const Newspaper& paper : papers)
        if (paper.id)
            rule.prices[*paper.id] = {PriceFor(paper.sale, request.prices.sale).value,
                                      PriceFor(paper.purchase, request.prices.purchase).value,
                                      PriceFor(paper.ret, request.prices.ret).value};
    demand::ScreenedLog screened =
        ScreenLogFor(papers, std::move(log), std::move(rule), calendars);
    const std::int64_t publicationDay = demand::PublicationJudgedAt(
        screened.latestDay, calendars.today.value_or(demand::Today()));

    std::map<std::int64_t, std::vector<Warning>> badOf;
    for (const demand::BadRow& bad : screened.bad) {
        // A row can carry an Id that no newspaper has; no decision would pick its warning up, so
        // it goes to the run-wide ones.
        const bool ofNewspaper = bad.id && bad.problem != demand::Problem::UnknownNewspaper;
        Warning warning = BadLogRow(bad);
        if (ofNewspaper)
            badOf[*bad.id].push_back(std::move(warning));
        else
            result.runWarnings.push_back(std::move(warning));
    }

    for (const Newspaper& paper : papers) {
        SalesDecision decision;
        decision.paper = NameOf(paper);
        // A newspaper without an Id never equals a requested one, so it appears only when no
        // newspaper is selected.
        if (request.paperId && decision.paper.id != request.paperId)
            continue;
        decision.sale = PriceFor(paper.sale, request.prices.sale);
        decision.purchase = PriceFor(paper.purchase, request.prices.purchase);
        decision.ret = PriceFor(paper.ret, request.prices.ret);
        decision.warnings = result.runWarnings;
        if (decision.paper.id) {
            const auto bad = badOf.find(*decision.paper.id);
            if (bad != badOf.end())
                decision.warnings.insert(decision.warnings.end(), bad->second.begin(),
                                         bad->second.end());
        }
        // Log rows under a shared Id cannot be told apart between the newspapers, so Decide is
        // skipped. The date is set here because Decide, which sets it otherwise, does not run.
        if (decision.paper.id && duplicates.count(*decision.paper.id) != 0) {
            decision.date = request.date;
            decision.warnings.push_back(DuplicateId(*decision.paper.id));
            result.papers.push_back(std::move(decision));
            continue;
        }
        Decide(decision, screened, publicationDay, request, calendars);
        result.papers.push_back(std::move(decision));
    }
    return result;
}

}  // namespace kiosk::report
