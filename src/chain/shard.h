#pragma once

// One share of a kiosk list, so that tools outside the program (xargs, cron on several hosts)
// can split a chain across processes and machines with the one list.

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kiosk::chain {

// The K-th of N shares, 1 <= K <= N: the list's K-th item, then every N-th after it.
struct Shard {
    std::size_t index = 1;  // K
    std::size_t count = 1;  // N
};

// "K/N" as two whole numbers in decimal; empty for anything else or K outside 1..N.
std::optional<Shard> ParseShard(std::string_view text);

// The items of `items` that belong to `shard`, in their order.
template <typename Item>
std::vector<Item> TakeShard(std::vector<Item> items, const Shard& shard) {
    std::vector<Item> share;
    for (std::size_t i = shard.index - 1; i < items.size(); i += shard.count)
        share.push_back(std::move(items[i]));
    return share;
}

}  // namespace kiosk::chain
