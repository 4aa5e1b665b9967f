#include "journal/command_line.h"

#include "demand/sales_day.h"

namespace kiosk::journal {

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
        else if (option == "--issue-dates")
            value(line.issueDates);
        else if (option == "--days-off")
            value(line.daysOff);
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
        else if (option == "--owner-copy")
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
                                                     {"--issue-dates", line.issueDates.has_value()},
                                                     {"--days-off", line.daysOff.has_value()},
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
