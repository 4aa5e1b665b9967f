#pragma once

// The first line of the configuration file. No ODBC here.
// The line is the connection string: every buffer that held it is zeroed before it is freed.

#include <string>
#include <string_view>
#include <utility>

namespace kiosk::config {

// Collects the first line from chunks of a file. The line ends at LF (so also at CR LF),
// at Ctrl-Z or at the end of the file; a CR is never part of it (before LF it belongs to the
// line end, elsewhere it is dropped). No trimming, no length limit.
class FirstLineScanner {
  public:
    FirstLineScanner() = default;
    FirstLineScanner(const FirstLineScanner&) = delete;
    FirstLineScanner& operator=(const FirstLineScanner&) = delete;
    ~FirstLineScanner();

    // Returns true once the line has ended; later chunks are ignored.
    bool Feed(std::string_view chunk);
    bool Done() const noexcept { return done_; }
    const std::string& Line() const noexcept { return line_; }
    std::string TakeLine() noexcept { return std::move(line_); }

  private:
    std::string line_;
    bool done_ = false;
};

// The first line of the regular file at path, as raw bytes. Throws ConfigFileError when the
// file is missing, is not a regular file (a directory, FIFO or device) or cannot be read.
std::string ReadFirstLineBytes(const std::string& path);

}  // namespace kiosk::config

namespace kiosk {

// The first line of the file by the configuration file's rules, converted from the locale's
// 8-bit code set to UTF-8. Throws ConfigFileError when the file is missing, not a regular
// file, or cannot be read.
std::string ReadFirstLine(const std::string& path);

}  // namespace kiosk
