#pragma once

// What a purchase volume means in roubles and copies per day, over the same demand scenarios the
// decision weighs. Exact: prices are counts of ten-thousandths, sums are 128-bit integers, and
// each figure is divided once, when it is rounded for printing. No Qt, no ODBC here.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiosk::report {

// The arithmetic would leave 128 bits: the figures cannot be given.
class MoneyRangeError : public std::overflow_error {
  public:
    MoneyRangeError();
};

// Prices of one copy in ten-thousandths of a rouble.
struct ExactPrices {
    std::int64_t sale = 0, purchase = 0, ret = 0;
};

// One demand scenario: a demand seen on `days` days.
struct Scenario {
    std::int32_t demand = 0;
    std::int32_t days = 0;
};

// Per-day figures of one purchase volume, in hundredths rounded half away from zero
// (kopecks for money, hundredths of a copy for copies, hundredths for the share).
struct Money {
    std::int32_t volume = 0;
    std::int64_t sold = 0;      // copies sold per day
    std::int64_t returned = 0;  // copies returned per day
    std::int64_t unmet = 0;     // copies asked for but not there per day
    std::int64_t sellOut = 0;   // share of days on which every copy bought was sold
    std::int64_t profit = 0;    // expected profit per day
};

class MoneyView {
  public:
    // The days must be 0 or more and not all 0 (std::invalid_argument otherwise).
    MoneyView(std::span<const Scenario> scenarios, const ExactPrices& prices);

    // O(log n) per volume. Throws MoneyRangeError when a figure does not fit.
    Money At(std::int32_t volume) const;
    // The volume among the candidates with the highest expected profit per day, compared
    // exactly; of equal ones the smallest. Candidates must not be empty.
    std::int32_t MostProfitable(std::span<const std::int32_t> candidates) const;

  private:
    // Expected profit per day times the total days, in ten-thousandths.
    __int128 ProfitTimesDays(std::int32_t volume) const;
    struct Split {
        __int128 belowDays, belowCopies;  // scenarios with demand below the volume
    };
    Split Below(std::int32_t volume) const;

    ExactPrices prices_;
    std::vector<std::int32_t> demands_;  // ascending
    // Running sums over demands_: days, and days times demand; one entry more than demands_.
    std::vector<__int128> daysBefore_, copiesBefore_;
};

// (sale - purchase) / (sale - return) in hundredths, rounded half away from zero; nothing when
// sale and return price are equal.
std::optional<std::int64_t> CriticalRatio(const ExactPrices& prices);

// numerator / denominator in hundredths, rounded half away from zero. Throws MoneyRangeError
// when the result does not fit 64 bits; the denominator must not be 0.
std::int64_t Hundredths(__int128 numerator, __int128 denominator);

}  // namespace kiosk::report
