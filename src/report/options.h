#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "odbc/time_outs.h"
#include <vector>

#include "chain/shard.h"
#include "command_line/command_line.h"
#include "demand/recency.h"
#include "output/format.h"

namespace kiosk::report {

using output::Format;

// The longest --timeout: a day.
inline constexpr int kMaxTimeoutSeconds = kMaxTimeOutSeconds;
// The decimal places --sale, --purchase and --return take: those the exact decimals keep.
inline constexpr int kPricePlaces = 4;

// Where one or more kiosks' databases are, in the order given on the command line.
struct KioskSource {
    enum class Kind { PutFile, ConnectionString, KioskList };
    Kind kind = Kind::PutFile;
    std::string value;  // the file, the connection string (never printed) or the list file
};

struct Options {
    std::vector<KioskSource> sources;  // empty: Put.txt in the current directory
    unsigned jobs = 0;                 // kiosks computed at once; 0: one per core
    std::optional<chain::Shard> shard;  // only this share of the kiosks
    bool check = false;                // describe the data sets instead of computing
    std::optional<std::int32_t> paperId;
    bool details = false;
    Format format = Format::Text;
    std::string chartFile;              // empty: no chart
    std::string chartDir;               // one chart per newspaper in this folder; empty: none
    std::optional<int> timeoutSeconds;  // connecting and each statement; empty: the defaults
    // Prices for this run in place of tab2's, in ten-thousandths.
    std::optional<std::int64_t> salePrice, purchasePrice, returnPrice;
    // Orders from the daily sales log instead of Tab1.
    bool sales = false;
    std::string salesTable;               // a plain table name; empty: Prodazhi
    bool byWeekday = false;               // with sales: an order per weekday as well
    std::optional<std::string> date;      // with sales: each newspaper's order for this date alone
    // With sales: how recent days weigh, as --half-life set it; empty: chosen from the log.
    std::optional<demand::Recency> recency;
    bool help = false;
    bool version = false;
};

using command_line::UsageError;

// Throws UsageError; its Text() is in the user's language, any password masked.
Options ParseOptions(int argc, const char* const* argv);

// The help in English; translations are looked up under the context "Usage".
extern const char* const kUsage;
// The --version text.
extern const char* const kVersion;

}  // namespace kiosk::report
