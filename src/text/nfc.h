#pragma once

// Unicode's canonical composition (NFC): a name typed with a decomposed Ё (Е and a combining
// diaeresis) and one typed with Ё compare alike once both are composed. Pure C++.

#include <string>
#include <string_view>

namespace kiosk::text {

// The UTF-8 text in NFC. Text that is not well-formed UTF-8 is returned as it is.
std::string Nfc(std::string_view utf8);

}  // namespace kiosk::text
