#pragma once

#include <cstdint>

#include "optimisation/optimal_purchase.h"

namespace kiosk {

// Where a newspaper's days are in the demand table: the newspaper with Id 1 takes them from
// Chisl_pravda, every other (a NULL Id reads as 0) from Chisl_spid.
using DaysColumn = std::int32_t DemandRow::*;
DaysColumn DaysColumnOf(std::int32_t paperId);

}  // namespace kiosk
