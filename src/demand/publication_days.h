#pragma once

// The weekdays a newspaper comes out on. The owner may set them; otherwise the sales log's
// recent deliveries tell.

#include <cstdint>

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

}  // namespace kiosk::demand
