/*
 * Computes the purchase decision for one newspaper or for all of them, by stepping the R2 record
 * set and working on whichever record is current. ComputeDecisions moves R2 and calls Decide,
 * which reads the inputs, chooses a row and, if asked, has AddMoneyView value the volumes. The
 * data sets' current records are shared state: R2 must stand on the newspaper before Decide runs,
 * and Decide itself moves R1. A failure inside the choice is kept in that newspaper's decision,
 * and the run goes on with the next one.
 */
#include "report/decisions.h"

#include <exception>
#include <set>

#include "text/decimal.h"
#include "data/main_window_data.h"
#include "data/newspapers.h"
#include "data/purchase_inputs.h"
#include "optimisation/days_column.h"

namespace kiosk::report {

namespace {

void AddMoneyView(Decision& decision, const PurchaseInputs& inputs) {
    // Set before the early returns below, because it needs the prices alone and stays valid when
    // the days cannot be used.
    decision.criticalRatio = ExactCriticalRatio(decision.sale, decision.purchase, decision.ret);
    const std::size_t n = inputs.rows.size();
    // The days column as the optimisation picks it.
    const DaysColumn daysColumn = DaysColumnOf(inputs.paper.Id);
    std::vector<std::int32_t> days(n);
    for (std::size_t j = 0; j < n; ++j)
        days[j] = inputs.rows[j].*daysColumn;
    if (const auto warning = CheckDays(days)) {
        decision.warnings.push_back(*warning);
        return;
    }
    if (n == 0)
        return;
    if (!decision.sale.exact || !decision.purchase.exact || !decision.ret.exact) {
        decision.warnings.push_back(MoneyOutOfRange());
        return;
    }
    const ExactPrices prices{*decision.sale.exact, *decision.purchase.exact, *decision.ret.exact};

    std::vector<Scenario> scenarios(n);
    std::vector<std::int32_t> volumes(n);
    for (std::size_t j = 0; j < n; ++j) {
        // Pairs a demand with the number of days it counts for, so queryVolumes must have an entry
        // for each of the rows.
        scenarios[j] = {inputs.queryVolumes[j], days[j]};
        volumes[j] = inputs.rows[j].Obiom;
    }
    // The result is all or nothing. decision.money is assigned last, and a range error also clears
    // the candidates valued before it, so no partly filled view is output.
    try {
        const MoneyView view(scenarios, prices);
        MoneySummary summary;
        // The choice is among the rows' own volumes, so the result is always one of the
        // candidates.
        summary.mostProfitable = view.At(view.MostProfitable(volumes));
        if (decision.volume)
            summary.atChosen = view.At(*decision.volume);
        for (Candidate& c : decision.candidates)
            c.money = view.At(c.volume);
        decision.money = summary;
    } catch (const MoneyRangeError&) {
        for (Candidate& c : decision.candidates)
            c.money.reset();
        decision.warnings.push_back(MoneyOutOfRange());
    }
}

Decision Decide(MainWindowData& data, const DecisionRequest& request,
                std::optional<std::vector<Warning>>& tableWarnings) {
    Decision decision;
    const Newspaper paper = CurrentNewspaper(data);
    decision.paper = NameOf(paper);
    decision.sale = PriceFor(paper.sale, request.prices.sale);
    decision.purchase = PriceFor(paper.purchase, request.prices.purchase);
    decision.ret = PriceFor(paper.ret, request.prices.ret);
    std::optional<PurchaseInputs> inputs;
    try {
        // inputs lives outside the try, so a later failure in choosing still leaves them for the
        // money view. The prices set next replace the stored ones, which makes a requested price
        // count in the choice as well.
        inputs = ReadPurchaseInputs(data.R1, data.Zapros, data.R2, data.R2Id);
        inputs->paper.Chena_prod = decision.sale.value;
        inputs->paper.Chena_zak = decision.purchase.value;
        inputs->paper.Chena_vozv = decision.ret.value;
        // The demand table is the same for every newspaper: checked once.
        if (!tableWarnings) {
            // An empty list also counts as checked. If reading the inputs throws for one
            // newspaper, the value stays unset and the next newspaper makes the check.
            tableWarnings =
                CheckDemandTable(inputs->rows, inputs->queryVolumes, data.Zapros.RecordCount());
        }
        if (request.withCandidates) {
            // Listing the candidates needs the total of every row, so the choice is taken from
            // those totals and not computed a second time by OptimalPurchase.
            const std::vector<std::int32_t> totals =
                WeightedTotals(inputs->rows, inputs->queryVolumes, inputs->paper);
            decision.choice = ChooseBest(totals);
            decision.candidates.reserve(totals.size());
            for (std::size_t i = 0; i < totals.size(); ++i) {
                // Index 0 becomes row 1, the numbering that ChosenRow and SetRecNo use; 0 stays
                // free to mean no choice.
                decision.candidates.push_back(
                    {static_cast<std::int32_t>(i + 1), inputs->rows[i].Obiom, totals[i], {}});
            }
        } else {
            decision.choice = OptimalPurchase(inputs->rows, inputs->queryVolumes, inputs->paper);
        }
        // The volume is read the way the window shows it: R1 moved to the chosen row.
        if (decision.choice.ChosenRow != 0) {
            data.R1.SetRecNo(decision.choice.ChosenRow);
            decision.volume = data.R1Obiom.AsInteger();
        }
    } catch (const std::exception& e) {
        decision.error = e.what();
        // The failure may come after the choice or the candidates were filled, for example while
        // R1 is moved, so everything derived is cleared. Paper and prices stay, to show which
        // newspaper failed.
        decision.choice = {};
        decision.volume.reset();
        decision.candidates.clear();
    }
    // What the volumes mean in money does not depend on the decision having succeeded.
    if (inputs && request.withMoney)
        AddMoneyView(decision, *inputs);
    return decision;
}

}  // namespace

std::optional<std::int64_t> ExactCriticalRatio(const Price& sale, const Price& purchase,
                                               const Price& ret) {
    if (!sale.exact || !purchase.exact || !ret.exact)
        return std::nullopt;
    try {
        return CriticalRatio({*sale.exact, *purchase.exact, *ret.exact});
    } catch (const MoneyRangeError&) {
        // No warning is given from here; the caller gets an empty ratio.
        return std::nullopt;
    }
}

Price PriceFor(const NewspaperPrice& stored, const std::optional<std::int64_t>& given) {
    // A given price counts as not NULL even where the stored one is NULL.
    if (given)
        return {decimal::ToDouble(*given), *given, false};
    return stored;
}

PaperName NameOf(const Newspaper& paper) {
    return {paper.id, paper.name};
}

Decisions ComputeDecisions(MainWindowData& data, const DecisionRequest& request) {
    Decisions result;
    std::vector<PaperName> allPapers;
    std::optional<std::vector<Warning>> tableWarnings;
    // Looked up over all newspapers before the filter: a request for Id 3 held by two records
    // yields two failed decisions.
    const std::set<std::int32_t> duplicates = DuplicateIds(ReadNewspapers(data));
    const std::int32_t count = data.R2.RecordCount();
    for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
        data.R2.SetRecNo(recNo);
        const Newspaper paper = CurrentNewspaper(data);
        // Collected before the filter, because the shared days column concerns newspapers that
        // were not requested too.
        allPapers.push_back(NameOf(paper));
        if (request.paperId && data.R2Id.AsInteger() != *request.paperId)
            continue;
        if (request.progress)
            request.progress(recNo, count, data.R2Gaz.DisplayText(), data.R1.RecordCount());
        // A newspaper without an Id is not treated as a duplicate and goes on to Decide.
        if (paper.id && duplicates.count(*paper.id) != 0) {
            Decision decision;
            decision.paper = NameOf(paper);
            decision.sale = paper.sale;
            decision.purchase = paper.purchase;
            decision.ret = paper.ret;
            const Warning duplicate = DuplicateId(*paper.id);
            decision.error = duplicate.kind + ": " + duplicate.message;
            decision.warnings.push_back(duplicate);
            result.papers.push_back(std::move(decision));
            continue;
        }
        result.papers.push_back(Decide(data, request, tableWarnings));
    }

    // Run-wide warnings go first into each newspaper they concern, then its own follow.
    const std::optional<Warning> shared = CheckSharedDaysColumn(allPapers);
    if (shared)
        result.runWarnings.push_back(*shared);
    if (tableWarnings)
        result.runWarnings.insert(result.runWarnings.end(), tableWarnings->begin(),
                                  tableWarnings->end());
    // Done after the loop because both kinds of shared warning are complete only then. The list is
    // rebuilt to put them ahead of the newspaper's own.
    for (Decision& d : result.papers) {
        std::vector<Warning> all;
        if (shared && TakesSharedDays(d.paper))
            all.push_back(*shared);
        if (tableWarnings)
            all.insert(all.end(), tableWarnings->begin(), tableWarnings->end());
        all.insert(all.end(), d.warnings.begin(), d.warnings.end());
        d.warnings = std::move(all);
    }
    return result;
}

}  // namespace kiosk::report
