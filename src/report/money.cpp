/*
 * Answers what a purchase volume would sell, return, miss and earn per day, from running sums over
 * demand scenarios sorted once in the constructor. A binary search finds where a volume falls in
 * the demands, and the sums at that place give each figure without another pass over the
 * scenarios. Totals stay undivided 128-bit integers until Hundredths rounds them, so profits are
 * compared without rounding error. Arithmetic that could overflow goes through helpers that throw.
 */
#include "report/money.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "demand/critical_ratio.h"
#include "text/decimal.h"

namespace kiosk::report {

namespace {

// numeric_limits knows no __int128 in strict standard mode.
const __int128 kInt128Min = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);

__int128 Mul(__int128 a, __int128 b) {
    __int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        throw MoneyRangeError();
    return r;
}

__int128 Add(__int128 a, __int128 b) {
    __int128 r;
    if (__builtin_add_overflow(a, b, &r))
        throw MoneyRangeError();
    return r;
}

__int128 Sub(__int128 a, __int128 b) {
    __int128 r;
    if (__builtin_sub_overflow(a, b, &r))
        throw MoneyRangeError();
    return r;
}

}  // namespace

MoneyRangeError::MoneyRangeError() : std::overflow_error("the money figures are out of range") {}

MoneyView::MoneyView(std::span<const Scenario> scenarios, const ExactPrices& prices)
    : prices_(prices) {
    std::vector<Scenario> sorted(scenarios.begin(), scenarios.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const Scenario& a, const Scenario& b) { return a.demand < b.demand; });
    demands_.reserve(sorted.size());
    daysBefore_.reserve(sorted.size() + 1);
    copiesBefore_.reserve(sorted.size() + 1);
    // At most 2^31 rows of at most 2^62 copy-days each: the sums stay far inside 127 bits.
    __int128 days = 0, copies = 0;
    // The leading zero makes entry k the sum over the first k scenarios, so a volume at or below
    // the lowest demand needs no special case.
    daysBefore_.push_back(0);
    copiesBefore_.push_back(0);
    for (const Scenario& s : sorted) {
        if (s.days < 0)
            throw std::invalid_argument("negative day count");
        days += s.days;
        copies += static_cast<__int128>(s.days) * s.demand;
        demands_.push_back(s.demand);
        daysBefore_.push_back(days);
        copiesBefore_.push_back(copies);
    }
    // The total is the divisor of every per-day figure, so it must not be zero.
    if (days == 0)
        throw std::invalid_argument("no days");
}

MoneyView::Split MoneyView::Below(std::int32_t volume) const {
    // lower_bound stops at the first demand not below the volume, so k scenarios lie strictly
    // below it. With demands 2, 5, 5, 9 and volume 5, k is 1; for volume 10 it is 4, the extra
    // last entry of the sums.
    const auto k = static_cast<std::size_t>(
        std::lower_bound(demands_.begin(), demands_.end(), volume) - demands_.begin());
    return {daysBefore_[k], copiesBefore_[k]};
}

__int128 MoneyView::ProfitTimesDays(std::int32_t volume) const {
    const Split below = Below(volume);
    const __int128 allDays = daysBefore_.back();
    // On days with demand at or above the volume all of it is sold; below it, the demand.
    const __int128 sold = below.belowCopies + volume * (allDays - below.belowDays);
    // With demand 2 on one day and 5 on three days, volume 5 gives sold 2 + 5 * 3 = 17 and
    // returned 5 * 1 - 2 = 3. At prices 10, 6 and 1 the result is 170 - 120 + 3 = 53 over the four
    // days.
    const __int128 returned = volume * below.belowDays - below.belowCopies;
    return Add(Sub(Mul(prices_.sale, sold), Mul(Mul(prices_.purchase, volume), allDays)),
               Mul(prices_.ret, returned));
}

Money MoneyView::At(std::int32_t volume) const {
    const Split below = Below(volume);
    const __int128 allDays = daysBefore_.back();
    // Days whose demand equals the volume count here too: they are sell-out days that add nothing
    // to the unmet copies.
    const __int128 aboveDays = allDays - below.belowDays;
    const __int128 aboveCopies = copiesBefore_.back() - below.belowCopies;
    Money m;
    m.volume = volume;
    m.sold = Hundredths(below.belowCopies + volume * aboveDays, allDays);
    m.returned = Hundredths(volume * below.belowDays - below.belowCopies, allDays);
    m.unmet = Hundredths(aboveCopies - volume * aboveDays, allDays);
    m.sellOut = Hundredths(aboveDays, allDays);
    // The profit is still in price units times days, so the divisor carries the price scale as
    // well as the days.
    m.profit = Hundredths(ProfitTimesDays(volume), Mul(allDays, decimal::kScale));
    return m;
}

std::int32_t MoneyView::MostProfitable(std::span<const std::int32_t> candidates) const {
    std::int32_t best = candidates.front();
    __int128 bestProfit = ProfitTimesDays(best);
    for (const std::int32_t volume : candidates.subspan(1)) {
        const __int128 profit = ProfitTimesDays(volume);
        if (profit > bestProfit || (profit == bestProfit && volume < best)) {
            best = volume;
            bestProfit = profit;
        }
    }
    return best;
}

std::optional<std::int64_t> CriticalRatio(const ExactPrices& prices) {
    // 128 bits: the differences of two 64-bit prices do not overflow.
    const auto ratio = demand::CriticalRatio<__int128>(prices.sale, prices.purchase, prices.ret);
    if (!ratio)
        return std::nullopt;
    return Hundredths(ratio->numerator, ratio->denominator);
}

std::int64_t Hundredths(__int128 numerator, __int128 denominator) {
    // The lowest value has no positive counterpart in 128 bits, so the negations below would
    // overflow on it.
    if (numerator == kInt128Min || denominator == kInt128Min)
        throw MoneyRangeError();
    const bool negative = (numerator < 0) != (denominator < 0);
    const __int128 n = Mul(numerator < 0 ? -numerator : numerator, 100);
    const __int128 d = denominator < 0 ? -denominator : denominator;
    // For 1 / 8, n is 100 and d is 8: q is 12 with remainder 4, and 4 >= 8 - 4 raises it to 13.
    // Working on magnitudes and restoring the sign last turns -1 / 8 into -13.
    __int128 q = n / d;
    // Half away from zero: the remainder decides, compared without forming 2 * remainder.
    if (n % d >= d - n % d)
        ++q;
    if (q > std::numeric_limits<std::int64_t>::max())
        throw MoneyRangeError();
    return static_cast<std::int64_t>(negative ? -q : q);
}

}  // namespace kiosk::report
