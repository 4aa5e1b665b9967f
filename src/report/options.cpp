/*
 * Turns the command line into an Options value, or throws a UsageError whose message can be
 * translated and whose arguments have been masked. A table declares the options and whether each
 * takes a value; a loop takes them from the parser one by one, checks each value by itself and
 * stores it. Rules that span several options are tested after the loop, so the order in which
 * options were typed does not matter to them. Small helpers read numbers and prices, and Refuse is
 * the common way out for the errors raised here. The help text is held here too.
 */
#include "report/options.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line/command_line.h"
#include "data/sales_log.h"
#include "demand/recency.h"
#include "demand/sales_day.h"
#include "odbc/connection_string.h"
#include "text/decimal.h"

namespace kiosk::report {

using command_line::Takes;

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it unchanged, so it
// must still be looked up under the context "Usage" when printed. The English text is itself the
// lookup key: any edit here, even to spacing, parts it from its existing translations. %1 to %4
// are still placeholders at this point and have to be filled in, in the order of their numbers:
// the fewest days for a weekday's own order, the occurrences looked back on, and the shortest and
// longest half-life.
const char* const kUsage = QT_TRANSLATE_NOOP(
    "Usage",
    "Usage: kiosk-report [options]\n"
    "Works out, for every newspaper, how many copies to buy, as kiosk does.\n"
    "\n"
    "Where the database is (by default the first line of Put.txt in the current directory):\n"
    "  --put FILE          read the connection string from the first line of FILE\n"
    "  --connect STRING    use STRING as the connection string (\"-\": the first line\n"
    "                      of standard input, which keeps a password out of ps)\n"
    "  --kiosks FILE       a list of kiosks, one a line: a label, a tab, and the path of\n"
    "                      that kiosk's Put.txt-style file (relative to the list's\n"
    "                      folder; \"-\": standard input); # starts a comment\n"
    "                      --put, --connect and --kiosks may each be given more than\n"
    "                      once: every kiosk is then reported under its label (the\n"
    "                      list's, the --put file or \"connection N\"), in the order given\n"
    "  --jobs N            compute N kiosks at once, each on its own connection\n"
    "                      (default: one per processor; fewer when the limits of\n"
    "                      memory or open files allow no more)\n"
    "  --shard K/N         only every N-th kiosk, from the K-th, so that N runs\n"
    "                      together report the whole list\n"
    "  --timeout SECONDS   wait at most SECONDS for connecting and for each query\n"
    "                      (default: 15 to connect, 30 per query; at most 86400)\n"
    "\n"
    "What to report:\n"
    "  --check             instead of the decisions: connect, open the three data sets\n"
    "                      and show each one's row count and the column type each of\n"
    "                      its fields was matched to\n"
    "  --paper ID          only the newspaper(s) with this Id\n"
    "  --details           also every candidate volume: its weighted total, and per day\n"
    "                      copies sold, returned and not there, the sell-out share and\n"
    "                      the expected profit\n"
    "  --format FORMAT     text (default), csv or json; in text, control characters\n"
    "                      in names and warnings show as escapes (\\n, \\x1b); in\n"
    "                      csv, a text that starts with =, +, -, @, tab or CR gets\n"
    "                      a leading ' so that a spreadsheet does not run it as a\n"
    "                      formula\n"
    "  --chart FILE        draw the weighted totals and the expected profit per day\n"
    "                      to FILE (.svg or .png)\n"
    "  --chart-dir DIR     the same, one SVG file per newspaper in DIR (made if\n"
    "                      missing), named by its row and its name\n"
    "\n"
    "From the daily sales log instead of Tab1:\n"
    "  --sales             each newspaper's order from its own days in the log Prodazhi\n"
    "                      (Den, Id, Postavleno, Prodano); a day sold out counts as\n"
    "                      demand of at least what was delivered, a day with nothing\n"
    "                      delivered counts not at all; the pooled order mixes each\n"
    "                      weekday's own estimate, so that strong days' big deliveries\n"
    "                      do not lend their volumes to weak days; a weekly's or\n"
    "                      monthly's issue (its delivery, then days with sales alone)\n"
    "                      counts as one day; with --check, describe the log\n"
    "  --sales-table NAME  read the log from the table or view NAME (implies --sales)\n"
    "  --by-weekday        also an order for each weekday, from that weekday's days\n"
    "                      when it has at least %1, else the pooled one; 0 on a\n"
    "                      weekday the newspaper is not published (none of its last\n"
    "                      %2 occurrences had a delivery, or the owner's schedule);\n"
    "                      a weekly or monthly: the weekdays its issues came on alone,\n"
    "                      under its schedule, with its profit per issue\n"
    "  --half-life WEEKS   weigh each day by 2^(-age / (7 x WEEKS)), its age counted in\n"
    "                      days before the newspaper's latest day, WEEKS from %3 to\n"
    "                      %4; none: all alike.\n"
    "                      Default: chosen for the kiosk from none, 52, 26, 16, 8 and 4\n"
    "                      weeks, each with or without each weekday's level of its last\n"
    "                      16 weeks, or none with the level times a season ratio (last\n"
    "                      year's next 8 weeks against its 16 before), by how well each\n"
    "                      would have ordered the log's last 4 x 4 weeks from the days\n"
    "                      before them; level: the ratio used, with the season the two\n"
    "                      multiplied\n"
    "  --date YYYY-MM-DD   instead, each newspaper's order for that date: a daily's\n"
    "                      weekday order, a weekly's or monthly's for its issue that\n"
    "                      day, or 0 where it has none that day (CSV and JSON add\n"
    "                      issue_date, issue_number, on_sale_days); the same orders\n"
    "                      as kiosk-journal's order sheet\n"
    "\n"
    "What if (nothing is written to the database):\n"
    "  --sale P            sale price P (6.5 or 6,5) for this run instead of tab2's\n"
    "  --purchase P        purchase price P for this run\n"
    "  --return P          return price P for this run\n"
    "\n"
    "  --help              show this help\n"
    "  --version           show the version\n"
    "\n"
    "A value may also be joined to its option with '=', as in --format=csv or\n"
    "--sale=6.5.\n"
    "\n"
    "Exit codes: 0 all computed, 1 some newspaper or data set failed, 2 usage error,\n"
    "3 database not found; with many kiosks, the worst of theirs. A chain's CSV and\n"
    "JSON give every kiosk a kiosk_status: ok, or not_found, timed_out or failed with\n"
    "its kiosk_cause; a script takes the exit code for a summary and these records for\n"
    "which kiosks need attention.\n"
    "\n"
    "Beside each decision: the expected profit per day, copies returned per day and the\n"
    "share of sell-out days at the chosen volume, the volume with the highest expected\n"
    "profit per day, and the critical ratio (sale - purchase) / (sale - return). Money is\n"
    "in roubles and copies per day, rounded to two places, halves away from zero.\n"
    "Warnings about the data go to standard error.\n");

// KIOSK_VERSION comes from the build, which keeps the release's version in one place.
const char* const kVersion = "kiosk-report " KIOSK_VERSION "\n";

namespace {

// Only the text is folded to lower case, so the suffix must be passed in lower case: "Plot.SVG"
// ends with ".svg", but nothing with a capital letter in the suffix could match.
bool EndsWith(std::string_view text, std::string_view suffix) {
    // Without this test the subtraction below would wrap around for a text shorter than the
    // suffix, and substr would throw std::out_of_range.
    if (text.size() < suffix.size())
        return false;
    const auto tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        // Folding the ASCII letters by hand keeps the result independent of the locale that main
        // sets.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

// A usage error in the user's language; each %N gets one of args, as given on the command line
// but with any password masked.
[[noreturn]] void Refuse(const char* message, std::initializer_list<std::string_view> args = {}) {
    // The masked copies are owned strings because some callers pass views of temporaries, as the
    // --half-life message does with its two limits, and those are gone once the exception has left
    // the call. Masking every argument also covers a connection string typed after the wrong
    // option, which would otherwise be echoed with its password.
    std::vector<std::string> masked;
    for (const std::string_view arg : args)
        masked.push_back(MaskSecrets(arg));
    throw UsageError(message, std::move(masked));
}

// The one reader of whole-number options: all of text, in [low, high], or `message`.
std::int64_t WholeNumber(std::string_view text, std::int64_t low, std::int64_t high,
                         const char* message) {
    std::int64_t number = 0;
    // from_chars skips no spaces, takes no '+' and stops at the first character that does not
    // belong to the number. So "12x" parses as 12 with end at the x and is refused by the end
    // test, while a number too long for 64 bits is refused through ec. The range test comes last
    // and is what lets callers narrow the result with a plain cast.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || number < low ||
        number > high)
        Refuse(message, {text});
    return number;
}

// A price to try, written as the journal takes one (a point or a comma, no sign but '-', no
// exponent), with as many places as the exact decimals keep.
std::int64_t PriceValue(std::string_view option, std::string_view text) {
    // The text goes straight to an exact decimal count, never through a floating-point number, so
    // a price such as 6.1 enters the calculation without a binary rounding error. Any status but
    // Ok gets the same message, which names the option because three options share this function.
    const decimal::TypedDecimal price = decimal::ParseTyped(text, kPricePlaces);
    if (price.status != decimal::TypedStatus::Ok)
        Refuse(QT_TRANSLATE_NOOP("Usage errors", "%1 needs a decimal number, not '%2'"),
               {option, text});
    return price.count;
}

// Every option, declared once; ParseOptions gives each its meaning.
constexpr command_line::Option kOptions[] = {
    {"--help", Takes::Nothing, "-h"},
    {"--version"},
    {"--put", Takes::Value},
    {"--connect", Takes::Value},
    {"--kiosks", Takes::Value},
    {"--jobs", Takes::Value},
    {"--shard", Takes::Value},
    {"--check"},
    {"--paper", Takes::Value},
    {"--details"},
    {"--format", Takes::Value},
    {"--timeout", Takes::Value},
    {"--chart", Takes::Value},
    {"--chart-dir", Takes::Value},
    {"--sales"},
    {"--sales-table", Takes::Value},
    {"--by-weekday"},
    {"--date", Takes::Value},
    {"--half-life", Takes::Value},
    {"--sale", Takes::Value},
    {"--purchase", Takes::Value},
    {"--return", Takes::Value},
};

}  // namespace

// Options that hold one value keep the last one given, while --put, --connect and --kiosks add up.
// The chain of names has no final else, so an option added to kOptions also needs a branch here,
// or it would be accepted without effect.
Options ParseOptions(int argc, const char* const* argv) {
    Options options;
    // min(argc, 1) skips the program name but leaves an empty range when argc is 0. The arguments
    // are copied into strings because main overwrites the connection strings in argv once this
    // function has returned.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    command_line::Parser parser(kOptions, arguments, MaskSecrets);
    while (const std::optional<command_line::Given> given = parser.Next()) {
        const std::string_view arg = given->name;
        const std::string& value = given->value;
        if (arg == "--help") {
            // The flag is only recorded and the loop goes on, so a bad value elsewhere on the same
            // command line is still a usage error.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--put") {
            // The three kinds of source share one list, since kiosks are reported in the order
            // given and ResolveKiosks walks that list from front to back.
            options.sources.push_back({KioskSource::Kind::PutFile, value});
        } else if (arg == "--connect") {
            options.sources.push_back({KioskSource::Kind::ConnectionString, value});
        } else if (arg == "--kiosks") {
            options.sources.push_back({KioskSource::Kind::KioskList, value});
        } else if (arg == "--jobs") {
            // The upper bound is the largest unsigned value, so the cast loses nothing, and a
            // count too large for the type is refused instead of wrapping to a small one.
            options.jobs = static_cast<unsigned>(
                WholeNumber(value, 1, std::numeric_limits<unsigned>::max(),
                            QT_TRANSLATE_NOOP("Usage errors",
                                              "--jobs needs a whole number above 0, not '%1'")));
        } else if (arg == "--shard") {
            // An empty result means the text was not a valid K/N. It is tested at once, because an
            // empty shard left in the options would look the same as no --shard at all.
            options.shard = chain::ParseShard(value);
            if (!options.shard)
                Refuse(QT_TRANSLATE_NOOP("Usage errors",
                                         "--shard needs K/N, whole numbers with 1 <= K <= N, "
                                         "not '%1'"),
                       {value});
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--paper") {
            // The whole 32-bit range is allowed, negative numbers included: the Id is a key to
            // look for, not a count.
            options.paperId = static_cast<std::int32_t>(WholeNumber(
                value, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max(),
                QT_TRANSLATE_NOOP("Usage errors", "--paper needs a whole number, not '%1'")));
        } else if (arg == "--details") {
            options.details = true;
        } else if (arg == "--format") {
            // The names are compared exactly, so "CSV" is refused, unlike the chart's file ending,
            // which may be in either case.
            if (value == "text") {
                options.format = Format::Text;
            } else if (value == "csv") {
                options.format = Format::Csv;
            } else if (value == "json") {
                options.format = Format::Json;
            } else {
                Refuse(QT_TRANSLATE_NOOP("Usage errors",
                                         "--format must be text, csv or json, not '%1'"),
                       {value});
            }
        } else if (arg == "--timeout") {
            // Longer waits than a day are a typo, and the engines' own limits overflow on them.
            options.timeoutSeconds = static_cast<int>(WholeNumber(
                value, 1, kMaxTimeoutSeconds,
                QT_TRANSLATE_NOOP("Usage errors",
                                  "--timeout needs a whole number of seconds from 1 to 86400 "
                                  "(a day), not '%1'")));
        } else if (arg == "--chart") {
            options.chartFile = value;
            if (!EndsWith(options.chartFile, ".svg") && !EndsWith(options.chartFile, ".png"))
                Refuse(QT_TRANSLATE_NOOP("Usage errors",
                                         "--chart needs a file name ending in .svg or .png"));
        } else if (arg == "--chart-dir") {
            // Only an empty name is refused here; whether the folder exists is not looked at while
            // parsing.
            options.chartDir = value;
            if (options.chartDir.empty())
                Refuse(QT_TRANSLATE_NOOP("Usage errors", "--chart-dir needs a folder"));
        } else if (arg == "--sales") {
            options.sales = true;
        } else if (arg == "--sales-table") {
            options.salesTable = value;
            // SQL accepts no parameter marker in place of a table name, so the name has to be held
            // to a plain form before a query can be built with it.
            if (!IsPlainTableName(options.salesTable))
                Refuse(QT_TRANSLATE_NOOP("Usage errors",
                                         "--sales-table needs a table name of letters, digits and "
                                         "underscores (optionally schema.table), not '%1'"),
                       {options.salesTable});
            // Naming a log table turns on the sales mode, so --sales-table with --by-weekday
            // passes the checks after the loop without a separate --sales.
            options.sales = true;
        } else if (arg == "--by-weekday") {
            options.byWeekday = true;
        } else if (arg == "--date") {
            options.date = value;
            // DayNumber serves only as a test here: its number is dropped and the date is kept as
            // typed.
            if (!demand::DayNumber(*options.date))
                Refuse(
                    QT_TRANSLATE_NOOP("Usage errors", "--date needs a date YYYY-MM-DD, not '%1'"),
                    {*options.date});
        } else if (arg == "--half-life") {
            // An empty recency means that --half-life was not given, which leaves the choice to
            // the default that the help text describes. The value "none" therefore has to come
            // back as a recency of its own; an empty result is a refusal. The limits in the
            // message come from the constants, so it follows them if they change.
            options.recency = demand::RecencyOf(value);
            if (!options.recency)
                Refuse(QT_TRANSLATE_NOOP("Usage errors",
                                         "--half-life needs a number of weeks from %1 to %2, or "
                                         "none, not '%3'"),
                       {QString::number(demand::kShortestHalfLife).toStdString(),
                        QString::number(demand::kLongestHalfLife).toStdString(), value});
        } else if (arg == "--sale") {
            // The three prices are not compared with one another here: one that is not given comes
            // from tab2, which has not been read yet.
            options.salePrice = PriceValue(arg, value);
        } else if (arg == "--purchase") {
            options.purchasePrice = PriceValue(arg, value);
        } else if (arg == "--return") {
            options.returnPrice = PriceValue(arg, value);
        }
    }
    // Standard input can be used up once, so --connect - together with --kiosks - counts as two
    // and is refused, as is either of them given twice. A --put value is left out of the count
    // because "-" has no special meaning for it in the help text.
    const auto fromStdin = std::count_if(
        options.sources.begin(), options.sources.end(),
        [](auto& s) { return s.kind != KioskSource::Kind::PutFile && s.value == "-"; });
    if (fromStdin > 1)
        Refuse(QT_TRANSLATE_NOOP("Usage errors",
                                 "standard input is read once: give --connect - or --kiosks - "
                                 "only once"));
    // The checks from here on run in a fixed order and the first that fails gives the message:
    // --date with --by-weekday but no --sales is told about --by-weekday first. They look at the
    // finished options, so --by-weekday may come before --sales on the command line.
    if (options.byWeekday && !options.sales)
        Refuse(QT_TRANSLATE_NOOP("Usage errors", "--by-weekday needs --sales"));
    if (options.date && (!options.sales || options.check))
        Refuse(QT_TRANSLATE_NOOP("Usage errors", "--date needs --sales (and no --check)"));
    // The check above has already made sure that a date comes with --sales, so what is left to
    // refuse are the options that would ask for more than the one order per newspaper.
    if (options.date && (options.byWeekday || options.details))
        Refuse(QT_TRANSLATE_NOOP("Usage errors",
                                 "--date gives one order per newspaper: it takes neither "
                                 "--by-weekday nor --details"));
    // Testing the optional itself means that --half-life none also needs --sales, because it too
    // sets a recency.
    if (options.recency && !options.sales)
        Refuse(QT_TRANSLATE_NOOP("Usage errors", "--half-life needs --sales"));
    return options;
}

}  // namespace kiosk::report
