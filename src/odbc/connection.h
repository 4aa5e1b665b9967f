#pragma once

#include <memory>
#include <string>

#include "odbc/time_outs.h"

namespace kiosk {

namespace odbc {
class DatabaseConnection;
}

// One connecting, made to wait elsewhere: a server that never answers holds it up to the login
// time-out, and the window that waits must stay responsive meanwhile. It owns copies of all it
// needs, so it may run on another thread and outlive the component that began it.
class ConnectAttempt {
  public:
    ~ConnectAttempt();
    ConnectAttempt(const ConnectAttempt&) = delete;
    ConnectAttempt& operator=(const ConnectAttempt&) = delete;

    // Connects, blocking; on any thread, once. A failure is kept for Connection::Finish.
    void Run() noexcept;

  private:
    friend class Connection;
    struct Impl;
    explicit ConnectAttempt(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The database connection component. The connection string may hold a password: it is
// never logged, shown, or read back from the driver, this class has no getter for it, and
// every copy it makes is zeroed before it is freed.
class Connection {
  public:
    // provider: the OLE DB provider the form names (see SetProvider).
    explicit Connection(std::string name, std::string provider = "MSDASQL.1");
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();  // closes the connection

    const std::string& Name() const noexcept;

    // Only the provider for ODBC (IsOdbcProvider) can connect. Connecting never shows a login
    // prompt.
    const std::string& Provider() const noexcept;
    void SetProvider(std::string provider);

    // UTF-8; either an ODBC connection string or the ADO form older "Put.txt" files hold.
    // Assigning the value already held does nothing.
    void SetConnectionString(std::string connectionString);

    // How long connecting and each statement may wait; takes effect at the next connecting.
    const TimeOuts& GetTimeOuts() const noexcept;
    void SetTimeOuts(const TimeOuts& timeOuts);

    // Takes the provider, connection string, time-outs and schema of `other`, for a connection of a
    // worker's own to the same database; only while this one is closed (DataSetError).
    void CopySettingsFrom(const Connection& other);

    // The schema each read transaction names on PostgreSQL, for a kiosk whose list says it
    // (a plain name; empty: none); takes effect at the next connecting, which fails on another
    // engine.
    const std::string& Schema() const noexcept;
    void SetSchema(std::string schema);

    bool Connected() const noexcept;
    // true connects without any prompt (throws DatabaseError on failure, and for a connection
    // string that holds a NUL character, which cannot name a data source); false disconnects.
    void SetConnected(bool connected);

    // SetConnected(true) in three steps, for a caller that waits for Run elsewhere: Begin takes
    // what connecting needs, Finish takes the opened connection (or throws what Run met).
    std::shared_ptr<ConnectAttempt> BeginConnect() const;
    void FinishConnect(ConnectAttempt& attempt);

    // The open ODBC connection, for the data layer's data sets; throws DataSetError when the
    // connection is closed.
    const odbc::DatabaseConnection& OdbcConnection() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kiosk
