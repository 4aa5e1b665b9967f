#pragma once

// A copy of the kiosk's database taken while it is in use: consistent, as of one moment.

#include <stdexcept>
#include <string>

namespace kiosk {

class Connection;

// The engine keeps its database elsewhere: its own dump tool makes the copy.
class BackupNotSupported : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Copies an SQLite database (with VACUUM INTO, which readers and writers may go on around) to
// `file`, made under a temporary name beside it and renamed over it once complete; connects
// first when needed. Another engine: BackupNotSupported. Errors of the database come as
// DatabaseError; a file that cannot be made, std::runtime_error.
void BackUpDatabase(Connection& connection, const std::string& file);

}  // namespace kiosk
