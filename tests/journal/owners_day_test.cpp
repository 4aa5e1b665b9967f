// An owner's day, headless, through the real programs on the engine this run tests: a new
// database, the titles and two sales spreadsheets as owners write them, the distributor's sheet
// and the owner's copy for a Wednesday, two kiosks in one PDF, and kiosk-report's orders for
// the same date agreeing with the sheet line for line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <string>

#include "support/cp1251.h"
#include "data/main_window_data.h"
#include "data/sales_journal.h"
#include "support/test_database.h"

namespace kiosk::owners_day_test {
namespace {

using testing::Engine;
using testing::TestDatabase;

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

Outcome Execute(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(180000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Outcome Journal(const QStringList& arguments, const QString& folder) {
    return Execute(QStringLiteral(KIOSK_JOURNAL_BINARY), arguments, folder);
}

QString PdfText(const QString& pdf) {
    return Execute(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}, QDir::tempPath()).out;
}

// The spreadsheets come from a Windows-1251 office program.
std::string Cp1251(const std::string& utf8) {
    return kiosk::testing::ToCp1251(utf8);
}

void Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A daily, a title out Monday to Saturday, and a weekly one out on Thursdays.
const std::string kTitles =
    "Издание;Цена продажи;Цена закупки;Цена возврата;Дни выхода\r\n"
    "Утро;30,00;20,00;10,00;ежедневно\r\n"
    "Вечерний город;25,00;15,00;5,00;пн-сб\r\n"
    "Неделя;60,00;40,00;20,00;чт\r\n";

// Ten weeks from Monday 2026-01-05, as the owner's spreadsheet has them (dd.mm.yyyy); days
// before `split` go to the first file, the rest to the second.
constexpr int kDays = 70, kSplit = 49;

std::string SalesRows(int from, int to) {
    std::string rows;
    const QDate first(2026, 1, 5);
    for (int n = from; n < to; ++n) {
        const QDate day = first.addDays(n);
        const std::string date = day.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        const int weekday = day.dayOfWeek();
        rows += date + ";Утро;40;" + std::to_string(std::min(40, 20 + (n * 37 + 11) % 13)) + "\r\n";
        if (weekday != 7)
            rows += date + ";Вечерний город;30;" + std::to_string(10 + (n * 7) % 15) + "\r\n";
        if (weekday == 4)
            rows += date + ";Неделя;12;12\r\n";
    }
    return rows;
}

constexpr const char* kWednesday = "2026-03-18";

// The lines of a sheet's PDF text: "name order", in order.
QStringList SheetLines(const QString& text) {
    QStringList lines;
    static const QRegularExpression line(QStringLiteral("^\\s*\\d+\\s+(\\S.*?)\\s+(\\d+|—)\\s*$"),
                                         QRegularExpression::MultilineOption);
    for (const auto& m : line.globalMatch(text))
        lines << m.captured(1) + ' ' + m.captured(2);
    return lines;
}

class OwnersDay : public ::testing::Test {
  protected:
    // A kiosk's database: made by the journal on SQLite, an empty one on a server; its Put.txt.
    struct Kiosk {
        std::unique_ptr<TestDatabase> db;
        QString folder, put;
    };

    Kiosk NewKiosk(bool byTheJournal) {
        Kiosk kiosk;
        kiosk.db = TestDatabase::Create(engine_);
        EXPECT_TRUE(kiosk.db);
        if (!kiosk.db)
            return kiosk;
        kiosk.folder = QString::fromStdString(kiosk.db->Folder());
        kiosk.put = kiosk.folder + QStringLiteral("/Put.txt");
        if (byTheJournal && engine_ == Engine::SQLite) {
            const Outcome made = Journal({"--new-database", "kiosk.db"}, kiosk.folder);
            EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
            EXPECT_TRUE(QFile::exists(kiosk.put));
            EXPECT_TRUE(QFile::exists(kiosk.folder + QStringLiteral("/kiosk.db")));
        } else {
            EXPECT_TRUE(kiosk.db->WritePutTxt(kiosk.db->ConnectionString()));
        }
        return kiosk;
    }

    void LoadTitlesAndSales(const Kiosk& kiosk) {
        Write(kiosk.folder + "/titles.csv", Cp1251(kTitles));
        const Outcome titles = Journal({"--newspapers", "titles.csv"}, kiosk.folder);
        ASSERT_EQ(titles.exitCode, 0) << titles.err.toStdString();
        EXPECT_TRUE(titles.out.contains(QStringLiteral("добавлено: 3")))
            << titles.out.toStdString();

        Write(kiosk.folder + "/sales.csv",
              Cp1251("Дата;Издание;Привоз;Продажа\r\n" + SalesRows(0, kSplit)));
        const Outcome first = Journal({"--import", "sales.csv"}, kiosk.folder);
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();

        // Headings no rule knows: the columns are named by number.
        Write(kiosk.folder + "/more.csv",
              Cp1251("Число;Что за газета;Взяли;Продали\r\n" + SalesRows(kSplit, kDays)));
        EXPECT_EQ(Journal({"--import", "more.csv"}, kiosk.folder).exitCode, 1);
        const Outcome second =
            Journal({"--import", "more.csv", "--columns", "date=1,newspaper=2,delivered=3,sold=4"},
                    kiosk.folder);
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    }

    // The name is kept in the database, as the journal's window keeps it.
    void Name(const Kiosk& kiosk, const std::string& name) {
        QFile put(kiosk.put);
        ASSERT_TRUE(put.open(QIODevice::ReadOnly));
        MainWindowData data;
        data.ADOConnection1.SetConnectionString(put.readLine().trimmed().toStdString());
        data.ADOConnection1.SetConnected(true);
        kiosk::data::SalesJournal(data.ADOConnection1).SaveKioskName(name);
    }

    Engine engine_ = testing::EngineUnderTest();
};

TEST_F(OwnersDay, FromNothingToTomorrowsSheet) {
    const Kiosk station = NewKiosk(true);
    ASSERT_TRUE(station.db);
    ASSERT_NO_FATAL_FAILURE(LoadTitlesAndSales(station));
    Name(station, "У вокзала");

    // The distributor's sheet: the date, the weekday and the name; no money; no weekly title.
    const QString pdf = station.folder + QStringLiteral("/wednesday.pdf");
    const Outcome sheet = Journal({"--order-sheet", pdf, "--date", kWednesday}, station.folder);
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Заказ на 18.03.2026, среда — У вокзала")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("№\\s+Газета\\s+Заказ\\s*\\n"))));
    EXPECT_FALSE(text.contains(QStringLiteral("Прибыль")));
    EXPECT_FALSE(text.contains(QStringLiteral("Неделя")));
    const QStringList lines = SheetLines(text);
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Утро ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Вечерний город ")));

    // kiosk-report's orders for the date: the same, line for line; the weekly title's is 0.
    const Outcome report =
        Execute(QStringLiteral(KIOSK_REPORT_BINARY),
                {"--sales", "--date", kWednesday, "--format", "csv"}, station.folder);
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    QStringList out;
    for (const QString& record : report.out.split('\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList f = record.trimmed().split(',');
        ASSERT_GE(f.size(), 5);
        EXPECT_EQ(f[2], kWednesday);
        if (f[1] == QStringLiteral("Неделя"))
            EXPECT_EQ(f[3] + ' ' + f[4], QStringLiteral("0 0"));
        else
            out << f[1] + ' ' + f[3];
    }
    EXPECT_EQ(out, lines);

    // The owner's copy adds the profit and the notes; --kiosk-name names it for this print.
    const Outcome owner = Journal({"--order-sheet", pdf, "--date", kWednesday, "--owner-copy",
                               "--kiosk-name", "Вокзал, вход 2"},
                              station.folder);
    ASSERT_EQ(owner.exitCode, 0) << owner.err.toStdString();
    const QString ownerText = PdfText(pdf);
    EXPECT_TRUE(ownerText.contains(QStringLiteral("среда — Вокзал, вход 2")));
    EXPECT_TRUE(ownerText.contains(
        QRegularExpression(QStringLiteral("№\\s+Газета\\s+Заказ\\s+Прибыль в день\\s+Примечание"))))
        << ownerText.toStdString();
    EXPECT_FALSE(ownerText.contains(QStringLiteral("Неделя")));

    // A second kiosk: both on one PDF, each on its own page under its label.
    const Kiosk market = NewKiosk(false);
    ASSERT_TRUE(market.db);
    ASSERT_NO_FATAL_FAILURE(LoadTitlesAndSales(market));
    Name(market, "На рынке");
    Write(station.folder + "/kiosks.txt",
          ("Вокзал\t" + station.put + "\nРынок\t" + market.put + "\n").toStdString());
    const QString both = station.folder + QStringLiteral("/both.pdf");
    const Outcome two = Journal({"--order-sheet", both, "--kiosks", "kiosks.txt", "--date", kWednesday},
                            station.folder);
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    const QStringList pages = PdfText(both).split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].trimmed().startsWith(QStringLiteral("Вокзал")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("среда — У вокзала")));
    EXPECT_EQ(SheetLines(pages[0]), lines);
    EXPECT_TRUE(pages[1].trimmed().startsWith(QStringLiteral("Рынок")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("среда — На рынке")));
    EXPECT_EQ(SheetLines(pages[1]), lines);
}

}  // namespace
}  // namespace kiosk::owners_day_test
