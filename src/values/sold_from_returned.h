#pragma once

// A day's copies sold from those delivered and returned (returned = delivered - sold): the one
// rule of the day's entry, when the owner types the returned cell, and of a file's returned
// column.

#include <cstdint>
#include <optional>

namespace kiosk::values {

enum class ReturnedProblem {
    None,
    NothingDelivered,  // how many were delivered is not known yet
    AboveDelivered,    // more returned than delivered
};

struct SoldFromReturned {
    std::optional<std::int32_t> sold;  // when there is no problem
    ReturnedProblem problem = ReturnedProblem::None;
};

SoldFromReturned SoldOf(std::optional<std::int32_t> delivered, std::int32_t returned);

}  // namespace kiosk::values
