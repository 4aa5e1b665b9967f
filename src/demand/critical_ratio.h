#pragma once

// The critical ratio (sale - purchase) / (sale - return): the share of days on which the last
// copy bought must sell for it to pay. Written once for every kind of number the programs
// price in: doubles in the estimate, exact ten-thousandths in the money view.

#include <optional>

namespace kiosk::demand {

template <class Number>
struct Ratio {
    Number numerator, denominator;
};

// Nothing when sale and return price are equal: no copy then gains or loses by being sold.
template <class Number>
constexpr std::optional<Ratio<Number>> CriticalRatio(Number sale, Number purchase, Number ret) {
    if (sale == ret)
        return std::nullopt;
    return Ratio<Number>{sale - purchase, sale - ret};
}

// A return credited at the purchase price or more: an unsold copy costs nothing.
template <class Number>
constexpr bool FullCredit(Number purchase, Number ret) {
    return ret >= purchase;
}

}  // namespace kiosk::demand
