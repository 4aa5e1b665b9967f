#pragma once

#include <optional>
#include <string>

#include "data/connect_database.h"

namespace kiosk {
class Connection;
}

namespace kiosk::journal {

// Connects as kiosk does: the first line of `put`, or of Put.txt in the current folder. Opens
// no data set. False after showMessage(kDatabaseNotFound) when the file or the connection
// fails, and without a word when `wait` gave up.
bool ConnectJournal(Connection& connection, const std::optional<std::string>& put,
                    const ShowMessageFn& showMessage, const ShowCauseFn& showCause,
                    const WaitFn& wait = {});

}  // namespace kiosk::journal
