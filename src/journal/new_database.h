#pragma once

// A new kiosk database from nothing: an SQLite file with every table of the kiosk, empty, and
// the Put.txt line that names it.

#include <QString>
#include <stdexcept>
#include <string>

namespace kiosk::journal {

// There is a file of that name already: nothing was made.
class FileExists : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Makes the database at `file` (made absolute) under a temporary name beside it and links it
// into place only when complete, so that a failure leaves nothing and an existing file is never
// touched (FileExists). Returns the Put.txt line naming it.
std::string CreateNewDatabase(const std::string& file);

// The Put.txt line that opens the SQLite file at `path` (made absolute), never creating it.
std::string SqliteConnectionLine(const std::string& path);

// The Put.txt of the programs started from the desktop menu: kiosk/Put.txt in the user's
// configuration folder ($XDG_CONFIG_HOME, or ~/.config).
QString MenuPutFile();

// Writes `line` as the first line of the file at `path`, readable by the user alone (it may come
// to hold a password), replacing the file only once it is complete; makes the folder when
// missing. Throws std::runtime_error with the reason.
void WritePutFile(const QString& path, const std::string& line);

}  // namespace kiosk::journal
