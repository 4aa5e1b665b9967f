#include "journal/command_line.h"

#include "demand/sales_day.h"

namespace kiosk::journal {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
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
        else if (option == "--order-sheet")
            value(line.orderSheet);
        else if (option == "--date")
            value(line.date);
        else if (option == "--replace")
            line.replace = true;
        else if (option == "--help" || option == "-h")
            line.help = true;
        else if (option == "--version")
            line.version = true;
        else
            throw UsageError("unknown argument: " + option);
    }
    if (line.importFile && line.orderSheet)
        throw UsageError("--import and --order-sheet cannot be combined");
    if (line.replace && !line.importFile)
        throw UsageError("--replace goes with --import");
    if (line.date && !line.orderSheet)
        throw UsageError("--date goes with --order-sheet");
    if (line.date && !demand::DayNumber(*line.date))
        throw UsageError("--date takes a date YYYY-MM-DD from " + demand::IsoText(demand::kFirstDay) +
                         " to " + demand::IsoText(demand::kLastDay) + ": " + *line.date);
    return line;
}

}  // namespace kiosk::journal
