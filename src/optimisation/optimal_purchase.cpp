#include "optimisation/optimal_purchase.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "optimisation/days_column.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kiosk {

namespace {

// The matrix is never held. All a row of it decides is its weighted total, or else the first of
// its elements that cannot be rounded, and both follow from far fewer elements:
// - scenarios are grouped by demand volume b, with their days summed (the total is a sum modulo
//   2^32, so r*d1 + r*d2 == r*(d1 + d2) there) and the group's first row kept;
// - for a candidate volume a, every scenario with b >= a has the same element zak * a, weighed in
//   one step with the suffix sums of the days over the groups;
// - only the groups with b < a need an element each;
// - candidates with equal volumes have equal rows and are evaluated once.

enum class Failure : std::uint8_t { None, Range, Invalid };

constexpr std::uint32_t kNoRow = std::numeric_limits<std::uint32_t>::max();

// Each thread gets at least this many elements to form; below that, starting one costs more
// than it saves.
constexpr std::size_t kMinParallelWork = std::size_t{1} << 16;
constexpr std::size_t kCandidatesPerClaim = 8;

struct ScenarioGroup {
    std::int32_t volume;     // b
    std::uint32_t days;      // sum of the group's days, modulo 2^32
    std::uint32_t firstRow;  // 0-based index of the group's first scenario
};

struct CandidateResult {
    std::uint32_t total = 0;  // modulo 2^32
    std::uint32_t failRow = kNoRow;
    Failure failure = Failure::None;
};

// Fixes what the arithmetic depends on for the calling thread: 64-bit significands and
// round-to-nearest in the x87 unit, round-to-nearest in SSE (the double-to-integer rounding).
// The caller's settings come back on scope exit.
class FloatingPointModeGuard {
  public:
    FloatingPointModeGuard() noexcept {
#if defined(__x86_64__)
        __asm__ volatile("fnstcw %0" : "=m"(savedX87_) : : "memory");
        // Precision control 11 (64-bit significand), rounding control 00 (nearest).
        std::uint16_t x87 = static_cast<std::uint16_t>((savedX87_ & ~0x0F00u) | 0x0300u);
        __asm__ volatile("fldcw %0" : : "m"(x87) : "memory");
        savedCsr_ = _mm_getcsr();
        _mm_setcsr(savedCsr_ & ~0x6000u);
#endif
    }
    ~FloatingPointModeGuard() {
#if defined(__x86_64__)
        _mm_setcsr(savedCsr_);
        __asm__ volatile("fldcw %0" : : "m"(savedX87_) : "memory");
#endif
    }
    FloatingPointModeGuard(const FloatingPointModeGuard&) = delete;
    FloatingPointModeGuard& operator=(const FloatingPointModeGuard&) = delete;

  private:
    [[maybe_unused]] std::uint16_t savedX87_ = 0;
    [[maybe_unused]] unsigned savedCsr_ = 0;
};

// True when the element rounds (ties to even) into the 32-bit range: every value in
// [-2^31 - 0.5, 2^31 - 0.5) and nothing else; NaN compares false.
inline bool RoundsIntoInt32(double element) {
    return element >= -2147483648.5 && element < 2147483647.5;
}

// Rounds ties to even; only for elements that pass RoundsIntoInt32.
inline std::int32_t RoundToInt32(double element) {
#if defined(__x86_64__)
    return _mm_cvtsd_si32(_mm_set_sd(element));
#else
    return static_cast<std::int32_t>(std::nearbyint(element));
#endif
}

// Why an element that does not round into the 32-bit range fails: a rounded value that does not
// fit 64 bits either (NaN and infinities included) is an invalid operation. Doubles next to
// +-2^63 are whole numbers, so the unrounded bounds are exact.
inline Failure ClassifyFailure(double element) {
    return element >= -0x1p63 && element < 0x1p63 ? Failure::Range : Failure::Invalid;
}

// The element for b >= a; also the extended-precision term subtracted when b < a.
inline long double PurchaseCost(const NewspaperRow& paper, std::int32_t a) {
    return static_cast<long double>(paper.Chena_zak) * static_cast<long double>(a);
}

CandidateResult EvaluateCandidate(std::int32_t a, const ScenarioGroup* below,
                                  std::size_t belowCount, std::uint32_t daysAtOrAbove,
                                  std::uint32_t firstRowAtOrAbove,
                                  const NewspaperRow& paper) noexcept {
    CandidateResult result;
    const long double cost = PurchaseCost(paper, a);
    if (firstRowAtOrAbove != kNoRow) {
        const double element = static_cast<double>(cost);
        if (RoundsIntoInt32(element)) {
            result.total = static_cast<std::uint32_t>(RoundToInt32(element)) * daysAtOrAbove;
        } else {
            result.failRow = firstRowAtOrAbove;
            result.failure = ClassifyFailure(element);
        }
    }
    // Chena_prod * b is formed again for each element: cheaper than loading an extended value.
    const long double prod = paper.Chena_prod;
    const long double vozv = paper.Chena_vozv;
    std::uint32_t total = result.total;
    for (std::size_t k = 0; k < belowCount; ++k) {
        const ScenarioGroup& s = below[k];
        const auto returned = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                                        static_cast<std::uint32_t>(s.volume));
        const long double extended = (prod * static_cast<long double>(s.volume) +
                                      vozv * static_cast<long double>(returned)) -
                                     cost;
        const double element = static_cast<double>(extended);
        if (RoundsIntoInt32(element)) [[likely]] {
            total += static_cast<std::uint32_t>(RoundToInt32(element)) * s.days;
        } else if (s.firstRow < result.failRow) {
            result.failRow = s.firstRow;
            result.failure = ClassifyFailure(element);
        }
    }
    result.total = total;
    return result;
}

struct WorkingSet {
    std::vector<ScenarioGroup> groups;        // ascending by volume
    std::vector<std::uint32_t> suffixDays;    // days of groups[k..], modulo 2^32
    std::vector<std::uint32_t> suffixFirst;   // first row among groups[k..]
    std::vector<std::int32_t> candidates;     // distinct candidate volumes, ascending
    std::vector<std::uint32_t> belowCounts;   // groups with volume below each candidate
    std::vector<CandidateResult> results;     // per distinct candidate
    std::vector<std::uint32_t> rowCandidate;  // table row -> index into candidates
    std::vector<std::thread> threads;
    std::size_t threadLimit = 1;
};

void BuildWorkingSet(WorkingSet& w, std::span<const DemandRow> rows,
                     std::span<const std::int32_t> queryVolumes, const NewspaperRow& paper) {
    const std::size_t n = rows.size();
    const DaysColumn daysColumn = DaysColumnOf(paper.Id);

    std::vector<std::pair<std::int32_t, std::uint32_t>> order(n);
    for (std::size_t j = 0; j < n; ++j) {
        order[j] = {queryVolumes[j], static_cast<std::uint32_t>(j)};
    }
    std::sort(order.begin(), order.end());
    w.groups.reserve(n);
    for (const auto& [volume, j] : order) {
        const DemandRow& row = rows[j];
        const auto days = static_cast<std::uint32_t>(row.*daysColumn);
        if (!w.groups.empty() && w.groups.back().volume == volume) {
            w.groups.back().days += days;  // j ascends within equal volumes: firstRow stays
        } else {
            w.groups.push_back({volume, days, j});
        }
    }
    const std::size_t groupCount = w.groups.size();
    w.suffixDays.assign(groupCount + 1, 0);
    w.suffixFirst.assign(groupCount + 1, kNoRow);
    for (std::size_t k = groupCount; k-- > 0;) {
        w.suffixDays[k] = w.suffixDays[k + 1] + w.groups[k].days;
        w.suffixFirst[k] = std::min(w.suffixFirst[k + 1], w.groups[k].firstRow);
    }

    for (std::size_t i = 0; i < n; ++i) {
        order[i] = {rows[i].Obiom, static_cast<std::uint32_t>(i)};
    }
    std::sort(order.begin(), order.end());
    w.rowCandidate.resize(n);
    w.candidates.reserve(n);
    for (const auto& [volume, i] : order) {
        if (w.candidates.empty() || w.candidates.back() != volume) {
            w.candidates.push_back(volume);
        }
        w.rowCandidate[i] = static_cast<std::uint32_t>(w.candidates.size() - 1);
    }
    w.belowCounts.resize(w.candidates.size());
    std::size_t below = 0;
    for (std::size_t c = 0; c < w.candidates.size(); ++c) {
        while (below < groupCount && w.groups[below].volume < w.candidates[c]) {
            ++below;
        }
        w.belowCounts[c] = static_cast<std::uint32_t>(below);
    }
    w.results.resize(w.candidates.size());
    w.threadLimit = std::max(1u, std::thread::hardware_concurrency());
    w.threads.reserve(w.threadLimit - 1);
}

void EvaluateAll(WorkingSet& w, const NewspaperRow& paper) {
    const std::size_t count = w.candidates.size();
    std::size_t work = 0;
    for (std::uint32_t b : w.belowCounts) {
        work += b;
    }
    // Claims run from the most expensive candidates down, so the last claims are the short ones.
    std::atomic<std::size_t> claimed{0};
    auto worker = [&w, &paper, &claimed, count]() noexcept {
        const FloatingPointModeGuard mode;
        for (;;) {
            const std::size_t first = claimed.fetch_add(kCandidatesPerClaim);
            if (first >= count) {
                return;
            }
            const std::size_t last = std::min(count, first + kCandidatesPerClaim);
            for (std::size_t k = first; k < last; ++k) {
                const std::size_t c = count - 1 - k;
                const std::uint32_t below = w.belowCounts[c];
                w.results[c] = EvaluateCandidate(w.candidates[c], w.groups.data(), below,
                                                 w.suffixDays[below], w.suffixFirst[below], paper);
            }
        }
    };

    const std::size_t threads = std::min(w.threadLimit, work / kMinParallelWork);
    const std::size_t helpers = threads > 1 ? threads - 1 : 0;
    for (std::size_t t = 0; t < helpers; ++t) {
        try {
            w.threads.emplace_back(worker);
        } catch (const std::exception&) {
            break;  // fewer threads only cost time
        }
    }
    worker();
    for (std::thread& thread : w.threads) {
        thread.join();
    }
}

}  // namespace

std::vector<std::int32_t> WeightedTotals(std::span<const DemandRow> rows,
                                         std::span<const std::int32_t> queryVolumes,
                                         const NewspaperRow& paper) {
    if (queryVolumes.size() != rows.size()) {
        throw std::invalid_argument("OptimalPurchase: one query volume per table row is needed");
    }
    // Rows are numbered with 32-bit integers; a larger matrix could never be created.
    if (rows.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw SafeArrayCreateError();
    }
    const FloatingPointModeGuard mode;
    WorkingSet w;
    std::vector<std::int32_t> totals;
    try {
        BuildWorkingSet(w, rows, queryVolumes, paper);
        totals.reserve(rows.size());
    } catch (const std::bad_alloc&) {
        throw SafeArrayCreateError();
    }
    EvaluateAll(w, paper);

    // The first table row holding an element that cannot be rounded decides the error, as the
    // rows are rounded in table order once the whole matrix exists.
    for (std::uint32_t c : w.rowCandidate) {
        switch (w.results[c].failure) {
            case Failure::None:
                break;
            case Failure::Range:
                throw RangeCheckError();
            case Failure::Invalid:
                throw InvalidFloatingPointOperation();
        }
    }
    for (std::uint32_t c : w.rowCandidate) {
        totals.push_back(static_cast<std::int32_t>(w.results[c].total));
    }
    return totals;
}

PurchaseChoice ChooseBest(std::span<const std::int32_t> totals) {
    PurchaseChoice choice;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        if (totals[i] > choice.BestTotal) {
            choice.BestTotal = totals[i];
            choice.ChosenRow = static_cast<std::int32_t>(i + 1);
        }
    }
    return choice;
}

PurchaseChoice OptimalPurchase(std::span<const DemandRow> rows,
                               std::span<const std::int32_t> queryVolumes,
                               const NewspaperRow& paper) {
    return ChooseBest(WeightedTotals(rows, queryVolumes, paper));
}

}  // namespace kiosk
