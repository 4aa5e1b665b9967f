#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/runtime_errors.h"

namespace kiosk {

// One row of the demand table Tab1.
struct DemandRow {
    std::int32_t ID = 0, Obiom = 0, Chisl_pravda = 0, Chisl_spid = 0;
};

// The selected row of the newspapers table tab2.
struct NewspaperRow {
    std::int32_t Id = 0;
    std::string Gaz;
    double Chena_prod = 0, Chena_zak = 0, Chena_vozv = 0;
};

// BestTotal and ChosenRow (1-based) are both 0 when no weighted total is positive.
struct PurchaseChoice {
    std::int32_t BestTotal = 0, ChosenRow = 0;
};

// The purchase volume (a row of `rows`, from 1) whose weighted total of rounded payoffs is the
// largest positive one; scenario j takes its demand from queryVolumes[j] and its days from
// rows[j]. Throws RangeCheckError or InvalidFloatingPointOperation for the first element,
// candidate by candidate and scenario by scenario, that cannot be rounded into 32 bits;
// SafeArrayCreateError when its working memory cannot be obtained; std::invalid_argument when
// queryVolumes and rows differ in length. Working memory grows with the number of rows, not with
// its square; the work may be shared among hardware threads.
PurchaseChoice OptimalPurchase(std::span<const DemandRow> rows,
                               std::span<const std::int32_t> queryVolumes,
                               const NewspaperRow& paper);

// The weighted total of every candidate, in table order, with the same errors as
// OptimalPurchase (which is ChooseBest over these).
std::vector<std::int32_t> WeightedTotals(std::span<const DemandRow> rows,
                                         std::span<const std::int32_t> queryVolumes,
                                         const NewspaperRow& paper);

// The first strictly greatest positive total and its row (from 1); {0, 0} when none is positive.
PurchaseChoice ChooseBest(std::span<const std::int32_t> totals);

}  // namespace kiosk
