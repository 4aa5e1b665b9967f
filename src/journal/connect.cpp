#include "journal/connect.h"

#include "data/main_window_data.h"

namespace kiosk::journal {

bool ConnectJournal(MainWindowData& data, const std::optional<std::string>& put,
                    const ShowMessageFn& showMessage, const ShowCauseFn& showCause) {
    // The journal never reads Tab1: nothing is opened until a window or command asks.
    const OpenFn openNothing = [](MainWindowData&) {};
    if (put)
        return ConnectDatabaseFromFile(data, showMessage, *put, showCause, {}, openNothing);
    return ConnectDatabase(data, showMessage, showCause, {}, openNothing);
}

}  // namespace kiosk::journal
