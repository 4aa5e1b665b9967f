/*
 * Parses a "K/N" share by cutting at the first slash and reading both sides strictly as whole
 * numbers; "1/2/3" fails because "2/3" is no number.
 */
#include "chain/shard.h"

#include <charconv>

namespace kiosk::chain {

namespace {

std::optional<std::size_t> WholeNumber(std::string_view text) {
    std::size_t value = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and a value too large for size_t are both refused here.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto index = WholeNumber(text.substr(0, slash));
    const auto count = WholeNumber(text.substr(slash + 1));
    // These bounds together also keep N at 1 or more, so a parsed shard never gives TakeShard a
    // step of 0.
    if (!index || !count || *index < 1 || *index > *count)
        return std::nullopt;
    return Shard{*index, *count};
}

}  // namespace kiosk::chain
