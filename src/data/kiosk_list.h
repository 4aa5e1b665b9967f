#pragma once

// Kiosk lists: the kiosks of one run, each with the label it is reported under and where its
// database is. kiosk-report and kiosk-journal read the same lists.

#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk {

struct Kiosk {
    enum class Source { PutTxt, PutFile, ConnectionString };
    std::optional<std::string> label;  // empty: a run of one kiosk, printed without one
    Source source = Source::PutTxt;
    std::string value;  // the file, or the connection string (never printed)
    // The PostgreSQL schema its reads name in each transaction, so that a pooler that hands
    // each transaction to another server session cannot mix kiosks up; empty: none.
    std::string schema;
};

// A kiosk's schema as a list may give it: letters, digits and underscores, not starting with a
// digit, at most 63 bytes (PostgreSQL's longest name). It stands in statements unquoted.
bool IsPlainSchemaName(std::string_view name);

// A kiosk list that cannot be used: what() names the file and, where it applies, the line.
class KioskListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The kiosks of one list: "label<TAB>path" lines, a path relative to folder, optionally a tab
// and the kiosk's schema; '#' at a line's start or after a blank starts a comment; blank lines
// and a leading byte-order mark are skipped. A line too long, a label that is not UTF-8 or a
// schema that is not a plain name throws KioskListError naming the line.
std::vector<Kiosk> ParseKioskList(std::streambuf& in, const std::string& folder,
                                  const std::string& listName);

// The kiosks of the list file at path, or of standard input for "-"; paths are relative to
// the list's folder. Only a regular file is read. Throws KioskListError.
std::vector<Kiosk> ReadKioskList(const std::string& path);

}  // namespace kiosk
