#pragma once

// A day's row as the owner types it, checked by the rule of values/day_line.h, with each
// problem in the owner's words: the texts shown at the cell.

#include <QString>
#include <cstdint>
#include <optional>

#include "demand/day_profile.h"

namespace kiosk::journal {

// A count as typed: empty (nothing stored), a whole number >= 0, or the reason it is not.
struct Count {
    std::optional<std::int32_t> value;
    QString error;
};
Count ReadCount(const QString& text);

// The row's three cells as typed; `returnedTyped` when the owner typed the returned cell last,
// so that sold follows from it rather than the other way round.
struct TypedRow {
    QString delivered, sold, returned;
    bool returnedTyped = false;
    QString soldOutAt = QString();  // "Распродано в": HH:MM, or nothing
    // The copies left of an issue on sale that came before the day.
    std::optional<std::int64_t> issueLeft = std::nullopt;
    // The day ends that issue: its returns are written on it (values/day_line.h).
    bool issueEnds = false;
};

// The row as understood: the values to store, the texts to show and each cell's reason.
struct CheckedRow {
    std::optional<std::int32_t> delivered, sold;
    std::optional<demand::Clock> soldOutAt;
    QString soldText, returnedText;
    QString deliveredError, soldError, returnedError, soldOutAtError;
    // The copies of the issue on sale left after the day's sales (values/day_line.h).
    std::optional<std::int64_t> issueLeft;
    bool Valid() const {
        return deliveredError.isEmpty() && soldError.isEmpty() && returnedError.isEmpty() &&
               soldOutAtError.isEmpty();
    }
};
// A sell-out's time is checked against the kiosk's opening hours, `hours`.
CheckedRow CheckRow(const TypedRow& row, const demand::DayProfile& hours = demand::DayProfile());

}  // namespace kiosk::journal
