#pragma once

// Reading and changing one key of an ODBC connection string ("A=1;B=2"), as tests aim a
// server's string at a database of their own or at a wrong port. Keys match in any letter case.

#include <string>

namespace kiosk::testing {

// The value of key; empty when the string has none.
std::string ValueOf(const std::string& connection, const std::string& key);

// The string with key's value replaced, or the pair added at the end.
std::string WithKey(const std::string& connection, const std::string& key,
                    const std::string& value);

}  // namespace kiosk::testing
