#pragma once

#include <memory>
#include <string>

namespace kiosk {

// The database connection component. The connection string may hold a password: it is
// never logged, shown, or read back from the driver, and this class has no getter for it.
class Connection {
  public:
    explicit Connection(std::string name);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();  // closes the connection

    const std::string& Name() const noexcept;

    // The OLE DB provider the form names; only the provider for ODBC ("MSDASQL", "MSDASQL.1")
    // can connect. Connecting never shows a login prompt.
    const std::string& Provider() const noexcept;
    void SetProvider(std::string provider);

    // UTF-8; either an ODBC connection string or the ADO form older "Put.txt" files hold.
    // Assigning the value already held does nothing.
    void SetConnectionString(std::string connectionString);

    bool Connected() const noexcept;
    // true connects without any prompt (throws DatabaseError on failure); false disconnects.
    void SetConnected(bool connected);

  private:
    friend class DataSet;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kiosk
