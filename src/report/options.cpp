#include "report/options.h"

#include <charconv>
#include <string_view>

namespace kiosk::report {

const char* const kUsage =
    "Usage: kiosk-report [options]\n"
    "Works out, for every newspaper, how many copies to buy, as kiosk does.\n"
    "\n"
    "Where the database is (by default the first line of Put.txt in the current directory):\n"
    "  --put FILE          read the connection string from the first line of FILE\n"
    "  --connect STRING    use STRING as the connection string (\"-\": the first line\n"
    "                      of standard input, which keeps a password out of ps)\n"
    "\n"
    "What to report:\n"
    "  --paper ID          only the newspaper(s) with this Id\n"
    "  --details           also every candidate volume and its weighted total\n"
    "  --format FORMAT     text (default), csv or json\n"
    "  --chart FILE        draw the weighted totals to FILE (.svg or .png)\n"
    "  --help              show this help\n"
    "  --version           show the version\n"
    "\n"
    "Exit codes: 0 all computed, 1 some newspaper failed, 2 usage error,\n"
    "3 database not found.\n";

// KIOSK_VERSION comes from the build, which keeps the release's version in one place.
const char* const kVersion = "kiosk-report " KIOSK_VERSION "\n";

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    const auto tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
    Options options;
    bool sourceGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc)
                throw UsageError("option " + std::string(arg) + " needs a value");
            return argv[++i];
        };
        auto setSource = [&](Options::Source source) {
            if (sourceGiven)
                throw UsageError("--put and --connect may be given only once, not both");
            sourceGiven = true;
            options.source = source;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--put") {
            setSource(Options::Source::PutFile);
            options.putFile = value();
        } else if (arg == "--connect") {
            setSource(Options::Source::ConnectionString);
            options.connectionString = value();
        } else if (arg == "--paper") {
            const std::string_view text = value();
            std::int32_t id = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty())
                throw UsageError("--paper needs a whole number, not '" + std::string(text) + "'");
            options.paperId = id;
        } else if (arg == "--details") {
            options.details = true;
        } else if (arg == "--format") {
            const std::string_view format = value();
            if (format == "text") {
                options.format = Format::Text;
            } else if (format == "csv") {
                options.format = Format::Csv;
            } else if (format == "json") {
                options.format = Format::Json;
            } else {
                throw UsageError("--format must be text, csv or json, not '" + std::string(format) +
                                 "'");
            }
        } else if (arg == "--chart") {
            options.chartFile = value();
            if (!EndsWith(options.chartFile, ".svg") && !EndsWith(options.chartFile, ".png"))
                throw UsageError("--chart needs a file name ending in .svg or .png");
        } else {
            throw UsageError("unknown argument '" + std::string(arg) + "'");
        }
    }
    return options;
}

}  // namespace kiosk::report
