/*
 * Turns the program's arguments into a CommandLine or throws UsageError at the first rule broken.
 * ParseCommandLine first collects raw values and flags through tables, then checks which options
 * may stand together, and converts the texts that need a type along the way. Because the checks
 * wait until the arguments have all been read, the order in which the user gives options does not
 * matter. The order of the checks does: some read fields that earlier conversions fill.
 * RefusalText turns the exception into what the user sees.
 */
#include "journal/command_line.h"

#include <QString>
#include <QtGlobal>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "demand/day_profile.h"
#include "demand/recency.h"
#include "demand/sales_day.h"
#include "journal/translate.h"
#include "text/ascii.h"
#include "text/visible_text.h"
#include "values/journal_values.h"

namespace kiosk::journal {

namespace {

// The longest --timeout: a day, as kiosk-report takes it.
constexpr long long kMaxTimeoutSeconds = 24 * 60 * 60;

// A whole number in decimal from `least` to `most`, or nothing.
std::optional<long long> WholeNumber(std::string_view text, long long least, long long most) {
    long long value = 0;
    // Twelve digits at most keep the value below 10^12, so the sum in the loop cannot overflow
    // before the range is checked.
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    // Signs and spaces are refused along with letters, while leading zeros are accepted: "007"
    // gives 7, "+7" gives nothing.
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

bool CommandLine::OrderSheetAsCsv() const {
    constexpr std::string_view kCsv = ".csv";
    // The size is compared first so that substr never starts before the text. A name of just
    // ".csv" is not longer than the ending and does not count as CSV, while "Orders.CSV" does.
    return orderSheet && orderSheet->size() > kCsv.size() &&
           ascii::Lower(orderSheet->substr(orderSheet->size() - kCsv.size())) == kCsv;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // These options need converting or checking as text first, so they wait here; the others go
    // straight into their fields.
    std::optional<std::string> columnsText, jobsText, timeoutText, shardText, halfLifeText,
        hoursText, profileText;
    // Every option, declared once, with where it goes. A file or a name is never empty, and an
    // option with a value is given once.
    const std::pair<std::string_view, std::optional<std::string>*> values[] = {
        {"--put", &line.put},
        {"--import", &line.importFile},
        {"--columns", &columnsText},
        {"--newspapers", &line.newspapers},
        {"--issue-dates", &line.issueDates},
        {"--days-off", &line.daysOff},
        {"--kiosk-code", &line.kioskCode},
        {"--opening-hours", &hoursText},
        {"--profile", &profileText},
        {"--new-database", &line.newDatabase},
        {"--order-sheet", &line.orderSheet},
        {"--date", &line.date},
        {"--kiosk-name", &line.kioskName},
        {"--kiosks", &line.kiosks},
        {"--backup", &line.backup},
        {"--export", &line.exportFile},
        {"--from", &line.from},
        {"--to", &line.to},
        {"--jobs", &jobsText},
        {"--timeout", &timeoutText},
        {"--shard", &shardText},
        {"--half-life", &halfLifeText},
    };
    const struct {
        std::string_view name;
        bool* into;
        std::string_view alias{};
    } flags[] = {
        {"--owner-copy", &line.ownerCopy},
        {"--replace", &line.replace},
        {"--help", &line.help, "-h"},
        {"--version", &line.version},
    };
    std::vector<command_line::Option> options;
    for (const auto& [name, into] : values)
        options.push_back({name, command_line::Takes::NonEmptyValue});
    for (const auto& flag : flags)
        options.push_back({flag.name, command_line::Takes::Nothing, flag.alias});

    command_line::Parser parser(options, arguments);
    while (const std::optional<command_line::Given> given = parser.Next()) {
        // Repeating a flag only sets it to true again, so there is no check for it as there is for
        // values. The comparison uses the full name, so an alias has to come back from the parser
        // under that name.
        for (const auto& flag : flags)
            if (flag.name == given->name)
                *flag.into = true;
        for (const auto& [name, into] : values) {
            if (name != given->name)
                continue;
            // The optional itself remembers that its option was given, so a second value is
            // refused instead of silently replacing the first.
            if (*into)
                throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "%1 указан дважды"),
                                 {std::string(name)});
            *into = given->value;
        }
    }
    // At most one of these may be given. --help and --version are not listed, so they may
    // accompany a command. --opening-hours is judged by its text, as line.openingHours is filled
    // only further down.
    const std::pair<const char*, bool> commands[] = {
        {"--import", line.importFile.has_value()},
        {"--newspapers", line.newspapers.has_value()},
        {"--issue-dates", line.issueDates.has_value()},
        {"--days-off", line.daysOff.has_value()},
        {"--kiosk-code", line.kioskCode.has_value()},
        {"--opening-hours", hoursText.has_value()},
        {"--new-database", line.newDatabase.has_value()},
        {"--order-sheet", line.orderSheet.has_value()},
        {"--backup", line.backup.has_value()},
        {"--export", line.exportFile.has_value()}};
    const char* command = nullptr;
    // The refusal names the two in the table's order, not the user's: "--export a.csv --import
    // b.csv" is reported as --import and --export.
    for (const auto& [name, given] : commands) {
        if (given && command)
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "%1 и %2 не указываются вместе"),
                             {command, name});
        if (given)
            command = name;
    }
    if (line.replace && !line.importFile && !line.newspapers)
        throw UsageError(QT_TRANSLATE_NOOP(
            "Usage errors", "--replace указывается вместе с --import или --newspapers"));
    if (columnsText && !line.importFile)
        throw UsageError(
            QT_TRANSLATE_NOOP("Usage errors", "--columns указывается вместе с --import"));
    if (columnsText) {
        try {
            line.columns = import::ParseSalesColumns(*columnsText);
        } catch (const std::invalid_argument& error) {
            // Rethrown as UsageError, so that a bad column list reaches the caller as the same
            // kind of refusal as the other mistakes.
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "--columns: %1"), {error.what()});
        }
    }
    // --half-life is looked up by its text because line.recency is still empty at this point.
    for (const auto& [given, name] : {std::pair{line.date.has_value(), "--date"},
                                      std::pair{line.kioskName.has_value(), "--kiosk-name"},
                                      std::pair{line.kiosks.has_value(), "--kiosks"},
                                      std::pair{halfLifeText.has_value(), "--half-life"},
                                      std::pair{line.ownerCopy, "--owner-copy"}})
        if (given && !line.orderSheet)
            throw UsageError(
                QT_TRANSLATE_NOOP("Usage errors", "%1 указывается вместе с --order-sheet"), {name});
    if (profileText && !hoursText)
        throw UsageError(
            QT_TRANSLATE_NOOP("Usage errors", "--profile указывается вместе с --opening-hours"));
    if (hoursText) {
        line.openingHours = demand::ParseOpeningHours(*hoursText);
        if (!line.openingHours)
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors",
                                               "для --opening-hours нужно ЧЧ:ММ-ЧЧ:ММ, открытие "
                                               "раньше закрытия, а не «%1»"),
                             {*hoursText});
    }
    if (profileText) {
        const std::optional<demand::DayShape> shape = demand::ParseDayShape(*profileText);
        if (!shape) {
            // The refusal lists the names from kDayShapes, so a shape added to that table appears
            // here by itself. Without --profile the field keeps its default, Early.
            std::string names;
            for (const demand::DayShapeName& known : demand::kDayShapes)
                names += (names.empty() ? "" : ", ") + std::string(known.name);
            throw UsageError(
                QT_TRANSLATE_NOOP("Usage errors", "для --profile нужно одно из: %1, а не «%2»"),
                {names, *profileText});
        }
        line.profile = *shape;
    }
    if (halfLifeText) {
        // Without the option recency stays empty, which is a different state from an accepted
        // "none".
        line.recency = demand::RecencyOf(*halfLifeText);
        if (!line.recency)
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors",
                                               "для --half-life нужно число недель от %1 до %2 "
                                               "или none, а не «%3»"),
                             {QString::number(demand::kShortestHalfLife).toStdString(),
                              QString::number(demand::kLongestHalfLife).toStdString(),
                              *halfLifeText});
    }
    if (jobsText) {
        const auto jobs = WholeNumber(*jobsText, 1, 1000000);
        if (!jobs)
            throw UsageError(
                QT_TRANSLATE_NOOP("Usage errors", "для --jobs нужно целое число больше 0, а не «%1»"),
                {*jobsText});
        // The range checked above fits an unsigned, so the cast loses nothing.
        line.jobs = static_cast<unsigned>(*jobs);
    }
    if (timeoutText) {
        const auto seconds = WholeNumber(*timeoutText, 1, kMaxTimeoutSeconds);
        if (!seconds)
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors",
                                               "для --timeout нужно целое число секунд от 1 до "
                                               "%1, а не «%2»"),
                             {std::to_string(kMaxTimeoutSeconds), *timeoutText});
        line.timeoutSeconds = static_cast<int>(*seconds);
    }
    if (shardText) {
        line.shard = chain::ParseShard(*shardText);
        if (!line.shard)
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors",
                                               "для --shard нужно K/N, целые числа, 1 <= K <= N, "
                                               "а не «%1»"),
                             {*shardText});
    }
    // --kiosks has already been tied to --order-sheet, so these two need the order sheet as well.
    if ((line.jobs || line.shard) && !line.kiosks)
        throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "%1 указывается вместе с --kiosks"),
                         {line.jobs ? "--jobs" : "--shard"});
    // Headless() looks at openingHours, so this check has to follow its conversion above; placed
    // earlier, it would refuse --timeout together with --opening-hours.
    if (line.timeoutSeconds && !line.Headless())
        throw UsageError(
            QT_TRANSLATE_NOOP("Usage errors", "--timeout указывается вместе с командой"));
    if (line.kiosks && line.OrderSheetAsCsv())
        throw UsageError(QT_TRANSLATE_NOOP("Usage errors",
                                           "заказы нескольких киосков (--kiosks) пишутся в один "
                                           "PDF, не в CSV"));
    if (line.kiosks && (line.put || line.kioskName))
        throw UsageError(QT_TRANSLATE_NOOP("Usage errors",
                                           "--kiosks называет базу и метку каждого киоска; "
                                           "с ним не указываются ни --put, ни --kiosk-name"));
    // Only checked here: the text stays as it was given, unlike --from and --to, which are
    // rewritten below.
    if (line.date && !demand::DayNumber(*line.date))
        throw UsageError(
            QT_TRANSLATE_NOOP("Usage errors",
                              "--date: нужна дата ГГГГ-ММ-ДД от %1 до %2, а не «%3»"),
            {demand::IsoText(demand::kFirstDay), demand::IsoText(demand::kLastDay), *line.date});
    // The loop takes pointers because it replaces each day's text with its ISO form: "05.03.2024"
    // becomes "2024-03-05".
    for (auto& [day, name] : {std::pair{&line.from, "--from"}, std::pair{&line.to, "--to"}}) {
        if (!*day)
            continue;
        if (!line.exportFile)
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "%1 указывается вместе с --export"),
                             {name});
        const std::optional<std::string> iso = values::ParseDay(**day);
        if (!iso)
            throw UsageError(QT_TRANSLATE_NOOP(
                                 "Usage errors",
                                 "%1: нужна дата ДД.ММ.ГГГГ или ГГГГ-ММ-ДД от %2 до %3, а не «%4»"),
                             {name, demand::IsoText(demand::kFirstDay),
                              demand::IsoText(demand::kLastDay), **day});
        *day = *iso;
    }
    // Comparing as text works only because both days are ISO by now, with year, month and day at
    // fixed places. As typed, "05.03.2024" would sort after "01.11.2024". Equal days pass and mean
    // a single day.
    if (line.from && line.to && *line.from > *line.to)
        throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "--from позже, чем --to"));
    return line;
}

QString RefusalText(const UsageError& error) {
    // Both parts go into one arg call, so a "%2" inside the error's text, which may quote an
    // argument, is not taken for a placeholder. Only that text is escaped; the line breaks of the
    // layout stay real.
    return QStringLiteral("kiosk-journal: %1\n%2\n")
        .arg(QString::fromStdString(text::VisibleText(error.Text().toStdString())),
             Tr("Usage errors", "Справка: kiosk-journal --help"));
}

}  // namespace kiosk::journal
