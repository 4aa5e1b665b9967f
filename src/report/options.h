#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kiosk::report {

enum class Format { Text, Csv, Json };

struct Options {
    enum class Source { PutTxt, PutFile, ConnectionString };
    Source source = Source::PutTxt;
    std::string putFile;           // Source::PutFile
    std::string connectionString;  // Source::ConnectionString; never printed
    std::optional<std::int32_t> paperId;
    bool details = false;
    Format format = Format::Text;
    std::string chartFile;  // empty: no chart
    // Prices for this run in place of tab2's, in ten-thousandths.
    std::optional<std::int64_t> salePrice, purchasePrice, returnPrice;
    bool help = false;
    bool version = false;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError with a message fit for the user.
Options ParseOptions(int argc, const char* const* argv);

// The help in English; translations are looked up under the context "Usage".
extern const char* const kUsage;
// The --version text.
extern const char* const kVersion;

}  // namespace kiosk::report
