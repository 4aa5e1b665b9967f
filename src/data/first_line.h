#pragma once

// The first line of the configuration file. No ODBC here.

#include <string>
#include <string_view>

namespace kiosk::config {

// Collects the first line from chunks of a file. The line ends at LF (so also at CR LF),
// at Ctrl-Z or at the end of the file; a CR is never part of it (before LF it belongs to the
// line end, elsewhere it is dropped). No trimming, no length limit.
class FirstLineScanner {
  public:
    // Returns true once the line has ended; later chunks are ignored.
    bool Feed(std::string_view chunk);
    bool Done() const noexcept { return done_; }
    const std::string& Line() const noexcept { return line_; }

  private:
    std::string line_;
    bool done_ = false;
};

// The first line of the regular file at path, as raw bytes. Throws ConfigFileError when the
// file is missing, is not a regular file (a directory, FIFO or device) or cannot be read.
std::string ReadFirstLineBytes(const std::string& path);

}  // namespace kiosk::config
