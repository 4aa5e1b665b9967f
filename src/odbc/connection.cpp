/*
 * Opens a connection in three steps that can run apart: BeginConnect copies the settings into a
 * ConnectAttempt, Run connects from that copy alone and keeps any exception, and FinishConnect
 * rethrows it or moves the result into the Connection. SetConnected(true) runs them in a row.
 * Being connected means that the optional connection holds a value; while it does, a different
 * provider or connection string is refused.
 */
#include "odbc/connection.h"

#include <exception>
#include <optional>

#include "odbc/connection_string.h"
#include "odbc/driver_time_outs.h"
#include "odbc/errors.h"
#include "odbc/internal/odbc.h"
#include "text/secret.h"

namespace kiosk {

struct Connection::Impl {
    std::string name;
    std::string provider;
    std::string connectionString;
    TimeOuts timeOuts;
    std::string schema;
    // Declared before the connection so that it is destroyed after it: ODBC does not free an
    // environment that still has a connection.
    std::optional<odbc::Environment> environment;
    std::optional<odbc::DatabaseConnection> connection;  // engaged while connected

    // A destructor's body runs before the members are destroyed, so the string is wiped while its
    // buffer still exists.
    ~Impl() { secret::Wipe(connectionString); }
};

struct ConnectAttempt::Impl {
    std::string provider;
    std::string connectionString;
    TimeOuts timeOuts;
    std::string schema;
    std::optional<odbc::Environment> environment;
    std::optional<odbc::DatabaseConnection> connection;  // declared after its environment
    // Carries a failure from Run, which may not throw, to FinishConnect and its caller.
    std::exception_ptr error;

    ~Impl() { secret::Wipe(connectionString); }

    void Connect() {
        if (!IsOdbcProvider(provider))
            throw DatabaseError("Provider not supported: " + provider);
        // Drivers take the string up to its first NUL: the rest would be dropped unseen, and
        // the part before it could name another database than the line does.
        if (connectionString.find('\0') != std::string::npos)
            throw DatabaseError("The connection string holds a NUL character");
        environment = odbc::Environment::Create();
        // Holds whatever secrets connectionString does, so it is wiped on return and on a throw
        // alike. The Add calls below edit it in place and therefore come before Connect reads it.
        std::string odbcString = ToOdbcConnectionString(connectionString);
        const secret::WipeOnExit wipe(odbcString);
        const std::vector<std::string> once = AddDriverTimeOuts(odbcString, timeOuts);
        AddBlockFetch(odbcString);
        AddDurableWrites(odbcString);
        connection = odbc::DatabaseConnection::Connect(*environment, odbcString, timeOuts);
        connection->SetSchema(schema);
        // Statements AddDriverTimeOuts handed back, run on the new connection. If one throws,
        // connection is already engaged, but FinishConnect looks at error first and does not take
        // it over.
        for (const std::string& sql : once)
            connection->Execute(sql);
    }
};

ConnectAttempt::ConnectAttempt(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ConnectAttempt::~ConnectAttempt() = default;

void ConnectAttempt::Run() noexcept {
    try {
        impl_->Connect();
    } catch (...) {
        impl_->error = std::current_exception();
    }
}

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

// Equality is tested first, so setting the provider already held is accepted even on an open
// connection.
void Connection::SetProvider(std::string provider) {
    if (provider == impl_->provider)
        return;
    if (Connected())
        throw DataSetError(impl_->name, "Operation not allowed on an open connection");
    impl_->provider = std::move(provider);
}

void Connection::SetConnectionString(std::string connectionString) {
    const secret::WipeOnExit wipe(connectionString);  // what is left of it after the swap
    if (connectionString == impl_->connectionString)
        return;
    if (Connected())
        throw DataSetError(impl_->name, "Operation not allowed on an open connection");
    // After the swap the parameter holds the old string, and wipe clears that on return; a plain
    // assignment could free the old buffer with its text still in it.
    impl_->connectionString.swap(connectionString);
}

const TimeOuts& Connection::GetTimeOuts() const noexcept {
    return impl_->timeOuts;
}

// Accepted while connected as well. BeginConnect copies the values, so an attempt already begun
// keeps the earlier ones.
void Connection::SetTimeOuts(const TimeOuts& timeOuts) {
    impl_->timeOuts = timeOuts;
}

// Copying from itself has to return early, because the wipe below would destroy the string before
// it is read. The name is not copied.
void Connection::CopySettingsFrom(const Connection& other) {
    if (&other == this)
        return;
    if (Connected())
        throw DataSetError(impl_->name, "Operation not allowed on an open connection");
    impl_->provider = other.impl_->provider;
    secret::Wipe(impl_->connectionString);
    impl_->connectionString = other.impl_->connectionString;
    impl_->timeOuts = other.impl_->timeOuts;
    impl_->schema = other.impl_->schema;
}

const std::string& Connection::Schema() const noexcept {
    return impl_->schema;
}

void Connection::SetSchema(std::string schema) {
    impl_->schema = std::move(schema);
}

bool Connection::Connected() const noexcept {
    return impl_->connection.has_value();
}

void Connection::SetConnected(bool connected) {
    if (connected == Connected())
        return;
    if (!connected) {
        // Only the connection goes; the environment stays until FinishConnect replaces it or this
        // object is destroyed.
        impl_->connection.reset();
        return;
    }
    const std::shared_ptr<ConnectAttempt> attempt = BeginConnect();
    attempt->Run();
    FinishConnect(*attempt);
}

// Changes nothing in this object, and settings changed afterwards do not reach the attempt.
std::shared_ptr<ConnectAttempt> Connection::BeginConnect() const {
    auto impl = std::make_unique<ConnectAttempt::Impl>();
    impl->provider = impl_->provider;
    impl->connectionString = impl_->connectionString;
    impl->timeOuts = impl_->timeOuts;
    impl->schema = impl_->schema;
    return std::shared_ptr<ConnectAttempt>(new ConnectAttempt(std::move(impl)));
}

void Connection::FinishConnect(ConnectAttempt& attempt) {
    ConnectAttempt::Impl& done = *attempt.impl_;
    if (done.error)
        std::rethrow_exception(done.error);
    // Reached when Run has not finished connecting, or when an earlier FinishConnect already took
    // the connection.
    if (!done.connection)
        throw DatabaseError("Connecting has not ended");
    // The old connection is closed before the next line replaces the environment it was made from.
    impl_->connection.reset();
    impl_->environment = std::move(done.environment);
    impl_->connection = std::move(done.connection);
    // A moved-from optional still counts as engaged; emptying it makes a second FinishConnect on
    // this attempt throw above.
    done.connection.reset();
}

// The reference holds only until the connection is closed or replaced by FinishConnect.
const odbc::DatabaseConnection& Connection::OdbcConnection() const {
    if (!impl_->connection)
        throw DataSetError(impl_->name, "Connection is closed");
    return *impl_->connection;
}

}  // namespace kiosk
