#include "journal/command_line.h"

#include "demand/sales_day.h"

namespace kiosk::journal {

namespace {

// The longest --timeout: a day, as kiosk-report takes it.
constexpr long long kMaxTimeoutSeconds = 24 * 60 * 60;

// A whole number in decimal from `least` to `most`, or nothing.
std::optional<long long> WholeNumber(std::string_view text, long long least, long long most) {
    long long value = 0;
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < least || value > most)
        return std::nullopt;
    return value;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::optional<std::string> columnsText;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const auto value = [&](std::optional<std::string>& into) {
            if (into)
                throw UsageError(option + " given twice");
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw UsageError(option + " needs a value");
            into = arguments[++i];
        };
        if (option == "--put")
            value(line.put);
        else if (option == "--import")
            value(line.importFile);
        else if (option == "--columns")
            value(columnsText);
        else if (option == "--newspapers")
            value(line.newspapers);
        else if (option == "--new-database")
            value(line.newDatabase);
        else if (option == "--order-sheet")
            value(line.orderSheet);
        else if (option == "--date")
            value(line.date);
        else if (option == "--kiosk-name")
            value(line.kioskName);
        else if (option == "--kiosks")
            value(line.kiosks);
        else if (option == "--jobs" || option == "--timeout") {
            std::optional<std::string> text;
            value(text);
            const bool jobs = option == "--jobs";
            if ((jobs ? line.jobs.has_value() : line.timeoutSeconds.has_value()))
                throw UsageError(option + " given twice");
            const auto number = jobs ? WholeNumber(*text, 1, 1000000)
                                     : WholeNumber(*text, 1, kMaxTimeoutSeconds);
            if (!number)
                throw UsageError(jobs ? "--jobs needs a whole number above 0, not '" + *text + "'"
                                      : "--timeout needs a whole number of seconds from 1 to " +
                                            std::to_string(kMaxTimeoutSeconds) + ", not '" +
                                            *text + "'");
            if (jobs)
                line.jobs = static_cast<unsigned>(*number);
            else
                line.timeoutSeconds = static_cast<int>(*number);
        } else if (option == "--owner-copy")
            line.ownerCopy = true;
        else if (option == "--replace")
            line.replace = true;
        else if (option == "--help" || option == "-h")
            line.help = true;
        else if (option == "--version")
            line.version = true;
        else
            throw UsageError("unknown argument: " + option);
    }
    const std::pair<const char*, bool> commands[] = {{"--import", line.importFile.has_value()},
                                                     {"--newspapers", line.newspapers.has_value()},
                                                     {"--new-database", line.newDatabase.has_value()},
                                                     {"--order-sheet", line.orderSheet.has_value()}};
    const char* command = nullptr;
    for (const auto& [name, given] : commands) {
        if (given && command)
            throw UsageError(std::string(command) + " and " + name + " cannot be combined");
        if (given)
            command = name;
    }
    if (line.replace && !line.importFile && !line.newspapers)
        throw UsageError("--replace goes with --import or --newspapers");
    if (columnsText && !line.importFile)
        throw UsageError("--columns goes with --import");
    if (columnsText) {
        try {
            line.columns = ParseSalesColumns(*columnsText);
        } catch (const std::invalid_argument& error) {
            throw UsageError("--columns: " + std::string(error.what()));
        }
    }
    for (const auto& [given, name] : {std::pair{line.date.has_value(), "--date"},
                                      std::pair{line.kioskName.has_value(), "--kiosk-name"},
                                      std::pair{line.kiosks.has_value(), "--kiosks"},
                                      std::pair{line.ownerCopy, "--owner-copy"}})
        if (given && !line.orderSheet)
            throw UsageError(std::string(name) + " goes with --order-sheet");
    if (line.jobs && !line.kiosks)
        throw UsageError("--jobs goes with --kiosks");
    if (line.timeoutSeconds && !line.Headless())
        throw UsageError("--timeout goes with a command: the window waits as it always has");
    if (line.kiosks && (line.put || line.kioskName))
        throw UsageError(
            "--kiosks names each kiosk's database and label; "
            "it takes neither --put nor --kiosk-name");
    if (line.date && !demand::DayNumber(*line.date))
        throw UsageError("--date takes a date YYYY-MM-DD from " + demand::IsoText(demand::kFirstDay) +
                         " to " + demand::IsoText(demand::kLastDay) + ": " + *line.date);
    return line;
}

}  // namespace kiosk::journal
