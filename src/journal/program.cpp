/*
 * Carries out the program's commands, each Run function returning the process's exit code. The
 * headless ones read and check their input file, if they have one, before connecting, so a bad
 * file is reported without a database. They then work through SalesJournal or an export helper and
 * turn exceptions into a message and a code: kNoDatabase without a connection, kUsage for a
 * request that cannot be met as given, kProblems for other failures. RunWindow instead shows its
 * window first, connects from inside it and stays in Qt's event loop. LoadTranslations needs the
 * application object to exist, as Qt installs translators on it.
 */
#include "journal/program.h"
#include "journal/translate.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "data/backup.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "demand/sales_day.h"
#include "i18n/translate.h"
#include "import/papers_import.h"
#include "journal/background.h"
#include "journal/cause_text.h"
#include "journal/command_output.h"
#include "journal/connect.h"
#include "journal/csv_export.h"
#include "journal/error_text.h"
#include "journal/exports.h"
#include "journal/import_dialog.h"
#include "journal/import_file.h"
#include "journal/journal_window.h"
#include "journal/kiosk_sheets.h"
#include "journal/new_database.h"
#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"
#include "journal/prompts.h"
#include "journal/value_texts.h"
#include "odbc/connection.h"
#include "odbc/errors.h"
#include "text/visible_text.h"

namespace kiosk::journal {

namespace {

// When the header lacks a column: the file's columns by number, for --columns.
void PrintColumnsHint(const std::string& bytes,
                      const std::vector<import::ImportProblem>& problems) {
    using Kind = import::ImportProblemKind;
    // Numbering the columns helps when one could not be found by its heading; for other problems,
    // such as a bad value in a row, the hint is left out.
    const bool missing = std::any_of(problems.begin(), problems.end(), [](const auto& problem) {
        return problem.kind == Kind::NoDateColumn || problem.kind == Kind::NoNewspaperColumn ||
               problem.kind == Kind::NoDeliveredColumn || problem.kind == Kind::NoSoldColumn;
    });
    const std::optional<import::SalesHeader> header = import::ReadSalesHeader(bytes);
    if (!missing || !header)
        return;
    QStringList columns;
    // Numbers start at 1, as --columns counts them: the field at index 0 is listed as 1.
    for (std::size_t i = 0; i < header->fields.size(); ++i)
        columns << QStringLiteral("%1 «%2»").arg(i + 1).arg(
            QString::fromStdString(header->fields[i]));
    std::cerr << Tr("Command",
                    "столбцы файла: %1; укажите, какой из них какой, например: --columns "
                    "date=1,newspaper=2,delivered=3,sold=4")
                     .arg(columns.join(QStringLiteral(", ")))
                     .toStdString()
              << '\n';
}

}  // namespace

bool RussianInterface() {
    const QLocale locale;
    // The C locale names no language, so it gets the texts as they stand in the source, which are
    // Russian.
    return locale.language() == QLocale::Russian || locale.language() == QLocale::C;
}

void LoadTranslations() {
    if (RussianInterface()) {
        // Qt's own buttons and dialogs (Yes, Cancel, the file and print dialogs) in the
        // window's language, Russian also under the C locale, where the texts are as written.
        static QTranslator qt;
        // Static because Qt keeps a pointer to an installed translator and does not own it. If the
        // catalogue cannot be loaded, Qt's own buttons stay in English and the program goes on.
        if (qt.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
        // The usage errors the command line shares with kiosk-report are written in English.
        (void)i18n::LoadCatalogue("kiosk-command-line", QLocale(QLocale::Russian));
        // And so are the charts', the chart tab's.
        (void)i18n::LoadCatalogue("kiosk-charts", QLocale(QLocale::Russian));
        // The program's own Russian texts are the source strings themselves, so no catalogue is
        // loaded for them.
        return;
    }
    // Every language other than Russian gets English, not just English locales. Static for the
    // same reason as above: it must outlive this call.
    static QTranslator english;
    if (english.load(QStringLiteral(":/i18n/kiosk-journal_en.qm")))
        QCoreApplication::installTranslator(&english);
}

int RunImport(const CommandLine& line) {
    std::string bytes;
    // ReadInput returns an exit code of its own, which is passed on unchanged; `bytes` is used
    // only after kDone.
    if (const int code = ReadInput(*line.importFile, bytes); code != kDone)
        return code;
    Connection connection("ADOConnection1", "MSDASQL.1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        kiosk::data::SalesJournal journal(connection);
        // The tables are looked for only when reading or writing them failed: a line of a
        // file costs no more statements than its write needs.
        std::vector<values::JournalPaper> papers;
        try {
            papers = journal.Papers();
        } catch (const DatabaseError&) {
            // With the tables present the failure has another cause, so the same exception goes on
            // to the outer handler, which prints it.
            if (journal.PapersExist())
                throw;
            PrintError(Tr("Command",
                          "в базе нет газет (таблицы %1): сначала загрузите их, "
                          "kiosk-journal --newspapers ФАЙЛ.csv")
                           .arg(FromView(schema::kPapers.name)));
            return kProblems;
        }
        // Each title's rows beside those the log holds around the file's days.
        const import::ParsedImport parsed = journal.CheckBesideLog(
            import::ParseSalesCsv(bytes, papers, line.columns, demand::Today(),
                                  journal.ImportCalendars(demand::Today()), journal.KioskHours()));
        // Shared by the problems found before writing and by those Import itself refuses with, so
        // both look alike to the owner. Whoever already gave --columns is not shown the hint about
        // it.
        const auto refuse = [&](const std::vector<import::ImportProblem>& problems) {
            PrintProblems(*line.importFile, problems);
            if (!line.columns)
                PrintColumnsHint(bytes, problems);
            return kProblems;
        };
        if (!parsed.problems.empty())
            return refuse(parsed.problems);
        std::size_t written = 0;
        // Two levels, for two kinds of failure. The inner one creates a missing log and tries once
        // more; the outer one catches a refusal from either attempt. A database error in the
        // second attempt is not retried and reaches the last handler.
        try {
            try {
                written = journal.Import(parsed, line.replace);
            } catch (const DatabaseError&) {
                // Creating the log is right only when it is absent; any other database error is
                // rethrown, so the import is not repeated for it.
                if (journal.LogExists())
                    throw;
                journal.CreateLog();
                PrintOut(Tr("Command", "Создан журнал продаж (таблица %1)")
                             .arg(FromView(kSalesLogTable)));
                written = journal.Import(parsed, line.replace);
            }
        } catch (const kiosk::data::ImportRefused& refused) {
            return refuse(refused.Problems());
        }
        // The cast gives QString::arg a type it has an exact overload for, whatever size_t is on
        // the platform.
        PrintOut(Tr("Command", "Записано строк: %1").arg(static_cast<qulonglong>(written)));
        return kDone;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

int RunNewspapers(const CommandLine& line) {
    std::string bytes;
    if (const int code = ReadInput(*line.newspapers, bytes); code != kDone)
        return code;
    // Parsed first with the journal's own number of price places, since the database's number is
    // not known before connecting.
    const import::ParsedPapers parsed = import::ParsePapersCsv(bytes);
    if (!parsed.problems.empty()) {
        PrintProblems(*line.newspapers, parsed.problems);
        return kProblems;
    }
    Connection connection("ADOConnection1", "MSDASQL.1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        kiosk::data::SalesJournal journal(connection);
        // An older database's prices keep fewer places than the journal's own.
        if (const int places = journal.PricePlaces(); places != values::kPricePlaces) {
            // This second reading serves only to find prices that do not fit the database's
            // places; the import below still takes `parsed`.
            const import::ParsedPapers scaled = import::ParsePapersCsv(bytes, places);
            if (!scaled.problems.empty()) {
                PrintProblems(*line.newspapers, scaled.problems);
                return kProblems;
            }
        }
        // Asked before ImportPapers, because afterwards the tables it created would no longer be
        // missing and could not be named. The list is printed only once the import has gone
        // through.
        const std::vector<std::string> missing = journal.MissingTables();
        const kiosk::data::PapersImport imported = journal.ImportPapers(parsed, line.replace);
        // Problems can also come from comparing the file with what is stored; they are printed in
        // the same form as those of the file alone.
        if (!imported.problems.empty()) {
            PrintProblems(*line.newspapers, imported.problems);
            return kProblems;
        }
        if (!missing.empty()) {
            QStringList names;
            for (const std::string& name : missing)
                names << QString::fromStdString(name);
            PrintOut(Tr("Command", "Созданы таблицы: %1").arg(names.join(QStringLiteral(", "))));
        }
        PrintOut(Tr("Command", "Газет добавлено: %1, обновлено: %2")
                     .arg(static_cast<qulonglong>(imported.added))
                     .arg(static_cast<qulonglong>(imported.updated)));
        return kDone;
    } catch (const kiosk::data::InvalidPaper& refused) {
        // Another client wrote the same title between the file's check and its write (two
        // imports of one file at once): the row's problem in the owner's words.
        const std::size_t index = refused.Index();
        // Turns the refused position among the parsed rows into its line in the file, which is
        // what the owner can look up. A position past the end gives 0 instead of reading outside
        // the vector.
        const int fileLine = index < parsed.rows.size() ? parsed.rows[index].line : 0;
        PrintError(Tr("Command", "%1: строка %2: %3")
                       .arg(QString::fromStdString(*line.newspapers))
                       .arg(fileLine)
                       .arg(ValueProblemText(refused.Problem().problem)) +
                   QStringLiteral(": ") + Tr("Command", "ничего не записано"));
        return kProblems;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

int RunNewDatabase(const CommandLine& line) {
    const QString file = QString::fromStdString(*line.newDatabase);
    std::string putLine;
    try {
        // The returned line is what opens the new database. From here on each path either stores
        // it in a file or prints it, since the database already exists.
        putLine = CreateNewDatabase(*line.newDatabase);
    } catch (const FileExists&) {
        PrintError(
            Tr("Command", "%1 уже есть: новая база не создана, ничего не изменено").arg(file));
        return kUsage;
    } catch (const std::exception& error) {
        PrintError(Tr("Command", "не удалось создать базу %1: %2")
                       .arg(file, QString::fromUtf8(error.what())));
        return kProblems;
    }
    PrintOut(Tr("Command", "Создана база %1").arg(file));
    const QString put = QString::fromStdString(line.put ? *line.put : ConfigFilePath());
    // exists() follows a link and is false when its target is gone, so isSymLink is asked as well:
    // a dangling link also counts as something to leave alone.
    if (QFileInfo(put).exists() || QFileInfo(put).isSymLink()) {
        std::cout << Tr("Command",
                        "%1 уже есть и оставлен как был. Чтобы работать с новой базой, "
                        "сделайте его первой строкой:")
                         .arg(put)
                         .toStdString()
                  << '\n'
                  << putLine << '\n';
        // The owner has only this line to open the new database with: when standard output
        // could not take it (a full disk), it goes to standard error, and the run failed.
        if (!std::cout.flush()) {
            // Taken first, because the calls that build and print the message may change errno.
            const int error = errno;
            PrintError(Tr("Command", "строка для %1 не выведена (%2); вот она:")
                           .arg(put, QString::fromLocal8Bit(std::strerror(error))));
            std::cerr << putLine << '\n';
            return kProblems;
        }
        return kDone;
    }
    // A failure here does not undo the new database. The line is printed so that it can still be
    // opened, and the exit code tells that the settings were not written.
    try {
        WritePutFile(put, putLine);
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        std::cout << putLine << '\n';
        return kProblems;
    }
    PrintOut(Tr("Command",
                "Записан %1: kiosk, kiosk-report и kiosk-journal, запущенные из этой "
                "папки, откроют новую базу")
                 .arg(put));
    return kDone;
}

namespace {

SheetCopy CopyOf(const CommandLine& line) {
    return line.ownerCopy ? SheetCopy::Owner : SheetCopy::Distributor;
}

// A newspaper whose Id tab2 has twice is on the sheet without an order: an error of that
// newspaper, said on standard error, while the others' orders stand.
int SayDuplicateIds(const OrderSheet& sheet) {
    // No duplicates gives an empty list and kDone; a single one is enough for kProblems.
    const QStringList lines = DuplicateIdLines(sheet);
    for (const QString& line : lines)
        PrintError(line);
    return lines.isEmpty() ? kDone : kProblems;
}

}  // namespace

int RunOrderSheet(const CommandLine& line) {
    // Sheets for several kiosks are handed over before this function opens a connection of its
    // own.
    if (line.kiosks)
        return RunKioskSheets(line);
    Connection connection("ADOConnection1", "MSDASQL.1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        const demand::CalendarDay date = SheetDate(line.date);
        OrderSheet sheet =
            ReadOrderSheet(connection, std::string(kSalesLogTable), date, line.recency);
        // Replaces the name on this sheet in memory; nothing is written back to the database.
        if (line.kioskName)
            sheet.kiosk = *line.kioskName;
        const QString target = QString::fromStdString(*line.orderSheet);
        if (line.OrderSheetAsCsv())
            ExportOrderFile(sheet, target, InterfaceCsvStyle());
        else
            SaveSheetPdf(OrderSheetHtml(sheet, CopyOf(line)), SheetTitle(demand::IsoText(date)),
                         target);
        // Comes after the file is written, so duplicate Ids change the exit code and add messages
        // but do not hold back the sheet.
        return SayDuplicateIds(sheet);
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

int RunBackup(const CommandLine& line) {
    Connection connection("ADOConnection1", "MSDASQL.1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        BackUpDatabase(connection, *line.backup);
    } catch (const BackupNotSupported&) {
        PrintError(Tr("Command",
                      "копию базы этого сервера делает его средство выгрузки "
                      "(pg_dump для PostgreSQL, mariadb-dump для MariaDB)"));
        // kUsage rather than kProblems: nothing failed while copying, the request just does not
        // suit this kind of server, and the message names the tool that does.
        return kUsage;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
    PrintOut(Tr("Command", "Резервная копия: %1").arg(QString::fromStdString(*line.backup)));
    return kDone;
}

int RunExport(const CommandLine& line) {
    Connection connection("ADOConnection1", "MSDASQL.1");
    if (!ConnectHeadless(connection, line))
        return kNoDatabase;
    try {
        const std::size_t rows = ExportLogFile(connection, QString::fromStdString(*line.exportFile),
                                               line.from, line.to, InterfaceCsvStyle());
        PrintOut(Tr("Command", "Записано строк: %1").arg(static_cast<qulonglong>(rows)));
        return kDone;
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kProblems;
    }
}

int RunWindow(const CommandLine& line) {
    Connection connection("ADOConnection1", "MSDASQL.1");
    // The window's background jobs connect with these settings too.
    if (line.timeoutSeconds)
        connection.SetTimeOuts({*line.timeoutSeconds, *line.timeoutSeconds});
    // Declared after the connection, so it is destroyed before it when the function returns.
    JournalWindow window(connection);
    window.show();
    // The window is up while connecting: it says so, repaints and offers to stop.
    QString cause;
    // The three callbacks show a message, record a cause and run a job while the window stays
    // alive. `cause` is shared by reference: once the second has set it, a box opened by the first
    // carries it in its details.
    const bool connected = ConnectJournal(
        connection, line.put,
        [&window, &cause](const std::string& text) {
            Ask(&window, {QMessageBox::Critical, QString::fromStdString(text), QMessageBox::Ok,
                          QMessageBox::NoButton, cause});
        },
        // The same line in the box's details as on standard error.
        [&cause](const StartUpCause& why) {
            cause = CauseText(why.text);
            PrintError(cause);
        },
        [&window](std::function<void()> job) {
            // The connecting job runs through the window's own background work, and its result
            // tells ConnectJournal how the wait ended.
            return window.Work().WaitFor(Tr("Connect", "Подключаюсь к базе…"), std::move(job));
        });
    if (!connected)
        return kNoDatabase;
    Guarded(&window, [&] { window.Start(); });
    // The window and the connection are locals of this function, so they live for as long as the
    // event loop runs.
    return QApplication::exec();
}

// Qt derives the default places of settings and application data from the first two names, so
// changing them would make the program look elsewhere. The desktop file name lets a Linux desktop
// match the windows to the installed launcher and its icon.
void SetApplicationNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("kiosk"));
    QCoreApplication::setApplicationName(QStringLiteral("kiosk-journal"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kiosk-journal"));
}

}  // namespace kiosk::journal
