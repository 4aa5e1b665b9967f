/*
 * Holds the settings of one ODBC connection and opens or closes it on request. Provider and
 * connection string are set first and can change only while it is closed; connecting then checks
 * both, creates the environment if there is none, translates the string and connects. Data sets
 * borrow the open connection by reference, so disconnecting ends its use.
 */
#include "data/connection.h"

#include <optional>

#include "data/connection_string.h"
#include "data/errors.h"
#include "data/internal/odbc.h"
#include "data/secret.h"

namespace kiosk {

struct Connection::Impl {
    std::string name;
    std::string provider;
    std::string connectionString;
    // Declared ahead of the connection, so it is destroyed after it: ODBC frees an environment
    // only once its connections are gone.
    std::optional<odbc::Environment> environment;
    std::optional<odbc::DatabaseConnection> connection;  // engaged while connected

    ~Impl() { secret::Wipe(connectionString); }
};

Connection::Connection(std::string name, std::string provider) : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(name);
    impl_->provider = std::move(provider);
}

Connection::~Connection() = default;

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
    const secret::WipeOnExit wipe(connectionString);  // what is left of it after the swap
    // Compared before the open check, so repeating the held string is accepted while connected.
    if (connectionString == impl_->connectionString)
        return;
    if (Connected())
        throw DataSetError(impl_->name, "Operation not allowed on an open connection");
    // A swap leaves the old string in the parameter, where the guard above wipes it.
    impl_->connectionString.swap(connectionString);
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
    if (!IsOdbcProvider(impl_->provider))
        throw DatabaseError("Provider not supported: " + impl_->provider);
    // Drivers take the string up to its first NUL: the rest would be dropped unseen, and the
    // part before it could name another database than the line does.
    if (impl_->connectionString.find('\0') != std::string::npos)
        throw DatabaseError("The connection string holds a NUL character");
    // Made on the first connect and kept through disconnects.
    if (!impl_->environment)
        impl_->environment = odbc::Environment::Create();
    std::string odbcString = ToOdbcConnectionString(impl_->connectionString);
    const secret::WipeOnExit wipe(odbcString);
    // If this throws, connection stays empty and Connected() false.
    impl_->connection = odbc::DatabaseConnection::Connect(*impl_->environment, odbcString);
}

const odbc::DatabaseConnection& Connection::OdbcConnection() const {
    if (!impl_->connection)
        throw DataSetError(impl_->name, "Connection is closed");
    return *impl_->connection;
}

}  // namespace kiosk
