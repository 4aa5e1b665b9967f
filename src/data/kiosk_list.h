#pragma once

// Kiosk lists: the kiosks of one run, each with the label it is reported under and where its
// database is. kiosk-report and kiosk-journal read the same lists.

#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace kiosk {

struct Kiosk {
    enum class Source { PutTxt, PutFile, ConnectionString };
    std::optional<std::string> label;  // empty: a run of one kiosk, printed without one
    Source source = Source::PutTxt;
    std::string value;  // the file, or the connection string (never printed)
};

// A kiosk list that cannot be used: what() names the file and, where it applies, the line.
class KioskListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The kiosks of one list: "label<TAB>path" lines, a path relative to folder; '#' at a line's
// start or after a blank starts a comment; blank lines and a leading byte-order mark are
// skipped. A line too long or a label that is not UTF-8 throws KioskListError naming the line.
std::vector<Kiosk> ParseKioskList(std::streambuf& in, const std::string& folder,
                                  const std::string& listName);

// The kiosks of the list file at path, or of standard input for "-"; paths are relative to
// the list's folder. Only a regular file is read. Throws KioskListError.
std::vector<Kiosk> ReadKioskList(const std::string& path);

}  // namespace kiosk
