// The publication calendar from the command line: a distributor's issue dates and the kiosk's
// days off; and the kiosk's code its sheets carry.

#include "journal/program.h"
#include "journal/translate.h"

#include "data/sales_journal.h"
#include "demand/day_profile.h"
#include "import/issue_dates_import.h"
#include "journal/command_output.h"
#include "journal/error_text.h"
#include "journal/value_texts.h"
#include "odbc/connection.h"
#include "values/journal_values.h"

namespace kiosk::journal {

// Needs line.issueDates to be set. The input is read before connecting, so a file that cannot be
// read ends the command with ReadInput's own code and no database is touched.
int RunIssueDates(const CommandLine& line) {
    std::string bytes;
    if (const int code = ReadInput(*line.issueDates, bytes); code != kDone)
        return code;
    Connection connection("ADOConnection1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        data::SalesJournal journal(connection);
        // The parser takes the journal's titles along with the bytes, so parsing has to wait for
        // the connection.
        const import::ParsedIssueDates parsed = import::ParseIssueDatesCsv(bytes, journal.Papers());
        // One problem is enough to refuse the whole file: the problems are printed and the import
        // is not reached.
        if (!parsed.problems.empty()) {
            PrintProblems(*line.issueDates, parsed.problems);
            return kProblems;
        }
        const std::size_t written = journal.ImportIssueDates(parsed);
        PrintOut(Tr("Command", "Записано выпусков: %1").arg(static_cast<qulonglong>(written)));
        return kDone;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

// Needs line.daysOff to be set. The whole list is checked before the connection is made, so one
// bad date leaves the stored days as they were.
int RunDaysOff(const CommandLine& line) {
    std::vector<std::string> days;
    const QString list = QString::fromStdString(*line.daysOff);
    // Empty parts are skipped: "01.05.2024,,09.05.2024," gives two days, and an empty text gives
    // none, in which case an empty list is saved.
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        // Trimmed, so a space after the comma is allowed.
        const std::string typed = item.trimmed().toStdString();
        const std::optional<std::string> day = values::ParseDay(typed);
        if (!day) {
            PrintError(Tr("Command",
                          "«%1» — не дата (дд.мм.гггг или ГГГГ-ММ-ДД): ничего не записано")
                           .arg(QString::fromStdString(typed)));
            return kUsage;
        }
        days.push_back(*day);
    }
    Connection connection("ADOConnection1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        // Days go over in the form ParseDay returned, not as typed; the count printed next is the
        // number of dates given.
        data::SalesJournal(connection).SaveDaysOff(days);
        PrintOut(Tr("Command", "Выходных дней записано: %1")
                     .arg(static_cast<qulonglong>(days.size())));
        return kDone;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

int RunKioskCode(const CommandLine& line) {
    // A lone "-" stands for the empty code, which gives the command line a way to erase the stored
    // one.
    const std::string code = *line.kioskCode == "-" ? std::string() : *line.kioskCode;
    Connection connection("ADOConnection1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        data::SalesJournal journal(connection);
        journal.SaveKioskCode(code);
        // Read back after the write, so the message tells what the journal now holds, and an empty
        // code is reported as erased.
        const std::string saved = journal.KioskCode();
        PrintOut(saved.empty() ? Tr("Command", "Код киоска стёрт")
                               : Tr("Command", "Код киоска записан: %1")
                                     .arg(QString::fromStdString(saved)));
        return kDone;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

// Needs line.openingHours to be set; the shape of the day's demand comes separately, from
// line.profile. The profile is built before connecting.
int RunOpeningHours(const CommandLine& line) {
    const demand::DayProfile hours(line.openingHours->opens, line.openingHours->closes,
                                   line.profile);
    Connection connection("ADOConnection1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        data::SalesJournal journal(connection);
        journal.SaveKioskHours(hours);
        // The hours and shape printed are those read back from the journal, not the arguments.
        const demand::DayProfile saved = journal.KioskHours();
        PrintOut(Tr("Command", "Часы работы киоска записаны: %1-%2, спрос %3")
                     .arg(QString::fromStdString(demand::ClockText(saved.Opens())),
                          QString::fromStdString(demand::ClockText(saved.Closes())),
                          DayShapeLabel(saved.Shape())));
        return kDone;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

}  // namespace kiosk::journal
