#pragma once

// The kiosks of one run: where each one's database is, and the label it is reported under.

#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "report/options.h"

namespace kiosk::report {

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

// The kiosks in the order given, kiosk lists read in place. Labels: the list's; a --put file's
// path as given; "connection N" for the N-th --connect. A single kiosk not from a list gets
// none. Labels must differ. Throws KioskListError.
std::vector<Kiosk> ResolveKiosks(const std::vector<KioskSource>& sources);

// The kiosks of one list: "label<TAB>path" lines, a path relative to folder; '#' at a line's
// start or after a blank starts a comment; blank lines and a leading byte-order mark are
// skipped. A line too long or a label that is not UTF-8 throws KioskListError naming the line.
std::vector<Kiosk> ParseKioskList(std::streambuf& in, const std::string& folder,
                                  const std::string& listName);

}  // namespace kiosk::report
