#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "optimisation/optimal_purchase.h"
#include "report/money.h"
#include "report/warnings.h"

namespace kiosk {
class Field;
class MainWindowData;
}  // namespace kiosk

namespace kiosk::report {

struct Candidate {
    std::int32_t row = 0;  // 1-based row of the demand table
    std::int32_t volume = 0;
    std::int32_t total = 0;
    std::optional<Money> money;  // with the money view
};

// A price as the run uses it: from tab2, or given for this run.
struct Price {
    double value = 0;                   // as the optimisation reads it; NULL reads as 0
    std::optional<std::int64_t> exact;  // ten-thousandths; empty when it has no exact form
    bool isNull = false;
};

struct MoneySummary {
    std::optional<Money> atChosen;  // empty when nothing is to be bought or the decision failed
    Money mostProfitable;           // the highest expected profit per day; ties: smaller volume
};

// One newspaper's outcome. A failed computation has error set and no choice.
struct Decision {
    PaperName paper;  // Id and name, NULL kept
    Price sale, purchase, ret;
    std::optional<std::string> error;
    PurchaseChoice choice;
    std::optional<std::int32_t> volume;         // empty when nothing is to be bought
    std::vector<Candidate> candidates;          // filled on request only
    std::optional<MoneySummary> money;          // empty when the days or the figures allow none
    std::optional<std::int64_t> criticalRatio;  // hundredths; empty when sale = return price
    std::vector<Warning> warnings;  // all that concern this newspaper, run-wide ones included
};

// Prices replacing tab2's for this run, in ten-thousandths.
struct PriceOverrides {
    std::optional<std::int64_t> sale, purchase, ret;
};

struct DecisionRequest {
    std::optional<std::int32_t> paperId;
    bool withCandidates = false;
    bool withMoney = true;
    PriceOverrides prices;
    // Called before each selected newspaper: its position among tab2's rows, the row count,
    // its name and the demand table's size.
    std::function<void(std::int32_t recNo, std::int32_t count, const std::string& name,
                       std::int32_t demandRows)>
        progress;
};

struct Decisions {
    std::vector<Decision> papers;
    std::vector<Warning> runWarnings;  // each once, whichever newspapers they concern
};

// A price of R2's current row, or the one given for this run.
Price ReadPrice(const Field& field, const std::optional<std::int64_t>& given);

// The critical ratio of exact prices in hundredths; empty when a price has no exact form, when
// sale equals the return price, or when the figure is out of range.
std::optional<std::int64_t> ExactCriticalRatio(const Price& sale, const Price& purchase,
                                               const Price& ret);
// The Id and name of R2's current row.
PaperName ReadName(MainWindowData& data);

// Runs the purchase optimisation for each selected row of R2, reading the inputs exactly as
// the main window's button does, and the money view beside it. Errors of one newspaper are
// kept in its Decision.
Decisions ComputeDecisions(MainWindowData& data, const DecisionRequest& request);

}  // namespace kiosk::report
