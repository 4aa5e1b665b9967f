#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "optimisation/optimal_purchase.h"

namespace kiosk::bench {

struct Table {
    std::vector<DemandRow> rows;
    std::vector<std::int32_t> query;
    NewspaperRow paper{2, "Газета", 12.3, 8.7, 2.1};
};

// Every volume different: the most work for the optimisation, none for the literal algorithm.
inline Table DistinctVolumes(std::int32_t n, std::uint32_t seed = 20) {
    std::mt19937 rng(seed);
    std::vector<std::int32_t> volumes(static_cast<std::size_t>(n));
    std::iota(volumes.begin(), volumes.end(), 1);
    std::shuffle(volumes.begin(), volumes.end(), rng);
    std::uniform_int_distribution<std::int32_t> days(0, 30);
    Table t;
    for (std::int32_t i = 0; i < n; ++i) {
        t.rows.push_back({i + 1, volumes[static_cast<std::size_t>(i)], days(rng), days(rng)});
        t.query.push_back(t.rows.back().Obiom);
    }
    return t;
}

// A kiosk's usual history: a few hundred volumes seen over and over.
inline Table RepeatingVolumes(std::int32_t n, std::uint32_t seed = 21) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::int32_t> volume(0, 199), days(0, 30);
    Table t;
    for (std::int32_t i = 0; i < n; ++i) {
        t.rows.push_back({i + 1, volume(rng), days(rng), days(rng)});
        t.query.push_back(t.rows.back().Obiom);
    }
    return t;
}

}  // namespace kiosk::bench
