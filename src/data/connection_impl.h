#pragma once

// Connection internals shared with the data sets. Internal to the data layer.

#include <optional>
#include <string>

#include "data/connection.h"
#include "data/odbc.h"

namespace kiosk {

struct Connection::Impl {
    std::string name;
    std::string provider = "MSDASQL.1";
    std::string connectionString;
    std::optional<odbc::Environment> environment;
    std::optional<odbc::DatabaseConnection> connection;  // engaged while connected
};

}  // namespace kiosk
