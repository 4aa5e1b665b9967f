#pragma once

#include <string>
#include <string_view>

namespace kiosk::testing {

// The text as a Russian spreadsheet program on Windows saves it, in Windows-1251; throws
// std::runtime_error for a character the code set lacks.
std::string ToCp1251(std::string_view utf8);

}  // namespace kiosk::testing
