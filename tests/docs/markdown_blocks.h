#pragma once

// Reads the SQL blocks out of a Markdown guide, so that a test runs exactly what a reader copies.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk::testing {

// The fenced blocks whose info string carries key=NAME (for instance "sql recipe=sqlite-basic"),
// by NAME. A NAME given twice is an error of the guide: it fails the test and keeps the first.
std::map<std::string, std::string> FencedBlocksByAttribute(std::string_view markdown,
                                                           std::string_view key);

// The statements of a script, split at the semicolons that end them; semicolons inside quotes,
// "--" comments and $$-quoted bodies stay where they are. Statements keep no trailing ';'.
std::vector<std::string> SplitStatements(std::string_view script);

}  // namespace kiosk::testing
