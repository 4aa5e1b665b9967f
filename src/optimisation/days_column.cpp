/*
 * Selects the days field as a member pointer, applied per row.
 */
#include "optimisation/days_column.h"

namespace kiosk {

DaysColumn DaysColumnOf(std::int32_t paperId) {
    return paperId == 1 ? &DemandRow::Chisl_pravda : &DemandRow::Chisl_spid;
}

}  // namespace kiosk
