// The real kiosk-journal's headless commands: the order sheet's PDF names every title with the
// order kiosk-report gives for that date, several kiosks' sheets in one PDF, and the exit codes.

#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "support/cp1251.h"
#include "data/schema.h"
#include "journal_fixture.h"
#include "support/schema_sql.h"

using kiosk::journal_test::kEmptyLog;
using kiosk::journal_test::kPapers;
using kiosk::journal_test::ScratchDatabase;

namespace {

// Ten weeks from Monday 2026-01-05 with demand that differs by weekday; Вечер only on the
// last five days, Wednesday to Sunday (each of them pooled; not out on Monday and Tuesday);
// Неделя always sells out (the log cannot tell); Пусто has no row at all.
const std::string kLog =
    std::string(kPapers) +
    "insert into tab2 values (4, 'Пусто', 5.0, 3.0, 1.0);"
    "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
    "with recursive days(n) as (select 0 union all select n + 1 from days where n < 69),"
    " dated(n, den, wd) as (select n, date('2026-01-05', '+' || n || ' days'),"
    "  cast(strftime('%w', date('2026-01-05', '+' || n || ' days')) as integer) from days)"
    " insert into Prodazhi"
    " select den, 1, 40, min(40, 20 + wd * 3 + (n * 37 + 11) % 13 - 6) from dated"
    " union all select den, 2, 30, 10 + (n * 7) % 15 from dated where n >= 65"
    " union all select den, 3, 12, 12 from dated;";

// The text as a Russian spreadsheet on Windows saves it.
QByteArray Cp1251(const QString& text) {
    // ToCp1251 works on a std::string, so the text passes through it as UTF-8 and comes back as
    // single-byte Windows-1251. The titles import further down uses this to feed the program a
    // file that isn't UTF-8.
    return QByteArray::fromStdString(kiosk::testing::ToCp1251(text.toStdString()));
}

// What one finished program left behind. The exit code starts at -1, which no test expects, so a
// Run that was never filled in fails the first comparison with 0, 1, 2 or 3.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Runs under `locale`: C (the texts as written, Russian) unless told otherwise.
Run Execute(const QString& program, const QStringList& arguments, const QString& folder,
            const QString& locale = QStringLiteral("C.UTF-8")) {
    // A QProcess that is destroyed while its program still runs kills it, so leaving this function
    // early after a time-out leaves no stray process behind.
    QProcess process;
    process.setWorkingDirectory(folder);
    // Starts from the test's own environment, because pdftotext, sqlite3 and sh are given by bare
    // name and found through PATH.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the single LC_* variables, so the language of the texts does not
    // depend on the machine the test runs on.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // False both when two minutes pass and when the program could not be started, for instance
    // because pdftotext is not installed. Either way the caller gets the default Run: exit code -1
    // and no output.
    if (!process.waitForFinished(120000))
        return {};
    // After a crash exitCode() means nothing, so death by a signal is turned into -1. A test that
    // expects 1 therefore also proves that the program ended by itself. Both streams are decoded
    // as UTF-8, which the locales used here ask for.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// KIOSK_JOURNAL_BINARY is a macro the build has to define. The folder becomes the working
// directory, so relative names such as kiosks.txt, copy.db or Put.txt are looked up there.
Run Journal(const QStringList& arguments, const QString& folder,
            const QString& locale = QStringLiteral("C.UTF-8")) {
    return Execute(QStringLiteral(KIOSK_JOURNAL_BINARY), arguments, folder, locale);
}

}  // namespace

// Each test builds its own scratch folder and database, runs the real programs as child processes
// and judges them from outside: by exit code, the two output streams, pdftotext's reading of the
// PDF and sqlite3's reading of the database. No test relies on another having run. A slot ending
// in _data supplies the rows for the slot of the same name without the ending, and Qt Test pairs
// them by that name.
class TestJournalCommands : public QObject {
    Q_OBJECT

  private slots:
    // The weekday is written as the report's weekday column has it, Monday 1 to Sunday 7. The log
    // ends on Sunday 2026-03-15, so all three dates lie well after its last row. Friday and Sunday
    // are days with Вечер, Monday is one without.
    void theSheetHasTheReportsOrderForTheWeekday_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("Friday") << "2026-06-05"
                                << "5";
        QTest::newRow("Sunday") << "2026-06-07"
                                << "7";
        QTest::newRow("Monday") << "2026-06-08"
                                << "1";
    }
    // Gets the orders twice from one database: from the sheet, turned back into text, and from
    // kiosk-report's CSV for all weekdays. It then walks the titles in Id order and requires the
    // sheet's number, name, order and total to follow from the report's rows.
    void theSheetHasTheReportsOrderForTheWeekday() {
        QFETCH(QString, date);
        QFETCH(QString, weekday);
        const ScratchDatabase db(kLog);
        const QString put = db.PutFile();
        const QString pdf = db.Folder() + QStringLiteral("/sheet.pdf");

        // Run in the database's folder, with the Put file named explicitly. The kiosk name given
        // here has to turn up at the end of the sheet's heading below.
        const Run sheet = Journal(
            {"--put", put, "--order-sheet", pdf, "--date", date, "--kiosk-name", "У вокзала"},
            db.Folder());
        QCOMPARE(sheet.exitCode, 0);
        // Exit code 0 alone would let a warning through, so standard error has to be empty too.
        QVERIFY2(sheet.err.isEmpty(), qPrintable(sheet.err));
        // -layout keeps the cells of a table row together on one text line, which the line
        // patterns below depend on. The final dash sends the text to standard output.
        const Run text = Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder());
        QCOMPARE(text.exitCode, 0);

        // The report's order per Id for the weekday.
        const Run report =
            Execute(QStringLiteral(KIOSK_REPORT_BINARY),
                    {"--put", put, "--sales", "--by-weekday", "--format", "csv"}, db.Folder());
        QCOMPARE(report.exitCode, 0);
        // The empty piece after the last line break is dropped here, and trimmed() below takes off
        // a carriage return if the line ends have one.
        const QStringList records = report.out.split('\n', Qt::SkipEmptyParts);
        const QStringList header = records.value(0).trimmed().split(',');
        // Columns are found by heading, so the test does not depend on their order in this report.
        const auto id = header.indexOf("id"), day = header.indexOf("weekday"),
                   order = header.indexOf("order"), published = header.indexOf("published");
        // indexOf gives -1 for a missing heading, and value(-1) would quietly yield an empty
        // string for each record. Checking here makes a renamed column fail with a clear cause.
        QVERIFY(id >= 0 && day >= 0 && order >= 0 && published >= 0);
        std::map<QString, QString> expected;
        bool eveningOut = false;
        // Record 0 is the header. The report has rows for the other weekdays as well, and the
        // filter on the weekday column drops them.
        for (const QString& record : records.mid(1)) {
            const QStringList fields = record.trimmed().split(',');
            if (fields.value(day) != weekday)
                continue;
            // A title that does not come out that weekday must carry the order 0 in the report,
            // and it is kept out of the expected map so that the count below sees just the
            // published ones.
            if (fields.value(published) == "1")
                expected[fields.value(id)] = fields.value(order);
            else
                QCOMPARE(fields.value(order), QStringLiteral("0"));
            // Remembers whether the report has Вечер (Id 2) out on this weekday. Once set it stays
            // set, whatever records follow.
            eveningOut = eveningOut || (fields.value(id) == "2" && fields.value(published) == "1");
        }
        // Пусто has no usable day; Вечер is out from Wednesday to Sunday only.
        QCOMPARE(expected.size(), std::size_t{eveningOut ? 3u : 2u});
        // Checks the report's answer against the calendar of the log. Of the weekdays tested, 5
        // and 7 lie in Wednesday to Sunday and 1 does not, so the map must hold 3, 3 and 2 titles.
        QCOMPARE(eveningOut, weekday != "1");

        // The distributor's copy: the date, the weekday and the kiosk, then each title's number,
        // name and order; no money and no notes.
        const QDate day0 = QDate::fromString(date, Qt::ISODate);
        // For 2026-06-05 this looks for the heading "Заказ на 05.06.2026, пятница — У вокзала".
        // The day name comes from QLocale with Russian fixed, so the test process's own locale
        // plays no part.
        QVERIFY2(text.out.contains(QStringLiteral("Заказ на %1, %2 — У вокзала")
                                       .arg(day0.toString("dd.MM.yyyy"),
                                            QLocale(QLocale::Russian).dayName(day0.dayOfWeek()))),
                 qPrintable(text.out));
        // The pattern demands a line end right after Заказ, so an extra column, such as the
        // owner's profit, would make it fail.
        QVERIFY(
            text.out.contains(QRegularExpression(QStringLiteral("№\\s+Газета\\s+Заказ\\s*\n"))));
        // A std::map is walked in key order, which here is Id order 1 to 4, the order in which the
        // sheet numbers its lines.
        const std::map<QString, QString> names{
            {"1", "Утро"}, {"2", "Вечер"}, {"3", "Неделя"}, {"4", "Пусто"}};
        qint64 total = 0;
        int number = 0;
        for (const auto& [paperId, name] : names) {
            if (paperId == "2" && !eveningOut) {
                QVERIFY(!text.out.contains(name));  // not out that day: not on the sheet
                continue;
            }
            if (paperId == "4") {
                QVERIFY(!text.out.contains(name));  // no order: the owner's copy's alone
                continue;
            }
            // Allows just one column after the name. MultilineOption lets ^ and $ match at each
            // line of the text instead of only at its two ends.
            const QRegularExpression line(
                QStringLiteral("^\\s*%1\\s+%2\\s+(\\S+)\\s*$").arg(++number).arg(name),
                QRegularExpression::MultilineOption);
            const auto match = line.match(text.out);
            QVERIFY2(match.hasMatch(), qPrintable(name + "\n" + text.out));
            const auto found = expected.find(paperId);
            // The order is compared as text, exactly as the report prints it. A title absent from
            // the report's published rows would have to show a dash in its place.
            QCOMPARE(match.captured(1), found == expected.end() ? "—" : found->second);
            if (found != expected.end())
                total += found->second.toLongLong();
        }
        // The total is added up from the report's figures, so it also fails if the sheet counts a
        // title that this loop skipped.
        QVERIFY(text.out.contains(QRegularExpression(QStringLiteral("Итого\\s+%1\\s*$").arg(total),
                                                     QRegularExpression::MultilineOption)));
        // The distributor's copy must give away neither the profit nor the remarks about the log.
        // Both words are looked for again in the owner's copy further down.
        QVERIFY(!text.out.contains(QStringLiteral("Прибыль")));
        QVERIFY(!text.out.contains(QStringLiteral("журнале")));

        // The owner's copy adds the profit and says what to do where the log cannot tell.
        QCOMPARE(Journal({"--put", put, "--order-sheet", pdf, "--date", date, "--owner-copy"},
                         db.Folder())
                     .exitCode,
                 0);
        // The run above wrote over the same PDF, so this text is the owner's copy and no longer
        // the distributor's.
        const QString owner = Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder()).out;
        QVERIFY(owner.contains(QRegularExpression(
            QStringLiteral("№\\s+Газета\\s+Заказ\\s+Прибыль в день\\s+Примечание"))));
        // Неделя always sold out at 12.
        QVERIFY2(owner.contains(QRegularExpression(
                     QStringLiteral("Неделя\\s+12\\s+\\S+\\s+мало данных выше 12: для "
                                    "проверки можно \\d+"))),
                 qPrintable(owner));
        // The remark for Пусто, which is in tab2 but has no row in the log. The distributor's copy
        // leaves that title out altogether.
        QVERIFY(owner.contains(QStringLiteral("нет продаж в журнале")));
        // This remark belongs to Вечер, whose five logged days are pooled across weekdays, so it
        // must appear exactly when Вечер is on the sheet: on Friday and Sunday, not on Monday.
        QCOMPARE(owner.contains(QStringLiteral("заказ по всем дням недели")), eveningOut);
    }

    // Orders worked out by hand from a log whose demand is plain: never sold out, so every
    // day's sales are its demand. Утро sells 17 every day: 17 whatever the weekday. Вечер
    // sells 25 on Mondays and 10 on the other days, ten weeks of each: its Monday order is 25,
    // the others' 10. Неделя is not on the sheet of a day it has never come out on.
    void theSheetOrdersWhatThePlainLogShows_data() {
        // The three dates fall in the week right after the log's last day, 2026-03-15. The lines
        // are listed in the order expected on the sheet, since the comparison is of whole lists.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Monday") << "2026-03-16" << QStringList{"Утро 17", "Вечер 25"};
        QTest::newRow("Thursday") << "2026-03-19" << QStringList{"Утро 17", "Вечер 10"};
        QTest::newRow("Saturday") << "2026-03-21"
                                  << QStringList{"Утро 17", "Вечер 10", "Неделя 6"};
    }
    void theSheetOrdersWhatThePlainLogShows() {
        QFETCH(QString, date);
        QFETCH(QStringList, lines);
        // SQLite's %w counts Sunday as 0, so wd = 1 is Monday and wd = 6 is Saturday. Deliveries
        // of 40 against at most 25 sold, and of 20 against 6, keep each title from ever selling
        // out, so the sales can be taken as the demand.
        const ScratchDatabase db(
            std::string(kPapers) +
            "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
            "with recursive days(n) as (select 0 union all select n + 1 from days where n < 69),"
            " dated(den, wd) as (select date('2026-01-05', '+' || n || ' days'),"
            "  cast(strftime('%w', date('2026-01-05', '+' || n || ' days')) as integer)"
            "  from days)"
            " insert into Prodazhi"
            " select den, 1, 40, 17 from dated"
            " union all select den, 2, 40, case wd when 1 then 25 else 10 end from dated"
            " union all select den, 3, 20, 6 from dated where wd = 6;");
        const QString pdf = db.Folder() + QStringLiteral("/sheet.pdf");
        const Run run =
            Journal({"--put", db.PutFile(), "--order-sheet", pdf, "--date", date}, db.Folder());
        QCOMPARE(run.exitCode, 0);
        QStringList sheet;
        // A weekly's line carries its issue's date between the name and the order.
        const QRegularExpression line(
            QStringLiteral("^\\s*\\d+\\s+(\\S+)\\s+(?:\\d\\d\\.\\d\\d\\.\\d{4}\\s+)?(\\S+)\\s*$"),
            QRegularExpression::MultilineOption);
        // The match iterator keeps its own copy of the text, so it is fine that the Run it came
        // from is gone once the loop begins. Matches come in page order.
        for (const auto& m :
             line.globalMatch(Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder()).out))
            sheet << m.captured(1) + ' ' + m.captured(2);
        // Comparing the lists whole catches a missing, an extra or a misplaced line as well as a
        // wrong order.
        QCOMPARE(sheet, lines);
    }

    // Runs three recency settings on two dates, a Wednesday and a Saturday, and gives both
    // programs the same options each time. Any difference in how the two choose or apply the
    // recency would show as a differing line.
    void theSheetAndTheReportForADateAgreeLineForLine() {
        const ScratchDatabase db(kLog);
        const QString put = db.PutFile();
        const QString pdf = db.Folder() + QStringLiteral("/sheet.pdf");
        // Recency chosen from the log, and either way the owner sets it.
        for (const QStringList& recency :
             {QStringList{}, QStringList{"--half-life", "4"}, QStringList{"--half-life", "none"}})
            for (const QString date : {"2026-06-03", "2026-06-06"}) {
                // For the first setting the added list is empty, so neither program gets
                // --half-life and each has to settle the recency from the log by itself.
                QCOMPARE(Journal(QStringList{"--put", put, "--order-sheet", pdf, "--date", date} +
                                     recency,
                                 db.Folder())
                             .exitCode,
                         0);
                QStringList sheet;
                // Unlike the pattern for weeklies this one has no place for an issue date. In this
                // log Неделя is delivered every day, so its line is just number, name and order.
                const QRegularExpression line(QStringLiteral("^\\s*\\d+\\s+(\\S+)\\s+(\\S+)\\s*$"),
                                              QRegularExpression::MultilineOption);
                for (const auto& m :
                     line.globalMatch(Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder()).out))
                    sheet << m.captured(1) + ' ' + m.captured(2);

                const Run report = Execute(
                    QStringLiteral(KIOSK_REPORT_BINARY),
                    QStringList{"--put", put, "--sales", "--date", date, "--format", "csv"} +
                        recency,
                    db.Folder());
                QCOMPARE(report.exitCode, 0);
                QStringList fromReport;
                // With --date the report has one record per title, read here by position: 1 the
                // name, 2 the date, 3 the order and 4 whether the title comes out.
                for (const QString& record : report.out.split('\n', Qt::SkipEmptyParts).mid(1)) {
                    const QStringList f = record.trimmed().split(',');
                    QCOMPARE(f.value(2), date);
                    // Titles out that day (comes_out 1); one without an order is the owner's.
                    if (f.value(4) == "1")
                        fromReport << f.value(1) + ' ' + f.value(3);
                }
                // Both lists are left unsorted, so the sheet and the report must agree on the
                // order of the titles too.
                QCOMPARE(sheet, fromReport);
            }
        // What is not a half-life is refused before anything is read or written.
        for (const char* bad : {"0", "-2", "weeks", ""}) {
            // Zero, a negative number, a word and an empty value are each a wrong argument, exit
            // code 2, and not a failed run.
            const Run run = Journal({"--put", put, "--order-sheet", pdf, "--half-life", bad},
                                    db.Folder());
            QCOMPARE(run.exitCode, 2);
        }
        // A half-life is an option of the sheet. Without --order-sheet even a valid value is
        // refused.
        QCOMPARE(Journal({"--put", put, "--half-life", "4"}, db.Folder()).exitCode, 2);
    }

    // A sheet named .csv is the spreadsheet's CSV, not a PDF under that name: the same titles
    // and orders as kiosk-report for the date, each with its issue. Several kiosks go in one
    // PDF alone.
    void aSheetNamedCsvIsTheOrdersCsv() {
        // Reads the CSV back field by field and sets it against the report for the same date, then
        // checks that the CSV form is refused for a list of kiosks.
        const ScratchDatabase db(kLog);
        const QString put = db.PutFile();
        // The capitals are deliberate input: the ending has to be recognised whatever its case.
        const QString csv = db.Folder() + QStringLiteral("/zakaz.CSV");
        const QString date = QStringLiteral("2026-06-05");
        const Run run = Journal({"--put", put, "--order-sheet", csv, "--date", date}, db.Folder());
        QCOMPARE(run.exitCode, 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A byte order mark, if it is still there after decoding, would stick to the first heading
        // and spoil the comparison with it.
        const QString text = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF));
        QVERIFY2(!text.startsWith(QStringLiteral("%PDF")), qPrintable(text.left(20)));
        // Records end in CR LF here. Splitting on the pair means that a file with bare line feeds
        // would come out as one record and fail on the header.
        const QStringList records = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(records.value(0),
                 QStringLiteral("№;Газета;Выпуск;Заказ;Прибыль в день;Прибыль за выпуск"));
        QStringList sheet;
        for (const QString& record : records.mid(1)) {
            // split keeps empty fields, so a row whose order or profit is blank still has to have
            // all 6 columns.
            const QStringList f = record.split(';');
            QCOMPARE(f.size(), 6);
            // A title without an order has an empty cell in column 3. It is skipped here because
            // the list built from the report holds titles that come out, each with its order.
            if (!f.value(3).isEmpty())
                sheet << f.value(1) + ' ' + f.value(3);
        }
        const Run report = Execute(
            QStringLiteral(KIOSK_REPORT_BINARY),
            {"--put", put, "--sales", "--date", date, "--format", "csv"}, db.Folder());
        QCOMPARE(report.exitCode, 0);
        QStringList fromReport;
        for (const QString& record : report.out.split('\n', Qt::SkipEmptyParts).mid(1)) {
            const QStringList f = record.trimmed().split(',');
            if (f.value(4) == "1")
                fromReport << f.value(1) + ' ' + f.value(3);
        }
        // Two empty lists would compare equal, so this makes sure there was something to compare.
        QVERIFY(!fromReport.isEmpty());
        QCOMPARE(sheet, fromReport);

        // A kiosk list has one line per kiosk: its name, a tab and the path of its Put file.
        QFile list(db.Folder() + QStringLiteral("/kiosks.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(QStringLiteral("Киоск\t%1\n").arg(put).toUtf8());
        // Closing flushes the buffered text. A program started before that could read an empty
        // list.
        list.close();
        const QString all = db.Folder() + QStringLiteral("/all.csv");
        // Even a list with a single kiosk is refused with a .csv target, and the check after it
        // shows that the refusal comes before the file is created.
        QCOMPARE(Journal({"--order-sheet", all, "--kiosks", "kiosks.txt"}, db.Folder()).exitCode, 2);
        QVERIFY(!QFile::exists(all));
    }

    // Kiosks read side by side come out in the list's order, a page each, however many jobs.
    void kiosksReadSideBySideKeepTheListsOrder() {
        // All twelve kiosks point at one database, so the pages differ in little but the name. It
        // is the name that shows whether the list's order survived the parallel reading.
        const ScratchDatabase db(kLog);
        const QString folder = db.Folder();
        const QString put = db.PutFile();
        QFile list(folder + QStringLiteral("/kiosks.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The number is padded to two digits, from "Киоск 01" to "Киоск 12". Unpadded, "Киоск 1"
        // would also be the start of "Киоск 12", and the startsWith checks below could pass on the
        // wrong page.
        for (int k = 1; k <= 12; ++k)
            list.write(QStringLiteral("Киоск %1\t%2\n").arg(k, 2, 10, QChar(u'0')).arg(put).toUtf8());
        list.close();
        const QString pdf = folder + QStringLiteral("/all.pdf");
        // One job reads the kiosks one after another, five read them side by side. Both runs must
        // satisfy the same page checks.
        for (const char* jobs : {"1", "5"}) {
            const Run run = Journal({"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--date",
                                     "2026-06-05", "--jobs", jobs, "--timeout", "10"},
                                    folder);
            QCOMPARE(run.exitCode, 0);
            // pdftotext ends each page with a form feed, so splitting on it gives one empty piece
            // after the last page.
            const QStringList pages =
                Execute("pdftotext", {"-layout", pdf, "-"}, folder).out.split('\f');
            // Twelve pages and the empty last piece make 13.
            QCOMPARE(pages.size(), 13);
            for (int k = 1; k <= 12; ++k)
                QVERIFY2(pages[k - 1].trimmed().startsWith(
                             QStringLiteral("Киоск %1").arg(k, 2, 10, QChar(u'0'))),
                         qPrintable(pages[k - 1]));
        }
        // Shares of the list: every third kiosk from the second.
        QCOMPARE(Journal({"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--date", "2026-06-05",
                          "--shard", "2/3"},
                         folder)
                     .exitCode,
                 0);
        const QStringList share = Execute("pdftotext", {"-layout", pdf, "-"}, folder).out.split('\f');
        // Share 2/3 of twelve kiosks takes numbers 2, 5, 8 and 11: four pages and the empty last
        // piece.
        QCOMPARE(share.size(), 5);
        // 2 + 3 * k gives 2, 5, 8 and 11 for k from 0 to 3, the kiosks' places in the list counted
        // from 1.
        for (int k = 0; k < 4; ++k)
            QVERIFY2(share[k].trimmed().startsWith(
                         QStringLiteral("Киоск %1").arg(2 + 3 * k, 2, 10, QChar(u'0'))),
                     qPrintable(share[k]));
        // No jobs at all, a share number above the number of shares, and share 13 of 20, which is
        // empty for twelve kiosks, are refused. So are --shard and --jobs without a list, a
        // time-out one second longer than a day and one that is not a number.
        for (const QStringList& wrong :
             {QStringList{"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--jobs", "0"},
              QStringList{"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--shard", "4/3"},
              QStringList{"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--shard", "13/20"},
              QStringList{"--order-sheet", pdf, "--shard", "1/2"},
              QStringList{"--order-sheet", pdf, "--jobs", "2"},
              QStringList{"--order-sheet", pdf, "--timeout", "86401"},
              QStringList{"--order-sheet", pdf, "--timeout", "x"}})
            QCOMPARE(Journal(wrong, folder).exitCode, 2);
    }

    // Puts a kiosk with sales, one with an empty log and one whose Put file does not exist into
    // one PDF. It then repeats the run without the missing one, and finally tries option sets that
    // must not write at all.
    void severalKiosksInOnePdf() {
        // Each database lives in a folder of its own, and all runs here use the first one's
        // folder. The list reaches the second through the path PutFile returns.
        const ScratchDatabase first(kLog), second(std::string(kPapers) + kEmptyLog);
        const QString folder = first.Folder();
        QFile list(folder + QStringLiteral("/kiosks.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The line starting with # must be passed over as a remark. none.txt is never created, so
        // that kiosk's database cannot be found.
        list.write(QStringLiteral("# two kiosks and one that is gone\n"
                                  "Вокзал\t%1\nРынок\t%2\nПарк\tnone.txt\n")
                       .arg(first.PutFile(), second.PutFile())
                       .toUtf8());
        list.close();
        const QString pdf = folder + QStringLiteral("/all.pdf");
        const Run run = Journal(
            {"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--date", "2026-06-05"}, folder);
        // The code reports the worst kiosk, yet the checks below show that the other two still got
        // their pages.
        QCOMPARE(run.exitCode, 3);  // the worst: a database not found
        // The kiosk's name stands in front of its problem, so that in a long list the owner can
        // tell which one failed.
        QVERIFY2(run.err.contains(QStringLiteral("Парк: ")), qPrintable(run.err));
        const QStringList pages =
            Execute("pdftotext", {"-layout", pdf, "-"}, folder).out.split('\f');
        // Guards the indexing below, which needs three pages. The whole text is printed if there
        // are fewer.
        QVERIFY2(pages.size() >= 3, qPrintable(pages.join("|")));
        QVERIFY(pages[0].trimmed().startsWith(QStringLiteral("Вокзал")));
        QVERIFY(pages[0].contains(QStringLiteral("Утро")));
        QVERIFY(pages[1].trimmed().startsWith(QStringLiteral("Рынок")));
        // A log without a single sale is no error: the kiosk still gets a sheet, down to its total
        // line.
        QVERIFY(pages[1].contains(QStringLiteral("Итого")));
        QVERIFY(pages[2].trimmed().startsWith(QStringLiteral("Парк")));
        // The missing kiosk keeps its place in the PDF with a page that gives the reason, so a gap
        // cannot pass unnoticed in print.
        QVERIFY2(pages[2].contains(QStringLiteral("Заказа нет: База не найдена!")),
                 qPrintable(pages[2]));

        // Both kiosks found: done.
        QVERIFY(list.open(QIODevice::WriteOnly));
        // Opening with WriteOnly emptied the file, so this replaces the old list and the line for
        // Парк is gone.
        list.write(QStringLiteral("Вокзал\t%1\nРынок\t%2\n")
                       .arg(first.PutFile(), second.PutFile())
                       .toUtf8());
        list.close();
        // An empty log does not lower the result: with both databases found the run ends with 0.
        QCOMPARE(Journal({"--order-sheet", pdf, "--kiosks", "kiosks.txt"}, folder).exitCode, 0);

        // A list that cannot be read, or options that do not go with it: nothing is written.
        QVERIFY(QFile::remove(pdf));
        // The PDF was removed just before, so its absence at the end proves that none of these
        // refusals wrote one. An unreadable list is a wrong argument (2), unlike a database that
        // is not found (3).
        QCOMPARE(Journal({"--order-sheet", pdf, "--kiosks", "missing.txt"}, folder).exitCode, 2);
        // Each line of the list brings its own Put file and name, so --put, and --kiosk-name
        // below, contradict it.
        QCOMPARE(
            Journal({"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--put", "Put.txt"}, folder)
                .exitCode,
            2);
        QCOMPARE(
            Journal({"--order-sheet", pdf, "--kiosks", "kiosks.txt", "--kiosk-name", "A"}, folder)
                .exitCode,
            2);
        // The list alone asks for nothing: without --order-sheet there is no command to run.
        QCOMPARE(Journal({"--kiosks", "kiosks.txt"}, folder).exitCode, 2);
        QVERIFY(!QFile::exists(pdf));
    }

    // Takes one database through a refused file, a clash with a logged day and the replacement of
    // that day, and reads the table after each step to show that a file is written whole or not at
    // all.
    void importFromTheCommandLine() {
        const ScratchDatabase db(kPapers + kiosk::journal_test::kEmptyLog +
                                 "insert into Prodazhi values ('2026-03-02', 1, 10, 2);");
        const QString put = db.PutFile();
        // Inside a lambda a failed QVERIFY leaves only the lambda and not the test, though the
        // failure is still recorded. The file is flushed and closed when the QFile goes out of
        // scope.
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(db.Folder() + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // Asks the sqlite3 tool instead of the program under test, so the check does not lean on
        // the code being tested. The inner select sorts the rows first, which makes the joined
        // text comparable.
        const auto stored = [&] {
            return Execute("sqlite3",
                           {db.Folder() + "/journal.db",
                            "select group_concat(Den || ' ' || Id || ' ' || "
                            "Postavleno || ' ' || Prodano, '; ') from "
                            "(select * from Prodazhi order by Den, Id)"},
                           db.Folder())
                .out.trimmed();
        };
        const QString before = QStringLiteral("2026-03-02 1 10 2");
        QCOMPARE(stored(), before);

        // Problems: each printed with its line, nothing written.
        write("bad.csv",
              "Дата;Газета;Привезли;Продано\n03.03.2026;Утро;5;4\n"
              "04.03.2026;Утро;3;4\n");
        const Run bad = Journal({"--put", put, "--import", "bad.csv"}, db.Folder());
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains(QStringLiteral("bad.csv: строка 3: продано 4 больше поставки 3")),
                 qPrintable(bad.err));
        // Nothing was written, so nothing may be announced on standard output.
        QVERIFY(bad.out.isEmpty());
        QCOMPARE(stored(), before);

        // A day already in the log: refused, then replaced with --replace.
        write("good.csv",
              "Date,Newspaper,Delivered,Returned\r\n2026-03-02,Утро,12,1\r\n"
              "2026-03-03,2,8,0\r\n");
        // This file has English headings, commas, and returns in place of sales. Its first row
        // clashes with the day already logged, and the second row, though new, has to wait with
        // it.
        const Run existing = Journal({"--put", put, "--import", "good.csv"}, db.Folder());
        QCOMPARE(existing.exitCode, 1);
        QVERIFY2(existing.err.contains(
                     QStringLiteral("good.csv: строка 2: «Утро» за 2026-03-02 уже есть в журнале")),
                 qPrintable(existing.err));
        QCOMPARE(stored(), before);
        const Run replaced =
            Journal({"--put", put, "--import", "good.csv", "--replace"}, db.Folder());
        QCOMPARE(replaced.exitCode, 0);
        // The count covers both the replaced row and the added one.
        QCOMPARE(replaced.out, QStringLiteral("Записано строк: 2\n"));
        // Sales are worked out as delivered less returned: 12 - 1 = 11 and 8 - 0 = 8. The second
        // row named its title by the number 2 instead of by name.
        QCOMPARE(stored(), QStringLiteral("2026-03-02 1 12 11; 2026-03-03 2 8 8"));

        // A missing import file is a wrong argument, while a missing Put file below means that no
        // database was found, and that has its own code.
        QCOMPARE(Journal({"--put", put, "--import", "missing.csv"}, db.Folder()).exitCode, 2);
        QCOMPARE(Journal({"--put", db.Folder() + "/none.txt", "--import", "good.csv"}, db.Folder())
                     .exitCode,
                 3);
    }

    // A file that goes on with the issue the log holds: Неделя, delivered on Mondays, 30 copies
    // on 2 March with 23 sold, so 7 left.
    void importGoesOnWithTheIssueInTheLog() {
        const ScratchDatabase db(kPapers + kiosk::journal_test::kEmptyLog +
                                 "insert into Prodazhi values ('2026-02-23', 3, 30, 28), "
                                 "('2026-03-02', 3, 30, 23);");
        // The lambda returns a Run, so QVERIFY's bare return would not compile in it. A file that
        // cannot be opened gives the default Run, whose -1 fails the caller's check.
        const auto importFile = [&](const QByteArray& rows) {
            QFile file(db.Folder() + "/week.csv");
            if (!file.open(QIODevice::WriteOnly))
                return Run{};
            file.write("Дата;Газета;Привезли;Продано;Возврат\n" + rows);
            // The program reads the file while this function is still running, so it has to be
            // closed, and thereby flushed, before the start.
            file.close();
            return Journal({"--put", db.PutFile(), "--import", "week.csv"}, db.Folder());
        };
        // The log has 23 of 30 sold for the issue of 2 March. Selling 8 more makes 31, above the
        // delivery. Returning 6 on the day of the next delivery makes 23 + 6 = 29, which does not
        // account for all 30.
        const struct {
            QByteArray rows;
            QString problem;
        } refused[] = {
            {"04.03.2026;Неделя;;8;\n",
             QStringLiteral("строка 2: продано за выпуск от 2026-03-02 уже 31 больше поставки 30")},
            {"09.03.2026;Неделя;30;5;6\n",
             QStringLiteral("строка 2: продано 23 и возврат 6 в сумме не равны поставке 30")},
        };
        for (const auto& c : refused) {
            const Run run = importFile(c.rows);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains("week.csv: " + c.problem), qPrintable(run.err));
        }
        // Two more copies of the same issue on a day without a delivery, hence the empty cell: 23
        // + 2 = 25 sold and 5 left. The refused rows above must have left no trace for this to
        // hold.
        const Run later = importFile("04.03.2026;Неделя;;2;\n");
        QCOMPARE(later.exitCode, 0);
        QCOMPARE(later.out, QStringLiteral("Записано строк: 1\n"));
        // Depends on the import just before it: 25 sold and 5 returned add up to the 30 delivered.
        // Against the earlier 23 the same row would be refused.
        const Run returns = importFile("09.03.2026;Неделя;30;5;5\n");
        QVERIFY2(returns.exitCode == 0, qPrintable(returns.err));
    }

    // From an empty folder: a database and its Put.txt, the titles from an owner's spreadsheet,
    // then sales whose headings are named with --columns. Each refusal changes nothing.
    void aDatabaseAndItsTitlesFromNothing() {
        // This test starts without ScratchDatabase, since creating the database is what it is
        // about. The folder and its contents are deleted with this object.
        QTemporaryDir dir;
        const QString folder = dir.path();
        // Opening with WriteOnly empties an existing file, which lets the test write on-sale.csv
        // twice with different contents.
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(folder + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // Reads one of the folder's databases with the sqlite3 tool. An error message would go to
        // standard error and leave this text empty, so a failed query cannot match an expected
        // value.
        const auto query = [&](const QString& database, const QString& sql) {
            return Execute("sqlite3", {folder + '/' + database, sql}, folder).out.trimmed();
        };

        const Run made = Journal({"--new-database", "kiosk.db"}, folder);
        QCOMPARE(made.exitCode, 0);
        QVERIFY2(made.err.isEmpty(), qPrintable(made.err));
        QFile put(folder + "/Put.txt");
        QVERIFY(put.open(QIODevice::ReadOnly));
        const QByteArray line = put.readAll();
        // Put.txt is a single connection line with the database's full path, so the later commands
        // in this folder need no --put.
        QCOMPARE(line, "Driver=SQLite3;Database=" + folder.toUtf8() + "/kiosk.db;NoCreat=1\n");
        put.close();
        // These are the tables a new database starts with. The name Tab1 sorts before tab2 because
        // the comparison is by bytes, with capitals first. Grafik_vyhoda is not among them and is
        // first read after an import that has days on sale.
        QCOMPARE(query("kiosk.db",
                       "select group_concat(name, ' ') from (select name from "
                       "sqlite_master where type = 'table' order by name)"),
                 QStringLiteral("Dni_vyhoda Kiosk Prodazhi Tab1 tab2"));

        // The file is there: exit 2, nothing changed. Put.txt there: left, the line printed.
        QCOMPARE(Journal({"--new-database", "kiosk.db"}, folder).exitCode, 2);
        // Put.txt already points at the first database and must go on doing so. The new connection
        // line is printed for the owner to use instead.
        const Run second = Journal({"--new-database", "second.db"}, folder);
        QCOMPARE(second.exitCode, 0);
        QVERIFY(second.out.contains(folder + "/second.db;NoCreat=1"));
        QVERIFY(put.open(QIODevice::ReadOnly));
        QCOMPARE(put.readAll(), line);
        put.close();
        // Standard output full: the line the owner must copy goes to standard error, exit 1.
        const Run lost = Execute(
            "sh", {"-c", "exec \"$0\" \"$@\" > /dev/full", KIOSK_JOURNAL_BINARY, "--new-database",
                   "third.db"},
            folder);
        // The shell replaces itself with the program through exec, so this is the program's own
        // exit code. Writing to /dev/full always fails for lack of space, and a line lost that way
        // must not count as success.
        QCOMPARE(lost.exitCode, 1);
        QVERIFY2(lost.err.contains(folder + "/third.db;NoCreat=1"), qPrintable(lost.err));
        // What a killed run left beside the file it was making is cleared by the next.
        write("fourth.db.new-Ab12Cd", "half a database");
        write("fourth.db.new-Ab12Cd-journal", "its journal");
        QCOMPARE(Journal({"--new-database", "fourth.db"}, folder).exitCode, 0);
        // The pattern also matches the name ending in -journal, so both planted leftovers must be
        // gone, together with whatever the successful run made for itself under such a name.
        QVERIFY(QDir(folder).entryList({"fourth.db.new-*"}, QDir::Files | QDir::Hidden).isEmpty());

        // Titles in Windows-1251 with the owner's headings; a weekly one.
        write("titles.csv", Cp1251("Наименование;Цена продажи;Цена закупки;Цена возврата;"
                                   "Дни выхода\r\nУтро;45,5;30;10;пн-сб\r\n"
                                   "Неделя;60;40;0;чт\r\n"));
        // The file has Windows-1251 letters, the owner's own headings, a decimal comma in 45,5 and
        // days written as a range. All of it has to be understood without further options or
        // warnings.
        const Run titles = Journal({"--newspapers", "titles.csv"}, folder);
        QCOMPARE(titles.exitCode, 0);
        QVERIFY2(titles.err.isEmpty(), qPrintable(titles.err));
        // The Ids are given in the order of the file's lines, and 45,5 is stored as 45.5.
        const QString stored = "1 Утро 45.5 30 10; 2 Неделя 60 40 0";
        const QString papers =
            "select group_concat(Id || ' ' || Gaz || ' ' || Chena_prod || ' ' || "
            "Chena_zak || ' ' || Chena_vozv, '; ') from tab2";
        QCOMPARE(query("kiosk.db", papers), stored);
        // The days are stored as a sum of bits with Monday as 1. Monday to Saturday is 1 + 2 + 4 +
        // 8 + 16 + 32 = 63, and Thursday alone is 8.
        QCOMPARE(query("kiosk.db", "select group_concat(Id || '=' || Dni) from Dni_vyhoda"),
                 QStringLiteral("1=63,2=8"));

        // Names already there: only with --replace. A bad line: nothing at all.
        write("prices.csv",
              "Title,Sale price,Purchase price,Return price\nУтро,50,30,10\n"
              "Вечер,20,12,1\n");
        // Утро is already in the table. Вечер, on the next line, is new, but it has to stay out as
        // well, because a file goes in whole or not at all.
        const Run again = Journal({"--newspapers", "prices.csv"}, folder);
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains(QStringLiteral("prices.csv: строка 2: «Утро» уже есть")),
                 qPrintable(again.err));
        QCOMPARE(query("kiosk.db", papers), stored);
        write("bad.csv",
              "Газета;Цена продажи;Цена закупки;Цена возврата;Дни выхода\n"
              "Вечер;20;12;1;по пятницам\n");
        // --replace permits changing known titles. It does not make an unreadable days cell
        // acceptable.
        const Run bad = Journal({"--newspapers", "bad.csv", "--replace"}, folder);
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains(QStringLiteral("bad.csv: строка 2: дни выхода «по пятницам»")),
                 qPrintable(bad.err));
        QCOMPARE(query("kiosk.db", papers), stored);
        // Two new titles that look alike (a Latin a in the second): only the write's own check
        // sees the clash, as it sees a title another client added meanwhile. The row's problem
        // all the same, in the owner's words, and nothing written.
        write("alike.csv",
              "Газета;Цена продажи;Цена закупки;Цена возврата\nЗаря;20;12;1\nЗaря;20;12;1\n");
        const Run alike = Journal({"--newspapers", "alike.csv"}, folder);
        QCOMPARE(alike.exitCode, 1);
        QVERIFY2(alike.err.contains(QStringLiteral(
                     "alike.csv: строка 3: Название похоже на название другой газеты: "
                     "ничего не записано")),
                 qPrintable(alike.err));
        QCOMPARE(query("kiosk.db", papers), stored);
        // The same file that was refused above. Утро gets its new price under its old Id 1, Вечер
        // is added with the next number 3, and Неделя, which the file does not mention, stays as
        // it was.
        QCOMPARE(Journal({"--newspapers", "prices.csv", "--replace"}, folder).exitCode, 0);
        QCOMPARE(query("kiosk.db", papers),
                 QStringLiteral("1 Утро 50 30 10; 2 Неделя 60 40 0; 3 Вечер 20 12 1"));
        // A file without a days column leaves the days as they are.
        QCOMPARE(query("kiosk.db", "select count(*) from Dni_vyhoda"), QStringLiteral("2"));
        // Days on sale without a days column: written, the days left; an empty cell clears them.
        const QString onSale = "select group_concat(Id || '=' || Dni_prodazhi) from Grafik_vyhoda";
        write("on-sale.csv", "Title,Sale price,Purchase price,Return price,Days on sale\n"
                             "Неделя,60,40,0,3\n");
        // The file gives 3 days on sale for Неделя and has no column for publication days. The two
        // settings live in separate tables, so Dni_vyhoda must still hold its two rows.
        QCOMPARE(Journal({"--newspapers", "on-sale.csv", "--replace"}, folder).exitCode, 0);
        QCOMPARE(query("kiosk.db", onSale), QStringLiteral("2=3"));
        QCOMPARE(query("kiosk.db", "select count(*) from Dni_vyhoda"), QStringLiteral("2"));
        write("on-sale.csv", "Title,Sale price,Purchase price,Return price,Days on sale\n"
                             "Неделя,60,40,0,\n");
        // An empty cell under the heading is an instruction, unlike a missing column: the row for
        // Неделя has to disappear from Grafik_vyhoda.
        QCOMPARE(Journal({"--newspapers", "on-sale.csv", "--replace"}, folder).exitCode, 0);
        QCOMPARE(query("kiosk.db", "select count(*) from Grafik_vyhoda"), QStringLiteral("0"));

        // Before any sale, the owner's copy leaves off the titles whose days say they do not
        // come out: on a Sunday only Вечер, which has no days set; on a Thursday all three.
        const auto ownerCopy = [&](const QString& date) {
            const QString pdf = folder + "/owner-" + date + ".pdf";
            const Run sheet = Journal(
                {"--order-sheet", pdf, "--date", date, "--owner-copy"}, folder);
            return sheet.exitCode == 0
                       ? Execute("pdftotext", {"-layout", pdf, "-"}, folder).out
                       : QString();
        };
        const QString sunday = ownerCopy("2026-03-08");
        // Has to stand before the check that two titles are absent, because an empty text from a
        // failed run would satisfy that one.
        QVERIFY2(sunday.contains(QStringLiteral("Вечер")), qPrintable(sunday));
        QVERIFY2(!sunday.contains(QStringLiteral("Утро")) &&
                     !sunday.contains(QStringLiteral("Неделя")),
                 qPrintable(sunday));
        // 2026-03-05 is a Thursday, which lies within the Monday to Saturday of Утро and is the
        // one day of Неделя. Вечер has no days set, so nothing excludes it.
        const QString thursday = ownerCopy("2026-03-05");
        for (const QString name : {"Утро", "Неделя", "Вечер"})
            QVERIFY2(thursday.contains(name), qPrintable(thursday));

        // Sales under headings nobody knows: the columns are listed, then named.
        write("sales.csv", "Число;Что;Сколько было;Сколько ушло\n02.03.2026;Утро;10;4\n");
        // None of the four headings is known. The message numbers the columns from 1, and those
        // are the numbers --columns takes below.
        const Run unknown = Journal({"--import", "sales.csv"}, folder);
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY2(unknown.err.contains(QStringLiteral("1 «Число», 2 «Что»")),
                 qPrintable(unknown.err));
        // This mapping uses the word paper and names neither deliveries nor sales. It is a wrong
        // argument (2), whereas the unknown headings above were a failed import (1).
        QCOMPARE(Journal({"--import", "sales.csv", "--columns", "date=1,paper=2"}, folder).exitCode,
                 2);
        // With all four columns named the unchanged file goes in, which shows that the headings
        // were the sole obstacle.
        const Run mapped =
            Journal({"--import", "sales.csv", "--columns", "date=1,newspaper=2,delivered=3,sold=4"},
                    folder);
        QCOMPARE(mapped.exitCode, 0);
        QCOMPARE(query("kiosk.db",
                       "select Den || ' ' || Id || ' ' || Postavleno || ' ' || Prodano "
                       "from Prodazhi"),
                 QStringLiteral("2026-03-02 1 10 4"));
    }

    // Days the owner set in the journal replace what the log shows, for the report as for the
    // sheet: Утро, logged every day, set to Thursdays.
    void theDaysTheOwnerSetDecide() {
        // The 8 is the bit for Thursday when Monday is 1. The log has Утро delivered on each of
        // its seventy days, so log and setting disagree on the other six weekdays.
        const ScratchDatabase db(kLog +
                                 kiosk::testing::CreateTable(kiosk::schema::kPublicationDays) +
                                 "insert into Dni_vyhoda values (1, 8);");
        const QString put = db.PutFile();
        const Run report =
            Execute(QStringLiteral(KIOSK_REPORT_BINARY),
                    {"--put", put, "--sales", "--by-weekday", "--format", "csv"}, db.Folder());
        QCOMPARE(report.exitCode, 0);
        // Splitting on an optional carriage return and a line feed leaves the fields clean at both
        // ends, so trimming is not needed here.
        const QStringList records =
            report.out.split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts);
        const QStringList header = records.value(0).split(',');
        const auto id = header.indexOf("id"), day = header.indexOf("weekday"),
                   published = header.indexOf("published");
        // A heading that is not found gives -1, and the loop would then compare empty strings.
        // This stops the test with the real cause.
        QVERIFY(id >= 0 && day >= 0 && published >= 0);
        int seen = 0;
        for (const QString& record : records.mid(1)) {
            const QStringList fields = record.split(',');
            if (fields.value(id) != "1")
                continue;
            ++seen;
            // Weekday 4 is Thursday in the report's Monday-first numbering, the one day that has
            // to be marked as published.
            QCOMPARE(fields.value(published), fields.value(day) == "4" ? "1" : "0");
        }
        // The loop passes over the other titles, so without this count a report with no row for
        // Утро would pass. One row per weekday makes 7.
        QCOMPARE(seen, 7);
    }

    // Repeats the main commands under an English locale: the sheet, the owner's remarks, an
    // import's problem and the help text. The help is also asked for in Russian, to show that the
    // locale is what decides.
    void englishUnderAnotherLanguage() {
        const ScratchDatabase db(kLog);
        const QString pdf = db.Folder() + QStringLiteral("/sheet.pdf");
        QCOMPARE(Journal({"--put", db.PutFile(), "--order-sheet", pdf, "--date", "2026-06-05"},
                         db.Folder(), "en_US.UTF-8")
                     .exitCode,
                 0);
        const QString text = Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder()).out;
        // The words change with the language, but the date keeps its day.month.year form.
        QVERIFY2(text.contains(QStringLiteral("Order for 05.06.2026, Friday")), qPrintable(text));
        QCOMPARE(Journal({"--put", db.PutFile(), "--order-sheet", pdf, "--date", "2026-06-05",
                          "--owner-copy"},
                         db.Folder(), "en_US.UTF-8")
                     .exitCode,
                 0);
        const QString owner = Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder()).out;
        // The English wording of the remark on Неделя, which always sells out at 12.
        QVERIFY2(owner.contains(QStringLiteral("little data above 12: to check, you may order")),
                 qPrintable(owner));

        // The import's problems are worded in the same language.
        QFile csv(db.Folder() + QStringLiteral("/bad.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Date,Newspaper,Delivered,Sold\n2026-06-01,Nobody,3,4\n");
        csv.close();
        const Run bad =
            Journal({"--put", db.PutFile(), "--import", "bad.csv"}, db.Folder(), "en_US.UTF-8");
        // The file's problem is still a failed import, code 1: the language changes the wording
        // and not the result.
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains(QStringLiteral("bad.csv: line 2: unknown newspaper \"Nobody\"")),
                 qPrintable(bad.err));
        QVERIFY(Journal({"--help"}, db.Folder(), "en_US.UTF-8").out.startsWith("Usage:"));
        QVERIFY(Journal({"--help"}, db.Folder(), "ru_RU.UTF-8").out.startsWith("Использование:"));
    }

    // A sheet that cannot be written whole is an error, and the sheet saved before stays as it
    // was, with nothing left beside it: a full device, a file-size limit, a missing folder.
    // --timeout bounds the wait for another program's lock, as kiosk-report's does.
    void theTimeOutBoundsAWaitForALock() {
        // A second process holds the database locked while the program tries to import. After the
        // lock is released the same command is run again.
        const ScratchDatabase db(kPapers + kiosk::journal_test::kEmptyLog);
        QFile csv(db.Folder() + "/day.csv");
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Дата;Газета;Привезли;Продано\n02.03.2026;Утро;10;4\n");
        csv.close();
        QProcess holder;
        holder.start("sqlite3", {db.Folder() + "/journal.db"});
        QVERIFY(holder.waitForStarted());
        // The select is there as a signal. The shell runs the lines in order, so its output
        // appears only after the begin has been carried out.
        holder.write("begin exclusive;\nselect 'held';\n");
        // Waits for that signal. Starting the import earlier could let it finish before the lock
        // is taken, and the test would then depend on timing.
        QVERIFY(holder.waitForReadyRead(10000));
        const Run locked = Journal(
            {"--put", db.PutFile(), "--timeout", "1", "--import", "day.csv"}, db.Folder());
        // The wait for the lock gives up after the one second allowed, and the import counts as
        // failed (1).
        QCOMPARE(locked.exitCode, 1);
        QVERIFY2(locked.err.contains(QStringLiteral("database is locked")), qPrintable(locked.err));
        // The end of its input makes the sqlite3 shell exit, which rolls back its open transaction
        // and frees the lock.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        // Succeeds without --replace, which also shows that the run that timed out stored nothing:
        // the day would otherwise be refused as already logged.
        QCOMPARE(
            Journal({"--put", db.PutFile(), "--timeout", "1", "--import", "day.csv"}, db.Folder())
                .exitCode,
            0);
    }

    // A year mistyped into the future: the import refuses its line and writes nothing; and a
    // log that holds such a row all the same (written by another tool) still gives tomorrow's
    // sheet its orders, publication being judged up to today.
    void aSalesDayMistypedIntoTheFuture() {
        // The log covers the 28 days up to yesterday, counted from the current local date, because
        // the sheet below is asked for without a date. Sales are 4 + n % 5, so between 4 and 8 of
        // the 10 delivered, and Утро never sells out.
        const ScratchDatabase db(
            kPapers + kiosk::journal_test::kEmptyLog +
            "with recursive days(n) as (select 1 union all select n + 1 from days where n < 28)"
            " insert into Prodazhi select date('now', 'localtime', '-' || n || ' days'), 1, 10,"
            " 4 + n % 5 from days;");
        QFile csv(db.Folder() + "/typo.csv");
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Дата;Газета;Привезли;Продано\n15.12.2062;Вечер;60;50\n");
        csv.close();
        // Counts the rows with the sqlite3 tool, as text, so the expected value below is a string.
        const auto rows = [&] {
            return Execute("sqlite3", {db.Folder() + "/journal.db", "select count(*) from Prodazhi"},
                           db.Folder())
                .out.trimmed();
        };
        const Run typo = Journal({"--put", db.PutFile(), "--import", "typo.csv"}, db.Folder());
        QCOMPARE(typo.exitCode, 1);
        QVERIFY2(typo.err.contains(QStringLiteral(
                     "typo.csv: строка 2: дата «15.12.2062» позже завтрашнего дня")),
                 qPrintable(typo.err));
        // Still the 28 rows the test began with.
        QCOMPARE(rows(), QStringLiteral("28"));

        // Puts the future row in past the program's own check. It belongs to Вечер (Id 2), while
        // the rest of the log is for Утро.
        QCOMPARE(Execute("sqlite3",
                         {db.Folder() + "/journal.db",
                          "insert into Prodazhi values ('2062-12-15', 2, 60, 50)"},
                         db.Folder())
                     .exitCode,
                 0);
        const QString pdf = db.Folder() + QStringLiteral("/sheet.pdf");
        // No --date is given, so the sheet is for tomorrow and the log's recent days are what it
        // has to go by.
        const Run sheet = Journal({"--put", db.PutFile(), "--order-sheet", pdf}, db.Folder());
        QCOMPARE(sheet.exitCode, 0);
        const Run text = Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder());
        const QRegularExpression total(QStringLiteral("Итого +([0-9]+)"));
        const QRegularExpressionMatch match = total.match(text.out);
        QVERIFY2(match.hasMatch(), qPrintable(text.out));
        // A total above zero is enough to show that the row from 2062 did not push the real sales
        // days out of consideration.
        QVERIFY2(match.captured(1).toInt() > 0, qPrintable(text.out));
    }

    // A database made before tab2 had a key, its rows out of Id order: the sheet lists the
    // titles by Id, and a title whose Id is on two rows gets no order on either, which the run
    // reports while the others' orders stand.
    void theSheetListsByIdAndNeverOrdersADuplicateId() {
        // Keeps just the sales part of kLog. What stands before it sets up tab2, and this test
        // brings its own tab2 without a key. If the searched text ever changes, find gives npos
        // and substr throws.
        const std::string log = kLog.substr(kLog.find("create table Prodazhi"));
        const ScratchDatabase db(
            "create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18, 1),"
            " Chena_zak decimal(18, 1), Chena_vozv decimal(18, 1));"
            "insert into tab2 values (3, 'Неделя', 20.0, 14.0, 5.0), (1, 'Утро', 6.0, 3.0, 1.0),"
            " (2, 'Вечер', 12.0, 8.5, 3.0), (2, 'Вечер-2', 12.0, 8.5, 3.0);" +
            log);
        const QString pdf = db.Folder() + QStringLiteral("/sheet.pdf");
        const Run sheet = Journal(
            {"--put", db.PutFile(), "--order-sheet", pdf, "--date", "2026-06-05", "--owner-copy"},
            db.Folder());
        // The sheet is written, as the text below shows, but a title without its order must not
        // pass as full success.
        QCOMPARE(sheet.exitCode, 1);
        // Both titles that share Id 2 are named, this one and Вечер-2 below, so the owner sees
        // which rows to tell apart.
        QVERIFY2(sheet.err.contains(QStringLiteral("Вечер: Id 2 у нескольких газет в tab2")),
                 qPrintable(sheet.err));
        QVERIFY2(sheet.err.contains(QStringLiteral("Вечер-2: Id 2")), qPrintable(sheet.err));
        const Run text = Execute("pdftotext", {"-layout", pdf, "-"}, db.Folder());
        QCOMPARE(text.exitCode, 0);
        // simplified() turns each run of blanks and line breaks into one space, so this single
        // pattern covers the whole table. The rows went in as 3, 1, 2, 2 and must be listed as 1,
        // 2, 2, 3. The total of 49 is made of the orders for Утро and Неделя alone.
        const QRegularExpression lines(
            QStringLiteral("1 Утро \\d+ [\\d.]+ 2 Вечер — Id 2 у нескольких газет в tab2.* 3 "
                           "Вечер-2 — Id 2 .* 4 Неделя \\d+ .* Итого 49 "));
        QVERIFY2(lines.match(text.out.simplified()).hasMatch(), qPrintable(text.out));
    }

    void aFailedSheetKeepsTheOldOne_data() {
        // The target is handed to the program as written. A relative one is therefore looked up in
        // the scratch folder, where the old sheet.pdf lies.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("limit");  // ulimit -f, in 512-byte blocks; empty for none
        QTest::addColumn<QString>("planted");  // what the target is made before the run
        QTest::newRow("full device") << "/dev/full"
                                     << "" << "";
        // Four blocks are 2048 bytes, and the target is the old sheet itself. This is the row in
        // which writing straight into the file would destroy what was there.
        QTest::newRow("file-size limit") << "sheet.pdf"
                                         << "4" << "";
        // The program must report the missing folder and not create it: the folder listing has to
        // be the same afterwards.
        QTest::newRow("no such folder") << "missing/sheet.pdf"
                                        << "" << "";
        // A link planted where the sheet goes never leads the write elsewhere.
        QTest::newRow("a link to the old sheet") << "zakaz.pdf"
                                                 << "" << "link";
        QTest::newRow("a dangling link") << "zakaz.pdf"
                                         << "" << "dangling";
        // Opening a pipe for writing normally blocks until somebody reads it. A program that tried
        // would hang until Execute gave up, and the exit code would be -1 instead of 1.
        QTest::newRow("a pipe with no reader") << "zakaz.pdf"
                                               << "" << "pipe";
    }
    // Saves an old sheet, plants what the row asks for and notes the folder's contents. Then it
    // lets the run fail and requires the folder and the old sheet to be just as before.
    void aFailedSheetKeepsTheOldOne() {
        QFETCH(QString, target);
        QFETCH(QString, limit);
        QFETCH(QString, planted);
        const ScratchDatabase db(kLog);
        const QString put = db.PutFile();
        const QString old = db.Folder() + QStringLiteral("/sheet.pdf");
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the sheet saved yesterday");
        file.close();
        // The system calls below need the path as bytes in the file system's encoding. For the
        // absolute and the missing targets the value is not used, since those rows plant nothing.
        const QByteArray where = QFile::encodeName(db.Folder() + "/" + target);
        // A relative link is resolved from the folder it lies in, so this one leads to the old
        // sheet next to it, and the one below to a file that does not exist.
        if (planted == "link")
            QCOMPARE(::symlink("sheet.pdf", where.constData()), 0);
        else if (planted == "dangling")
            QCOMPARE(::symlink("nowhere.pdf", where.constData()), 0);
        else if (planted == "pipe")
            QCOMPARE(::mkfifo(where.constData(), 0600), 0);
        // System is needed to list pipes and links that lead nowhere, and Hidden to notice a
        // temporary file whose name starts with a dot.
        const auto entries = [&] {
            return QDir(db.Folder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                               QDir::NoDotAndDotDot);
        };
        // Taken after the Put file, the old sheet and the planted entry are in place, so that
        // anything more found later came from the run.
        const QStringList before = entries();

        const QStringList arguments{"--put", put, "--order-sheet", target, "--date", "2026-06-05"};
        // With a limit the program is started through a shell, so that the limit binds the program
        // and not the test itself. exec keeps the program's own exit code.
        const Run run =
            limit.isEmpty()
                ? Journal(arguments, db.Folder())
                : Execute("sh",
                          QStringList{"-c", "ulimit -f " + limit + "; exec \"$0\" \"$@\"",
                                      KIOSK_JOURNAL_BINARY} +
                              arguments,
                          db.Folder());
        // For the file-size row this also means that the program survived the limit: exceeding it
        // raises a signal that ends a process by default, and Execute would have returned -1.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Не удалось записать")), qPrintable(run.err));
        // Neither a half-written temporary file nor the removal of the planted link or pipe would
        // pass here.
        QCOMPARE(entries(), before);
        // Had the write followed the dangling link, it would have created this file.
        QVERIFY(planted != "dangling" || !QFile::exists(db.Folder() + "/nowhere.pdf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In the row with a link to the old sheet, this shows that the write did not go through
        // the link either.
        QCOMPARE(file.readAll(), QByteArray("the sheet saved yesterday"));
    }

    // What the import cannot read, or finds nothing in, is an error with the file's name: a
    // folder or a device is a wrong argument (2), the rest a failed import (1).
    void importOfAFileThatIsNoSpreadsheet_data() {
        // The first two rows name something that is not a regular file, which can be told from the
        // argument alone. The others are files that fail once the import deals with them. That is
        // the line between codes 2 and 1.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "." << 2 << "не файл";
        // A device without an end: an attempt to read it whole would never finish.
        QTest::newRow("device") << "/dev/zero" << 2 << "не файл";
        QTest::newRow("over the size cap") << "huge.csv" << 1 << "больше 256 МБ";
        QTest::newRow("header only") << "header.csv" << 1 << "header.csv: в файле нет строк";
        QTest::newRow("UTF-16") << "utf16.csv" << 1 << "utf16.csv: строка 1: файл в кодировке UTF-16";
        QTest::newRow("CR line ends") << "mac.csv" << 1
                                      << "mac.csv: строка 1: строки разделены одним знаком CR";
    }
    void importOfAFileThatIsNoSpreadsheet() {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // All the sample files are made for each row, but just the one named by the row is
        // imported.
        const ScratchDatabase db(std::string(kPapers) +
                                 "create table Prodazhi (Den text, Id integer, Postavleno "
                                 "integer, Prodano integer, primary key (Den, Id));");
        QFile header(db.Folder() + "/header.csv");
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write("Дата;Газета;Привезли;Продано\r\n");
        header.close();
        const QString rows = QStringLiteral("Дата;Газета;Привезли;Продано\r\n02.03.2026;Утро;5;4\r\n");
        QFile utf16(db.Folder() + "/utf16.csv");
        QVERIFY(utf16.open(QIODevice::WriteOnly));
        // These two bytes are the byte order mark of little-endian UTF-16.
        utf16.write("\xFF\xFE");
        // Writes the string's code units as they lie in memory, two bytes for each, hence the
        // doubled size. This agrees with the mark above on a little-endian machine.
        utf16.write(reinterpret_cast<const char*>(rows.utf16()), rows.size() * 2);
        utf16.close();
        QFile mac(db.Folder() + "/mac.csv");
        QVERIFY(mac.open(QIODevice::WriteOnly));
        // Taking the line feeds out of the CR LF pairs leaves single carriage returns as the
        // separators.
        mac.write(QString(rows).remove('\n').toUtf8());
        mac.close();
        // Sparse: it takes no room on disk.
        QFile huge(db.Folder() + "/huge.csv");
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // 257 MiB, one more than the 256 named in the expected message. resize extends the file
        // without writing any data.
        QVERIFY(huge.resize(257LL * 1024 * 1024));
        huge.close();

        const Run run = Journal({"--put", db.PutFile(), "--import", file}, db.Folder());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Standard output is where the count of written rows goes, so a failed import must leave
        // it empty.
        QVERIFY(run.out.isEmpty());
    }

    // Names from the file or from tab2 reach the terminal with their control bytes escaped,
    // and a long one cut to a line that says how long it was.
    void messagesQuoteNamesSafely() {
        // The stored name carries an escape character followed by [2J, the sequence that clears a
        // terminal's screen. Its sale on 2026-03-02 is there for the last import to clash with.
        const ScratchDatabase db(
            std::string(kPapers) +
            "insert into tab2 values (9, 'Ночь' || char(27) || '[2J', 1, 1, 0);"
            "create table Prodazhi (Den text, Id integer, Postavleno "
            "integer, Prodano integer, primary key (Den, Id));"
            "insert into Prodazhi values ('2026-03-02', 9, 3, 3);");
        const QByteArray longName(100000, 'Z');
        QFile csv(db.Folder() + "/names.csv");
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // The first name is a terminal sequence that would set the window's title, from the escape
        // character to the closing bell. The second is 100000 letters long. Neither is a title in
        // tab2.
        csv.write(
            "Дата;Газета;Привезли;Продано\n"
            "02.03.2026;\"\x1b]0;title\x07\";5;4\n"
            "02.03.2026;" +
            longName + ";5;4\n");
        csv.close();
        const Run unknown = Journal({"--put", db.PutFile(), "--import", "names.csv"}, db.Folder());
        QCOMPARE(unknown.exitCode, 1);
        // Looks for a backslash, an x and two digits as plain characters, not for the control
        // character itself.
        QVERIFY2(unknown.err.contains(QStringLiteral("«\\x1b]0;title\\x07»")),
                 qPrintable(unknown.err));
        QVERIFY2(unknown.err.contains(QStringLiteral("… (длина 100000)»")),
                 qPrintable(unknown.err.left(2000)));
        // Both problems together stay under 1000 characters, although one of the names alone has
        // 100000.
        QVERIFY(unknown.err.size() < 1000);

        // Twice in the file, then already in the log: the name comes from tab2.
        const auto import = [&](const QByteArray& rows) {
            csv.open(QIODevice::WriteOnly);
            csv.write("Дата;Газета;Привезли;Продано\n" + rows);
            csv.close();
            return Journal({"--put", db.PutFile(), "--import", "names.csv"}, db.Folder());
        };
        const Run twice = import("02.03.2026;9;5;4\n02.03.2026;9;5;4\n");
        QCOMPARE(twice.exitCode, 1);
        QVERIFY2(
            twice.err.contains(QStringLiteral("«Ночь\\x1b[2J» за 2026-03-02 уже есть в строке 2")),
            qPrintable(twice.err));
        // A single row this time, so the clash is with the sale stored when the database was made.
        const Run stored = import("02.03.2026;9;5;4\n");
        QCOMPARE(stored.exitCode, 1);
        QVERIFY2(
            stored.err.contains(QStringLiteral("«Ночь\\x1b[2J» за 2026-03-02 уже есть в журнале")),
            qPrintable(stored.err));
        // Checks all three outputs for a raw escape or bell character, in case a name is quoted a
        // second time somewhere without being escaped.
        for (const Run* run : {&unknown, &twice, &stored})
            QVERIFY2(!run->err.contains(QChar(0x1b)) && !run->err.contains(QChar(0x07)),
                     qPrintable(run->err.left(2000)));
    }

    // --backup and --export for scripts: a copy that holds the same rows, and the log's days as
    // CSV in the interface's style, read back by the import. Wrong days are refused.
    void backupAndExportWithoutTheWindow() {
        // The row for 1 March is there to be left out by the export that begins on 2 March.
        const ScratchDatabase db(kPapers + kiosk::journal_test::kEmptyLog +
                                 "insert into Prodazhi values ('2026-03-01', 2, 4, 4),"
                                 " ('2026-03-02', 1, 10, 2), ('2026-03-03', 1, 8, 8);");
        const QString put = db.PutFile();
        const auto rows = [&](const QString& file) {
            return Execute("sqlite3",
                           {file, "select group_concat(Den || ' ' || Id || ' ' || Postavleno || "
                                  "' ' || Prodano, '; ') from (select * from Prodazhi order by Den, Id)"},
                           db.Folder())
                .out.trimmed();
        };
        // Gives the option and its value joined by an equals sign, a form the program has to
        // accept like the separate one used elsewhere.
        const Run backup = Journal({"--put=" + put, "--backup", "copy.db"}, db.Folder());
        QCOMPARE(backup.exitCode, 0);
        // Compares the rows and not the files, since a faithful copy of a database need not be the
        // same byte for byte.
        QCOMPARE(rows(db.Folder() + "/copy.db"), rows(db.Folder() + "/journal.db"));

        // The start day is typed as day.month.year under an English locale, so the way a day may
        // be entered does not hang on the language.
        const Run exported = Journal({"--put", put, "--export", "log.csv", "--from", "02.03.2026"},
                                     db.Folder(), QStringLiteral("en_GB.UTF-8"));
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out, QStringLiteral("Rows written: 2\n"));
        QFile file(db.Folder() + "/log.csv");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In English the file has English headings and commas, with days in ISO form and records
        // ended by CR LF. The first row is of 2 March, so the starting day itself is included.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Date,Newspaper,Delivered,Sold\r\n2026-03-02,Утро,10,2\r\n"
                                "2026-03-03,Утро,8,8\r\n"));

        // A day that does not exist, a range that ends before it begins, a range without an
        // export, and two commands at once.
        for (const QStringList& wrong :
             {QStringList{"--export", "x.csv", "--from", "31.02.2026"},
              QStringList{"--export", "x.csv", "--from", "2026-03-03", "--to", "2026-03-01"},
              QStringList{"--from", "2026-03-03"}, QStringList{"--backup", "a.db", "--export", "x.csv"}})
            QCOMPARE(Journal(QStringList{"--put", put} + wrong, db.Folder()).exitCode, 2);
        QVERIFY(!QFile::exists(db.Folder() + "/x.csv"));
    }

    void openingHoursFromTheCommandLine() {
        const ScratchDatabase db(kLog);
        const QString put = db.PutFile();
        // Until hours have been saved there is no Kiosk table. sqlite3 then complains on standard
        // error and this text is empty.
        const auto stored = [&] {
            return Execute("sqlite3",
                           {db.Folder() + "/journal.db",
                            "select Otkrytie || '-' || Zakrytie || ' ' || Profil from Kiosk"},
                           db.Folder())
                .out.trimmed();
        };
        // Each refused before anything is written: no Kiosk table, let alone hours.
        for (const QStringList& wrong :
             {QStringList{"--opening-hours", "21:00-07:00"}, QStringList{"--opening-hours", "7-21"},
              QStringList{"--opening-hours", "07:00-24:00"},
              QStringList{"--opening-hours", "07:00-21:00", "--profile", "morning"},
              QStringList{"--profile", "even"},
              QStringList{"--opening-hours", "07:00-21:00", "--kiosk-code", "1"}}) {
            const Run run = Journal(QStringList{"--put", put} + wrong, db.Folder());
            QVERIFY2(run.exitCode == 2, qPrintable(wrong.join(' ') + ": " + run.err));
        }
        // Empty because the table does not exist, so none of the refused runs got as far as
        // creating it.
        QVERIFY(stored().isEmpty());
        const Run saved = Journal({"--put", put, "--opening-hours", "07:00-21:30", "--profile", "even"},
                                  db.Folder());
        QCOMPARE(saved.exitCode, 0);
        QVERIFY2(saved.out.contains(QStringLiteral("07:00-21:30, спрос ровно весь день")), qPrintable(saved.out));
        QCOMPARE(stored(), QStringLiteral("07:00-21:30 even"));
        // A file's sell-out times are judged by these hours, not by 06:00 to 20:00.
        QFile times(db.Folder() + "/times.csv");
        QVERIFY(times.open(QIODevice::WriteOnly));
        // The two times are chosen so that the saved hours and 06:00 to 20:00 give opposite
        // answers. 21:15 is within 07:00 to 21:30 but after 20:00, while 06:45 is before 07:00 but
        // after 06:00.
        times.write("Дата;Газета;Привезли;Продано;Распродано в\n20.03.2026;Утро;10;10;21:15\n"
                    "21.03.2026;Утро;10;10;06:45\n");
        times.close();
        const Run timed = Journal({"--put", put, "--import", "times.csv"}, db.Folder());
        QCOMPARE(timed.exitCode, 1);
        QVERIFY2(timed.err.contains(QStringLiteral(
                     "times.csv: строка 3: время распродажи 06:45 вне часов работы 07:00–21:30")),
                 qPrintable(timed.err));
        QVERIFY2(!timed.err.contains(QStringLiteral("строка 2")), qPrintable(timed.err));
        // Saving hours without a profile does not keep the even one saved before: the profile goes
        // back to early. The new values take the place of the old row, as the single line read
        // below shows.
        const Run byDefault = Journal({"--put", put, "--opening-hours", "06:30-19:00"}, db.Folder());
        QCOMPARE(byDefault.exitCode, 0);
        QVERIFY2(byDefault.out.contains(QStringLiteral("06:30-19:00, спрос больше утром")),
                 qPrintable(byDefault.out));
        QCOMPARE(stored(), QStringLiteral("06:30-19:00 early"));
    }

    // A code the write refuses is said as the command line says its other refusals, in the
    // owner's language, and nothing is written.
    void aKioskCodeRefusedInTheOwnersWords_data() {
        // Both rows use a code of 51 digits, one more than the message allows, and differ in the
        // locale and so in the wording.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("said");
        QTest::newRow("too long") << QString(51, u'7') << "C.UTF-8"
                                  << "kiosk-journal: Код киоска длиннее 50 знаков\n";
        QTest::newRow("in English") << QString(51, u'7') << "en_US.UTF-8"
                                    << "kiosk-journal: The kiosk's code is longer than 50 "
                                       "characters\n";
    }
    void aKioskCodeRefusedInTheOwnersWords() {
        QFETCH(QString, code);
        QFETCH(QString, locale);
        QFETCH(QString, said);
        const ScratchDatabase db(kLog);
        const Run run = Journal({"--put", db.PutFile(), "--kiosk-code", code}, db.Folder(), locale);
        // The argument is well formed and it is the write that turns it down, so the result is 1
        // and not 2.
        QCOMPARE(run.exitCode, 1);
        // Compared whole and not searched, so the program's name in front, the line end and the
        // absence of any further output are all fixed.
        QCOMPARE(run.err, said);
        // The refused code must not even leave an empty Kiosk table behind.
        QCOMPARE(Execute("sqlite3",
                         {db.Folder() + "/journal.db",
                          "select count(*) from sqlite_master where name = 'Kiosk'"},
                         db.Folder())
                     .out.trimmed(),
                 QStringLiteral("0"));
    }

    // Wrong arguments give 2, a missing database 3 and success 0. The order of the steps matters:
    // there is no Put.txt in the folder until PutFile is called near the end.
    void exitCodes() {
        const ScratchDatabase db(kLog);
        const QString pdf = db.Folder() + QStringLiteral("/sheet.pdf");
        // An option that needs a value and has none.
        QCOMPARE(Journal({"--order-sheet"}, db.Folder()).exitCode, 2);
        // --date takes the ISO form alone, unlike --from of the export, which accepts 02.03.2026.
        // The year 0 and the last day before 1900 are well formed but refused too.
        for (const char* date : {"05.06.2026", "0000-01-01", "1899-12-31"})
            QCOMPARE(Journal({"--order-sheet", pdf, "--date", date}, db.Folder()).exitCode, 2);
        // A date, and --replace on the next line, only modify another command and mean nothing by
        // themselves.
        QCOMPARE(Journal({"--date", "2026-06-05"}, db.Folder()).exitCode, 2);
        QCOMPARE(Journal({"--replace"}, db.Folder()).exitCode, 2);
        QCOMPARE(Journal({"--bogus"}, db.Folder()).exitCode, 2);
        for (const char* seconds : {"0", "86401", "x", "1.5", "-3"}) {
            // There is no Put.txt at this point, so a 2 instead of a 3 shows that the arguments
            // are checked before the database is looked for.
            const Run bad = Journal({"--timeout", seconds, "--order-sheet", pdf}, db.Folder());
            QCOMPARE(bad.exitCode, 2);
            QVERIFY2(bad.err.contains(QStringLiteral("для --timeout нужно целое число секунд")),
                     qPrintable(bad.err));
        }
        // No Put.txt in the folder: the database is not found.
        const Run missing = Journal({"--order-sheet", pdf}, db.Folder());
        QCOMPARE(missing.exitCode, 3);
        QVERIFY(missing.err.contains(QStringLiteral("База не найдена!")));
        // Covers the refusals above as well, since they all named this same file.
        QVERIFY(!QFile::exists(pdf));
        // Put.txt in the current folder, tomorrow by default.
        db.PutFile();
        // Neither --put nor --date is given. The command that failed with 3 above now succeeds,
        // with the Put file as the single difference.
        QCOMPARE(Journal({"--order-sheet", pdf}, db.Folder()).exitCode, 0);
        QVERIFY(QFile::exists(pdf));
    }
};

// Makes a main function with a QCoreApplication, so the test runs without a display. The include
// after it brings in the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestJournalCommands)
#include "tst_journal_commands.moc"
