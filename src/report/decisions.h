#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "optimisation/optimal_purchase.h"

namespace kiosk {
struct MainWindowData;
}

namespace kiosk::report {

struct Candidate {
    std::int32_t row = 0;  // 1-based row of the demand table
    std::int32_t volume = 0;
    std::int32_t total = 0;
};

// One newspaper's outcome. A failed computation has error set and no choice.
struct Decision {
    std::int32_t id = 0;
    std::string name;
    double salePrice = 0, purchasePrice = 0, returnPrice = 0;
    std::optional<std::string> error;
    PurchaseChoice choice;
    std::optional<std::int32_t> volume;  // empty when nothing is to be bought
    std::vector<Candidate> candidates;   // filled on request only
};

struct DecisionRequest {
    std::optional<std::int32_t> paperId;
    bool withCandidates = false;
    // Called before each selected newspaper: its position among tab2's rows, the row count,
    // its name and the demand table's size.
    std::function<void(std::int32_t recNo, std::int32_t count, const std::string& name,
                       std::int32_t demandRows)>
        progress;
};

// Runs the purchase optimisation for each selected row of R2, reading the inputs exactly as
// the main window's button does. Errors of one newspaper are kept in its Decision.
std::vector<Decision> ComputeDecisions(MainWindowData& data, const DecisionRequest& request);

}  // namespace kiosk::report
