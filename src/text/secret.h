#pragma once

// Strings that may hold a connection string, and so a password: every buffer that held one is
// zeroed before it goes back to the heap. No ODBC here.

#include <string>
#include <string_view>

namespace kiosk::secret {

// Zeroes the whole buffer (up to its capacity) and leaves the string empty.
void Wipe(std::string& s) noexcept;

// Appends without leaving a copy behind: when the buffer must grow, the old one is zeroed
// before it is freed.
void Append(std::string& s, std::string_view more);
void Append(std::string& s, char c);

// Zeroes the string when the scope ends, however it ends.
class WipeOnExit {
  public:
    explicit WipeOnExit(std::string& s) noexcept : s_(s) {}
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;
    ~WipeOnExit() { Wipe(s_); }

  private:
    std::string& s_;
};

}  // namespace kiosk::secret
