#pragma once

// Why the database was not found, in the interface's language: the data layer's line, its
// words translated and its values (paths, the driver's own message) kept as they are.

#include <QString>
#include <string>

namespace kiosk::journal {

QString CauseText(const std::string& cause);

}  // namespace kiosk::journal
