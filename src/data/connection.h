#pragma once

#include <memory>
#include <string>

namespace kiosk {

namespace odbc {
class DatabaseConnection;
}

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

    bool Connected() const noexcept;
    // true connects without any prompt (throws DatabaseError on failure, and for a connection
    // string that holds a NUL character, which cannot name a data source); false disconnects.
    void SetConnected(bool connected);

    // The open ODBC connection, for the data layer's data sets; throws DataSetError when the
    // connection is closed.
    const odbc::DatabaseConnection& OdbcConnection() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kiosk
