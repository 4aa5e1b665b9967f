#pragma once

// The weekdays a newspaper comes out on. The owner may set them; otherwise the sales log's
// recent deliveries tell.

#include <array>
#include <cstdint>
#include <optional>

namespace kiosk::demand {

struct PublicationDays {
    // Bit (w - 1) for ISO weekday w (1 = Monday ... 7 = Sunday).
    std::uint8_t mask = kEveryDay;

    static constexpr std::uint8_t kEveryDay = 0x7f;

    constexpr bool Has(int isoWeekday) const noexcept {
        return isoWeekday >= 1 && isoWeekday <= 7 && (mask >> (isoWeekday - 1)) & 1u;
    }
    constexpr void Set(int isoWeekday, bool on) noexcept {
        const auto bit = static_cast<std::uint8_t>(1u << (isoWeekday - 1));
        mask = on ? static_cast<std::uint8_t>(mask | bit) : static_cast<std::uint8_t>(mask & ~bit);
    }
    friend constexpr bool operator==(PublicationDays, PublicationDays) = default;
};

// A weekday none of whose last this many occurrences had a delivery is taken as not published.
inline constexpr int kPublicationWeeks = 4;

// From each weekday's latest day with a delivery (Monday first; nothing: never), the weekdays
// with a delivery on at least one of their last kPublicationWeeks occurrences up to
// `logLatestDay`. A weekly, or a Sunday issue that stopped, shows this way; a Sunday missed once
// does not.
PublicationDays InferPublication(const std::array<std::optional<std::int64_t>, 7>& latestDelivery,
                                 std::int64_t logLatestDay);

}  // namespace kiosk::demand
