#pragma once

namespace kiosk {

// How long the data layer waits on a database, in whole seconds (each at least 1). A server
// that accepts a connection and never answers must not hold the program forever.
struct TimeOuts {
    int loginSeconds = 15;    // connecting
    int commandSeconds = 30;  // each statement, including a wait for another writer's lock
};

}  // namespace kiosk
