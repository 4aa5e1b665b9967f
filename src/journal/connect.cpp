#include "journal/connect.h"

#include "data/main_window_data.h"
#include "journal/translate.h"

namespace kiosk::journal {

bool ConnectJournal(MainWindowData& data, const std::optional<std::string>& put,
                    const ShowMessageFn& showMessage, const ShowCauseFn& showCause,
                    const WaitFn& wait) {
    // The journal never reads Tab1: nothing is opened until a window or command asks.
    const OpenFn openNothing = [](MainWindowData&) {};
    // The message in the interface's language.
    const ShowMessageFn show = [&showMessage](const std::string& text) {
        showMessage(text == kDatabaseNotFound
                        ? Tr("Connect", kDatabaseNotFound.data()).toStdString()
                        : text);
    };
    if (put)
        return ConnectDatabaseFromFile(data, show, *put, showCause, wait, openNothing);
    return ConnectDatabase(data, show, showCause, wait, openNothing);
}

}  // namespace kiosk::journal
