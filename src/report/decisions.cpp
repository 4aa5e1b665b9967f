#include "report/decisions.h"

#include <exception>

#include "data/main_window_data.h"
#include "data/purchase_inputs.h"

namespace kiosk::report {

namespace {

Decision Decide(MainWindowData& data, bool withCandidates) {
    Decision decision;
    decision.id = data.R2Id.AsInteger();
    decision.name = data.R2Gaz.DisplayText();
    decision.salePrice = data.R2Chena_prod.AsFloat();
    decision.purchasePrice = data.R2Chena_zak.AsFloat();
    decision.returnPrice = data.R2Chena_vozv.AsFloat();
    try {
        const PurchaseInputs inputs = ReadPurchaseInputs(data.R1, data.Zapros, data.R2, data.R2Id);
        if (withCandidates) {
            const std::vector<std::int32_t> totals =
                WeightedTotals(inputs.rows, inputs.queryVolumes, inputs.paper);
            decision.choice = ChooseBest(totals);
            decision.candidates.reserve(totals.size());
            for (std::size_t i = 0; i < totals.size(); ++i) {
                decision.candidates.push_back(
                    {static_cast<std::int32_t>(i + 1), inputs.rows[i].Obiom, totals[i]});
            }
        } else {
            decision.choice = OptimalPurchase(inputs.rows, inputs.queryVolumes, inputs.paper);
        }
        // The volume is read the way the window shows it: R1 moved to the chosen row.
        if (decision.choice.ChosenRow != 0) {
            data.R1.SetRecNo(decision.choice.ChosenRow);
            decision.volume = data.R1Obiom.AsInteger();
        }
    } catch (const std::exception& e) {
        decision.error = e.what();
        decision.choice = {};
        decision.volume.reset();
        decision.candidates.clear();
    }
    return decision;
}

}  // namespace

std::vector<Decision> ComputeDecisions(MainWindowData& data, const DecisionRequest& request) {
    std::vector<Decision> decisions;
    const std::int32_t count = data.R2.RecordCount();
    for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
        data.R2.SetRecNo(recNo);
        if (request.paperId && data.R2Id.AsInteger() != *request.paperId)
            continue;
        if (request.progress)
            request.progress(recNo, count, data.R2Gaz.DisplayText(), data.R1.RecordCount());
        decisions.push_back(Decide(data, request.withCandidates));
    }
    return decisions;
}

}  // namespace kiosk::report
