#pragma once

namespace kiosk {

// How long the data layer waits on a database, in whole seconds (each at least 1). A server
// that accepts a connection and never answers must not hold the program forever.
struct TimeOuts {
    int loginSeconds = 15;    // connecting
    int commandSeconds = 30;  // each statement, including a wait for another writer's lock
};

// The longest --timeout the programs take: longer waits are a typo, and the engines' own
// limits overflow on them.
inline constexpr int kMaxTimeOutSeconds = 24 * 60 * 60;

// SQLite's busy time-out: one slice of a wait for another connection's lock, which the
// statement path repeats up to the command time-out.
inline constexpr int kLockSliceMilliseconds = 100;

}  // namespace kiosk
