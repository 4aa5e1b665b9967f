/*
 * Each table row's volume serves in turn as candidate i, and each query volume as the demand of
 * scenario j. WeightedTotals fills element i * n + j for every pair, then rounds the elements
 * through RoundElement, multiplies them by scenario j's days and sums them per candidate.
 * OptimalPurchase picks the first greatest positive total. Rounding starts only after the fill, so
 * the first failing element in row order decides which error is thrown.
 */
#pragma once

// The purchase optimisation done the plain way: the whole matrix of doubles first, then the
// rounded, weighted totals and the choice, one element at a time. Tests compare the library
// against it and the benchmark measures against it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

#include "optimisation/optimal_purchase.h"

namespace kiosk::literal {

// Rounding precedes the range checks: 2147483646.5 becomes 2147483646 and passes, while
// 2147483647.5 becomes 2147483648 and fails.
inline std::int32_t RoundElement(double element) {
    const double rounded = std::nearbyint(element);  // ties to even in the default mode
    // Negated so that NaN, which fails both comparisons, is caught too. This test must stay ahead
    // of the narrower one: 1e19 is an invalid operation, 3e9 a range error.
    if (!(rounded >= -0x1p63 && rounded < 0x1p63)) {
        throw InvalidFloatingPointOperation();
    }
    if (rounded < -2147483648.0 || rounded > 2147483647.0) {
        throw RangeCheckError();
    }
    return static_cast<std::int32_t>(rounded);
}

// `matrix` is the storage for the n x n elements; a benchmark may pass one already allocated to
// time the arithmetic alone.
inline std::vector<std::int32_t> WeightedTotals(std::span<const DemandRow> rows,
                                                std::span<const std::int32_t> queryVolumes,
                                                const NewspaperRow& paper,
                                                std::vector<double>& matrix) {
    // Later loops index queryVolumes up to n without a check.
    if (queryVolumes.size() != rows.size()) {
        throw std::invalid_argument("one query volume per table row");
    }
    const std::size_t n = rows.size();
    try {
        matrix.resize(n * n);
    } catch (const std::bad_alloc&) {
        throw SafeArrayCreateError();
    }

    const long double prod = paper.Chena_prod, zak = paper.Chena_zak, vozv = paper.Chena_vozv;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t a = rows[i].Obiom;
        for (std::size_t j = 0; j < n; ++j) {
            const std::int32_t b = queryVolumes[j];
            long double element;
            if (b < a) {
                // Unsigned subtraction wraps where the signed form would be undefined.
                const auto returned = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                                                static_cast<std::uint32_t>(b));
                // With prices 4, 2.5 and 0.5, a = 2 and b = 1 give 4 + 0.5 - 5 = -0.5.
                element = ((prod * static_cast<long double>(b)) +
                           (vozv * static_cast<long double>(returned))) -
                          (zak * static_cast<long double>(a));
            } else {
                element = zak * static_cast<long double>(a);
            }
            matrix[i * n + j] = static_cast<double>(element);
        }
    }

    std::vector<std::int32_t> totals(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t total = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // Days belong to scenario j, not to candidate i.
            const std::int32_t days = paper.Id == 1 ? rows[j].Chisl_pravda : rows[j].Chisl_spid;
            // The element is rounded even when days is 0, so it can still throw. Products and sums
            // wrap modulo 2^32.
            total += static_cast<std::uint32_t>(RoundElement(matrix[i * n + j])) *
                     static_cast<std::uint32_t>(days);
        }
        totals[i] = static_cast<std::int32_t>(total);
    }
    return totals;
}

inline PurchaseChoice OptimalPurchase(std::span<const DemandRow> rows,
                                      std::span<const std::int32_t> queryVolumes,
                                      const NewspaperRow& paper, std::vector<double>& matrix) {
    const std::vector<std::int32_t> totals = WeightedTotals(rows, queryVolumes, paper, matrix);
    PurchaseChoice choice;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // Strict comparison keeps the earlier row on a tie.
        if (totals[i] > choice.BestTotal) {
            choice.BestTotal = totals[i];
            choice.ChosenRow = static_cast<std::int32_t>(i + 1);
        }
    }
    return choice;
}

inline PurchaseChoice OptimalPurchase(std::span<const DemandRow> rows,
                                      std::span<const std::int32_t> queryVolumes,
                                      const NewspaperRow& paper) {
    std::vector<double> matrix;
    return OptimalPurchase(rows, queryVolumes, paper, matrix);
}

}  // namespace kiosk::literal
