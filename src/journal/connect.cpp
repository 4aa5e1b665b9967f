#include "journal/connect.h"

#include "odbc/connection.h"
#include "journal/translate.h"

namespace kiosk::journal {

bool ConnectJournal(Connection& connection, const std::optional<std::string>& put,
                    const ShowMessageFn& showMessage, const ShowCauseFn& showCause,
                    const WaitFn& wait) {
    // The message in the interface's language.
    const ShowMessageFn show = [&showMessage](const std::string& text) {
        showMessage(text == kDatabaseNotFound
                        ? Tr("Connect", kDatabaseNotFound.data()).toStdString()
                        : text);
    };
    // The journal never reads Tab1: nothing is opened until a window or command asks.
    return ConnectFromFile(connection, show, put ? *put : ConfigFilePath(), showCause, wait);
}

}  // namespace kiosk::journal
