/*
 * Subtracts returned copies from delivered ones: 10 delivered and 3 returned give 7 sold, and
 * returning all gives 0, no problem.
 */
#include "values/sold_from_returned.h"

namespace kiosk::values {

SoldFromReturned SoldOf(std::optional<std::int32_t> delivered, std::int32_t returned) {
    if (!delivered)
        return {std::nullopt, ReturnedProblem::NothingDelivered};
    if (returned > *delivered)
        return {std::nullopt, ReturnedProblem::AboveDelivered};
    return {*delivered - returned, ReturnedProblem::None};
}

}  // namespace kiosk::values
