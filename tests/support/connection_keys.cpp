/*
 * Walks a connection string piece by piece, split at ';', to look one key up or to rebuild the
 * string with that key set; both compare names through one helper that ignores letter case.
 */
#include "support/connection_keys.h"

#include <strings.h>

#include <sstream>

namespace kiosk::testing {

namespace {

bool SameKey(const std::string& pair, const std::string& key) {
    const std::string name = pair.substr(0, pair.find('='));
    return strcasecmp(name.c_str(), key.c_str()) == 0;
}

}  // namespace

std::string ValueOf(const std::string& connection, const std::string& key) {
    std::istringstream pairs(connection);
    std::string pair;
    while (std::getline(pairs, pair, ';')) {
        const auto equals = pair.find('=');
        // The first match wins, and the value starts after the first '=', so "A=b=c" gives "b=c"
        // for A.
        if (equals != std::string::npos && SameKey(pair, key))
            return pair.substr(equals + 1);
    }
    return {};
}

std::string WithKey(const std::string& connection, const std::string& key,
                    const std::string& value) {
    std::string out;
    bool replaced = false;
    std::istringstream pairs(connection);
    std::string pair;
    // With "A=1;;b=2", key B and value 3 the result is "A=1;B=3": the empty piece is dropped and
    // the key takes the caller's spelling.
    while (std::getline(pairs, pair, ';')) {
        if (pair.empty())
            continue;
        if (SameKey(pair, key)) {
            pair = key + "=" + value;
            replaced = true;
        }
        out += (out.empty() ? "" : ";") + pair;
    }
    if (!replaced)
        out += (out.empty() ? "" : ";") + key + "=" + value;
    return out;
}

}  // namespace kiosk::testing
