#include "data/connection.h"

#include <strings.h>

#include <algorithm>

#include "data/connect_database.h"
#include "data/connection_impl.h"
#include "data/errors.h"

namespace kiosk {

namespace {

bool IsOdbcProvider(const std::string& provider) {
    return strcasecmp(provider.c_str(), "MSDASQL") == 0 ||
           strncasecmp(provider.c_str(), "MSDASQL.", 8) == 0;
}

}  // namespace

Connection::Connection(std::string name) : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(name);
}

Connection::~Connection() {
    // Wipe the string: it may hold a password.
    std::fill(impl_->connectionString.begin(), impl_->connectionString.end(), '\0');
}

const std::string& Connection::Name() const noexcept {
    return impl_->name;
}

const std::string& Connection::Provider() const noexcept {
    return impl_->provider;
}

void Connection::SetProvider(std::string provider) {
    if (provider == impl_->provider)
        return;
    if (Connected())
        throw DataSetError(impl_->name, "Operation not allowed on an open connection");
    impl_->provider = std::move(provider);
}

void Connection::SetConnectionString(std::string connectionString) {
    if (connectionString == impl_->connectionString)
        return;
    if (Connected())
        throw DataSetError(impl_->name, "Operation not allowed on an open connection");
    std::fill(impl_->connectionString.begin(), impl_->connectionString.end(), '\0');
    impl_->connectionString = std::move(connectionString);
}

bool Connection::Connected() const noexcept {
    return impl_->connection.has_value();
}

void Connection::SetConnected(bool connected) {
    if (connected == Connected())
        return;
    if (!connected) {
        impl_->connection.reset();
        return;
    }
    if (!IsOdbcProvider(impl_->provider)) {
        throw DatabaseError("Provider not supported: " + impl_->provider);
    }
    if (!impl_->environment)
        impl_->environment = odbc::Environment::Create();
    std::string odbcString = ToOdbcConnectionString(impl_->connectionString);
    struct Wipe {
        std::string& s;
        ~Wipe() { std::fill(s.begin(), s.end(), '\0'); }
    } wipe{odbcString};
    impl_->connection = odbc::DatabaseConnection::Connect(*impl_->environment, odbcString);
}

}  // namespace kiosk
