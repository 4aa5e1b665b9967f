// The journal's window on a real SQLite database: entering and reopening a day, the reasons
// at the cells, a day another client changed meanwhile, the offer to create the log and the
// import's preview. Questions are answered by a hook that records them.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QGroupBox>
#include <QSettings>
#include <QStandardPaths>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QFileInfo>
#include <QTest>
#include <deque>

#include "data/sales_journal.h"
#include "journal/import_dialog.h"
#include "journal/journal_window.h"
#include "journal/new_database.h"
#include "journal/program.h"
#include "journal/prompts.h"
#include "journal_fixture.h"

using namespace kiosk;
using namespace kiosk::journal;
using kiosk::journal_test::kEmptyLog;
using kiosk::journal_test::kPapers;
using kiosk::journal_test::ScratchDatabase;

namespace {

const QDate kDay(2026, 3, 2);
const std::string kDayText = "2026-03-02";

enum Column { kName, kDelivered, kSold, kReturned };

}  // namespace

class TestJournalWindow : public QObject {
    Q_OBJECT

  private:
    std::deque<QMessageBox::StandardButton> answers_;
    std::vector<Prompt> asked_;
    std::unique_ptr<ScratchDatabase> db_;
    std::unique_ptr<MainWindowData> data_;
    std::unique_ptr<JournalWindow> window_;

    void Open(const std::string& sql) {
        db_ = std::make_unique<ScratchDatabase>(sql);
        data_ = db_->Connect();
        window_ = std::make_unique<JournalWindow>(*data_);
        window_->show();
    }
    QTableWidget* Table(const char* name) const {
        return window_->findChild<QTableWidget*>(QString::fromLatin1(name));
    }
    // Types into a cell as the owner does: the edit ends and the cell's value changes.
    void Type(int row, int column, const QString& text) {
        Table("dayTable")->item(row, column)->setText(text);
    }
    QString Cell(int row, int column) const { return Table("dayTable")->item(row, column)->text(); }
    QString Reason(int row, int column) const {
        return Table("dayTable")->item(row, column)->toolTip();
    }
    JournalDay Stored(const std::string& date) const {
        const auto other = db_->Connect();
        return SalesJournal(other->ADOConnection1).ReadDay(date);
    }

  private slots:
    void initTestCase() {
        // Remembered choices go to a folder of the test's own, emptied first.
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("kiosk"), QStringLiteral("kiosk-journal")).clear();
    }

    void init() {
        answers_.clear();
        asked_.clear();
        SetPromptHook([this](QWidget*, const Prompt& prompt) {
            asked_.push_back(prompt);
            if (answers_.empty())
                return QMessageBox::Ok;
            const auto answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    void cleanup() {
        window_.reset();
        data_.reset();
        db_.reset();
        SetPromptHook({});
    }

    void titleAndTodayAndTomorrow() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        QCOMPARE(window_->windowTitle(), QStringLiteral("Журнал продаж"));
        QCOMPARE(window_->findChild<QDateEdit*>("dayDate")->date(), QDate::currentDate());
        QCOMPARE(window_->findChild<QDateEdit*>("orderDate")->date(),
                 QDate::currentDate().addDays(1));
        QCOMPARE(Table("dayTable")->rowCount(), 3);
        QCOMPARE(Cell(0, kName), QStringLiteral("Утро"));
        QCOMPARE(window_->Order().lines.size(), std::size_t{3});
        QVERIFY(asked_.empty());
    }

    void enteringAndReopeningADay() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        window_->OpenDay(kDay);
        Type(0, kDelivered, "10");
        Type(0, kSold, "7");
        QCOMPARE(Cell(0, kReturned), QStringLiteral("3"));
        Type(1, kDelivered, "20");
        Type(1, kReturned, "5");  // sold follows
        QCOMPARE(Cell(1, kSold), QStringLiteral("15"));
        QVERIFY(window_->SaveDay());

        const JournalDay stored = Stored(kDayText);
        QCOMPARE(stored.lines.size(), std::size_t{3});
        QVERIFY((stored.lines[0] == JournalLine{1, 10, 7}));
        QVERIFY((stored.lines[1] == JournalLine{2, 20, 15}));
        QVERIFY((stored.lines[2] == JournalLine{3, std::nullopt, std::nullopt}));

        // Another day is empty; coming back shows what is stored.
        window_->OpenDay(kDay.addDays(1));
        QCOMPARE(Cell(0, kDelivered), QString());
        window_->OpenDay(kDay);
        QCOMPARE(Cell(0, kDelivered), QStringLiteral("10"));
        QCOMPARE(Cell(1, kSold), QStringLiteral("15"));
        QCOMPARE(Cell(1, kReturned), QStringLiteral("5"));

        // Clearing a row removes it from the day.
        Type(0, kSold, "");
        Type(0, kDelivered, "");
        QVERIFY(window_->SaveDay());
        QVERIFY((Stored(kDayText).lines[0] == JournalLine{1, std::nullopt, std::nullopt}));
        QVERIFY(asked_.empty());
    }

    void reasonsAtTheCellAndNothingSaved() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        window_->OpenDay(kDay);
        Type(0, kDelivered, "5");
        Type(0, kSold, "6");
        QCOMPARE(Reason(0, kSold), QStringLiteral("Продано больше, чем привезли"));
        QCOMPARE(window_->findChild<QLabel*>("dayStatus")->text(),
                 QStringLiteral("«Утро»: Продано больше, чем привезли"));
        Type(1, kDelivered, "2,5");
        QCOMPARE(Reason(1, kDelivered), QStringLiteral("Нужно целое число от 0"));
        Type(2, kDelivered, "4");
        Type(2, kReturned, "9");
        QCOMPARE(Reason(2, kReturned), QStringLiteral("Возврат больше, чем привезли"));

        QVERIFY(!window_->SaveDay());
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Critical);
        QVERIFY(asked_[0].text.contains(QStringLiteral("исправьте отмеченные ячейки")));
        QVERIFY((Stored(kDayText).lines[0] == JournalLine{1, std::nullopt, std::nullopt}));

        // Corrected, the marks go and the day saves.
        Type(0, kSold, "5");
        QCOMPARE(Reason(0, kSold), QString());
        Type(1, kDelivered, "3");
        Type(1, kSold, "3");
        Type(2, kReturned, "1");
        QCOMPARE(Reason(2, kReturned), QString());
        QVERIFY(window_->SaveDay());
        QVERIFY((Stored(kDayText).lines[2] == JournalLine{3, 4, 3}));
    }

    void anotherDateAsksAboutChangesNotSaved() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        window_->OpenDay(kDay);
        auto* date = window_->findChild<QDateEdit*>("dayDate");

        Type(0, kDelivered, "10");
        Type(0, kSold, "7");
        answers_.push_back(QMessageBox::Cancel);
        date->setDate(kDay.addDays(1));
        QCOMPARE(asked_.size(), std::size_t{1});
        QVERIFY(asked_[0].text.contains(QStringLiteral("02.03.2026")));
        QCOMPARE(date->date(), kDay);
        QCOMPARE(Cell(0, kSold), QStringLiteral("7"));

        answers_.push_back(QMessageBox::Yes);
        date->setDate(kDay.addDays(1));
        QCOMPARE(date->date(), kDay.addDays(1));
        QCOMPARE(Cell(0, kSold), QString());
        QVERIFY((Stored(kDayText).lines[0] == JournalLine{1, 10, 7}));

        // Nothing changed: no question.
        date->setDate(kDay);
        QCOMPARE(asked_.size(), std::size_t{2});
        QCOMPARE(Cell(0, kSold), QStringLiteral("7"));
    }

    void closingAsksAboutChangesNotSaved_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("discard") << int(QMessageBox::No) << true << false;
        QTest::newRow("stay") << int(QMessageBox::Cancel) << false << false;
    }
    void closingAsksAboutChangesNotSaved() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        window_->OpenDay(kDay);
        Type(0, kDelivered, "10");
        Type(0, kSold, "7");
        answers_.push_back(static_cast<QMessageBox::StandardButton>(answer));
        QCOMPARE(window_->close(), closed);
        QCOMPARE(asked_.size(), std::size_t{1});
        QVERIFY(asked_[0].text.contains(QStringLiteral("02.03.2026")));
        QCOMPARE(window_->isVisible(), !closed);
        QCOMPARE(Stored(kDayText).lines[0] == (JournalLine{1, 10, 7}), saved);
    }

    void closingAsksAboutNewspapersNotSaved() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        QVERIFY(window_->close());  // nothing changed: no question
        QVERIFY(asked_.empty());

        window_->show();
        Table("papersTable")->item(0, 1)->setText("Утро-2");
        answers_.push_back(QMessageBox::Cancel);
        QVERIFY(!window_->close());
        window_->AddPaperRow();
        Table("papersTable")->item(3, 1)->setText("Спорт");
        answers_.push_back(QMessageBox::No);
        QVERIFY(window_->close());
        QCOMPARE(asked_.size(), std::size_t{2});
        QVERIFY(asked_[1].text.contains(QStringLiteral("газет")));
        const auto other = db_->Connect();
        const auto stored = SalesJournal(other->ADOConnection1).Papers();
        QCOMPARE(stored.size(), std::size_t{3});
        QCOMPARE(QString::fromStdString(stored[0].name), QStringLiteral("Утро"));
    }

    void aDayChangedElsewhere_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("storedSold");  // Утро's sold afterwards
        QTest::addColumn<QString>("shownSold");
        QTest::newRow("overwrite") << int(QMessageBox::Yes) << 4 << "4";
        QTest::newRow("show the stored") << int(QMessageBox::No) << 9 << "9";
        QTest::newRow("back to editing") << int(QMessageBox::Cancel) << 9 << "4";
    }
    void aDayChangedElsewhere() {
        QFETCH(int, answer);
        QFETCH(int, storedSold);
        QFETCH(QString, shownSold);
        Open(std::string(kPapers) + kEmptyLog +
             "; insert into Prodazhi values ('2026-03-02', 1, 10, 2)");
        QVERIFY(window_->Start());
        window_->OpenDay(kDay);
        QCOMPARE(Cell(0, kSold), QStringLiteral("2"));

        {  // Another client saves the same day meanwhile.
            const auto other = db_->Connect();
            SalesJournal journal(other->ADOConnection1);
            JournalDay day = journal.ReadDay(kDayText);
            JournalDay edited = day;
            edited.lines[0].sold = 9;
            journal.SaveDay(day, edited);
        }

        Type(0, kSold, "4");
        answers_.push_back(static_cast<QMessageBox::StandardButton>(answer));
        QCOMPARE(window_->SaveDay(), answer == QMessageBox::Yes);
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Warning);
        QVERIFY(asked_[0].text.contains(QStringLiteral("02.03.2026")));
        QVERIFY(asked_[0].text.contains(QStringLiteral("изменили в другом месте")));
        QCOMPARE(Stored(kDayText).lines[0].sold, std::optional<std::int32_t>(storedSold));
        QCOMPARE(Cell(0, kSold), shownSold);
    }

    void theLogIsCreatedOnlyOnYes() {
        Open(kPapers);
        answers_.push_back(QMessageBox::No);
        QVERIFY(!window_->Start());
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Question);
        QVERIFY(asked_[0].text.contains(QStringLiteral("Prodazhi")));
        QVERIFY(!window_->findChild<QWidget*>("dayTab")->isEnabled());
        QVERIFY(!SalesJournal(data_->ADOConnection1).LogExists());
        // The newspapers stay editable.
        QCOMPARE(Table("papersTable")->rowCount(), 3);

        window_ = std::make_unique<JournalWindow>(*data_);
        answers_.push_back(QMessageBox::Yes);
        QVERIFY(window_->Start());
        QVERIFY(SalesJournal(data_->ADOConnection1).LogExists());
        QVERIFY(window_->findChild<QWidget*>("dayTab")->isEnabled());
    }

    void newspapersAndPrices() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        QTableWidget* papers = Table("papersTable");
        // Kopecks where the columns keep them; a third place is refused at the cell.
        papers->item(1, 3)->setText("8.555");
        QCOMPARE(papers->item(1, 3)->toolTip(),
                 QStringLiteral("Цена: число от 0; знаков после запятой не больше: 2"));
        QVERIFY(!window_->SavePapers());
        papers->item(1, 3)->setText("8,6");
        window_->AddPaperRow();
        const int added = papers->rowCount() - 1;
        papers->item(added, 1)->setText("Спорт");
        papers->item(added, 2)->setText("15");
        papers->item(added, 3)->setText("10.5");
        papers->item(added, 4)->setText("2");
        QVERIFY(window_->SavePapers());

        const auto other = db_->Connect();
        const auto stored = SalesJournal(other->ADOConnection1).Papers();
        QCOMPARE(stored.size(), std::size_t{4});
        QCOMPARE(QString::fromStdString(stored[1].purchase).toDouble(), 8.6);
        QCOMPARE(QString::fromStdString(stored[3].name), QStringLiteral("Спорт"));
        QCOMPARE(stored[3].id, 4);
        // The new title has a row in the day's entry.
        QCOMPARE(Table("dayTable")->rowCount(), 4);
    }

    // The cells follow the rules the writes keep, and a save the database refuses saves none of
    // the edits and marks the cell.
    void newspapersSaveAllOrNothing() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        QTableWidget* papers = Table("papersTable");
        const auto stored = [this] {
            const auto other = db_->Connect();
            return SalesJournal(other->ADOConnection1).Papers();
        };

        // Fifteen digits: more than an exact price holds, refused at the cell.
        papers->item(1, 2)->setText("123456789012345");
        QCOMPARE(papers->item(1, 2)->toolTip(), QStringLiteral("Цена: не больше 14 цифр до запятой"));
        papers->item(1, 2)->setText("12345678901234,5");
        QCOMPARE(papers->item(1, 2)->toolTip(), QString());
        // Fifty characters outside the 16-bit range: fifty, not a hundred.
        QString wide;
        for (int i = 0; i < 50; ++i)
            wide += QString::fromUcs4(U"\U0001F4F0", 1);
        papers->item(2, 1)->setText(wide);
        QCOMPARE(papers->item(2, 1)->toolTip(), QString());

        // A name another paper keeps: only the database sees it; nothing of the save is kept.
        papers->item(0, 2)->setText("7");
        papers->item(2, 1)->setText("Вечер");
        QVERIFY(!window_->SavePapers());
        QCOMPARE(papers->item(2, 1)->toolTip(), QStringLiteral("Газета с таким названием уже есть"));
        QCOMPARE(asked_.back().icon, QMessageBox::Critical);
        QCOMPARE(QString::fromStdString(stored()[0].sale), QStringLiteral("6"));
        QCOMPARE(QString::fromStdString(stored()[1].sale), QStringLiteral("12"));

        papers->item(2, 1)->setText(wide);
        QVERIFY(window_->SavePapers());
        QCOMPARE(QString::fromStdString(stored()[0].sale), QStringLiteral("7"));
        QCOMPARE(QString::fromStdString(stored()[1].sale), QStringLiteral("12345678901234.5"));
        QCOMPARE(QString::fromStdString(stored()[2].name), wide);
    }

    // Days outside the years the log keeps cannot be chosen, nor a day's sales after tomorrow
    // (the sheet may be for any day).
    void theDaysRange() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        for (const char* name : {"dayDate", "orderDate"}) {
            const auto* date = window_->findChild<QDateEdit*>(QString::fromLatin1(name));
            QCOMPARE(date->minimumDate(), QDate(1900, 1, 1));
            QCOMPARE(date->maximumDate(), name == std::string_view("dayDate")
                                              ? QDate::currentDate().addDays(1)
                                              : QDate(9999, 12, 31));
        }
    }

    void theImportPreviewWritesOnlyWhenConfirmed() {
        Open(std::string(kPapers) + kEmptyLog +
             "; insert into Prodazhi values ('2026-03-02', 1, 10, 2)");
        QVERIFY(window_->Start());
        SalesJournal journal(data_->ADOConnection1);
        const auto papers = journal.Papers();

        {  // Problems in the file: each with its line, and nothing can be written.
            const std::string csv =
                "Дата;Газета;Привезли;Продано\n"
                "03.03.2026;Утро;10;4\n"
                "04.03.2026;Нет такой;10;4\n"
                "05.03.2026;Утро;3;4\n";
            ImportDialog dialog(journal, ParseSalesCsv(csv, papers), "sales.csv");
            QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->rowCount() >= 1, true);
            QCOMPARE(dialog.Problems().size(), std::size_t{2});
            const QListWidget* list = dialog.findChild<QListWidget*>("problemsList");
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(),
                     QStringLiteral("строка 3: неизвестная газета «Нет такой»"));
            QCOMPARE(list->item(1)->text(),
                     QStringLiteral("строка 4: продано 4 больше поставки 3"));
            QVERIFY(!dialog.findChild<QDialogButtonBox*>("buttons")
                         ->button(QDialogButtonBox::Ok)
                         ->isEnabled());
            QVERIFY(!dialog.Confirm());
            QCOMPARE(Stored("2026-03-03").lines[0].delivered, std::nullopt);
        }

        // A day already in the log: refused unless replaced.
        const std::string csv =
            "Date,Newspaper,Delivered,Sold\r\n"
            "2026-03-02,1,12,6\r\n"
            "2026-03-03,Вечер,8,8\r\n";
        ImportDialog dialog(journal, ParseSalesCsv(csv, papers), "sales.csv");
        QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->rowCount(), 2);
        QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->item(1, 2)->text(),
                 QStringLiteral("Вечер"));
        QCOMPARE(dialog.Problems().size(), std::size_t{1});
        QCOMPARE(dialog.Problems()[0].line, 2);
        QVERIFY(!dialog.Confirm());
        QCOMPARE(Stored(kDayText).lines[0].sold, std::optional<std::int32_t>(2));

        dialog.SetReplace(true);
        QVERIFY(dialog.Problems().empty());
        QVERIFY(dialog.Confirm());
        QCOMPARE(dialog.Imported(), std::size_t{2});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Stored(kDayText).lines[0].sold, std::optional<std::int32_t>(6));
        QCOMPARE(Stored("2026-03-03").lines[1].delivered, std::optional<std::int32_t>(8));
    }

    // Another program writes; F5, and coming back to the window, show it. A day with changes
    // not saved is asked about on F5 and left alone on activation.
    void refreshShowsWhatOthersWrote() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        window_->OpenDay(kDay);
        window_->ShowOrder(kDay);
        const auto other = db_->Connect();
        SalesJournal elsewhere(other->ADOConnection1);
        const JournalDay empty = elsewhere.ReadDay(kDayText);
        JournalDay written = empty;
        written.lines[0].delivered = 10;
        written.lines[0].sold = 4;
        elsewhere.SaveDay(empty, written);

        window_->findChild<QAction*>("actionRefresh")->trigger();
        QCOMPARE(Cell(0, kDelivered), QStringLiteral("10"));
        QVERIFY(asked_.empty());
        QCOMPARE(window_->Order().lines[0].order.has_value(), true);

        // Activation: a new title appears; the day being edited keeps the owner's numbers.
        Type(1, kDelivered, "7");
        JournalPaper paper;
        paper.name = "Новая";
        paper.sale = "10";
        paper.purchase = "6";
        paper.ret = "1";
        elsewhere.AddPaper(paper);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(window_.get(), &activation);
        QTRY_COMPARE(Table("papersTable")->rowCount(), 4);
        QCOMPARE(Cell(1, kDelivered), QStringLiteral("7"));
        QVERIFY(asked_.empty());

        // F5 with the day edited: asked first; "No" drops the edit and shows what is stored.
        answers_ = {QMessageBox::No};
        window_->findChild<QAction*>("actionRefresh")->trigger();
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(Table("dayTable")->rowCount(), 4);
        QCOMPARE(Cell(1, kDelivered), QString());
    }

    // A file whose headings are not known: the owner picks the columns from the file's own,
    // and the choice comes back for the next file with the same header line.
    void theImportLetsTheOwnerPickColumns() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        SalesJournal journal(data_->ADOConnection1);
        const std::string header = "Число;Издание;Сколько было;Ушло\n";
        {
            ImportDialog dialog(journal, header + "02.03.2026;Утро;10;4\n", "sales.csv");
            QVERIFY(dialog.findChild<QGroupBox*>("columnsBox")->isVisibleTo(&dialog));
            QCOMPARE(dialog.Problems().size(), std::size_t{2});  // no date, no delivered
            auto* date = dialog.findChild<QComboBox*>("dateColumn");
            QCOMPARE(date->count(), 5);  // none, then the file's four columns
            QCOMPARE(date->itemText(1), QStringLiteral("1: Число"));
            QCOMPARE(dialog.findChild<QComboBox*>("paperColumn")->currentIndex(), 2);
            date->setCurrentIndex(1);
            dialog.ChooseColumn(kDeliveredColumn, 2);
            QVERIFY(dialog.Problems().empty());
            QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->rowCount(), 1);
            QVERIFY(dialog.Confirm());
        }
        QVERIFY((Stored(kDayText).lines[0] == JournalLine{1, 10, 4}));

        ImportDialog again(journal, header + "03.03.2026;Вечер;5;5\n", "more.csv");
        QCOMPARE(again.findChild<QComboBox*>("dateColumn")->currentIndex(), 1);
        QVERIFY(again.Problems().empty());
        QVERIFY(again.Confirm());
        QVERIFY((Stored("2026-03-03").lines[1] == JournalLine{2, 5, 5}));

        // A file whose headings are known needs no choice.
        ImportDialog known(journal, "Дата;Газета;Привоз;Продажи\n04.03.2026;Утро;3;3\n", "k.csv");
        QVERIFY(!known.findChild<QGroupBox*>("columnsBox")->isVisibleTo(&known));
        QVERIFY(known.Problems().empty());
    }

    // Файл → Новая база…: the file chosen becomes a database with every table, the journal
    // works with it, and the menu's Put.txt names it (replaced only when the owner agrees).
    // An existing file is never touched.
    void aNewDatabaseFromTheMenu() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        const QString put = MenuPutFile();
        QFile::remove(put);
        const QString path = db_->Folder() + QStringLiteral("/Мой киоск.db");
        const auto choose = [](const QString& file) {
            QTimer::singleShot(0, [file] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            });
        };
        choose(path);
        window_->findChild<QAction*>("actionNewDatabase")->trigger();
        QVERIFY(QFile::exists(path));
        QFile written(put);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(written.readAll()).trimmed();
        QCOMPARE(line, QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1").arg(path));
        QCOMPARE(written.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QCOMPARE(asked_.size(), std::size_t{1});  // only the word that it is made
        QCOMPARE(asked_[0].icon, QMessageBox::Information);

        // The window is on the new database: no newspapers yet, the log there to be kept.
        QCOMPARE(Table("papersTable")->rowCount(), 0);
        QVERIFY(window_->findChild<QWidget*>("dayTab")->isEnabled());
        window_->AddPaperRow();
        QTableWidget* papers = Table("papersTable");
        const QStringList typed = {"Правда", "45", "30", "10", "пн-сб"};
        for (int column = 0; column < typed.size(); ++column)
            papers->item(0, column + 1)->setText(typed[column]);
        window_->findChild<QLineEdit*>("kioskName")->setText(QStringLiteral("У вокзала"));
        QVERIFY(window_->SavePapers());
        MainWindowData fresh;
        fresh.ADOConnection1.SetConnectionString(line.toStdString());
        SalesJournal created(fresh.ADOConnection1);
        QCOMPARE(created.Papers().size(), std::size_t{1});
        QCOMPARE(created.Schedules().at(1).mask, 0x3f);
        QCOMPARE(created.KioskName(), std::string("У вокзала"));
        QVERIFY(created.MissingTables().empty());
        QCOMPARE(SalesJournal(data_->ADOConnection1).Papers().size(), std::size_t{1});

        // The same name again: refused, nothing changes.
        asked_.clear();
        choose(path);
        window_->findChild<QAction*>("actionNewDatabase")->trigger();
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Critical);
        QCOMPARE(created.Papers().size(), std::size_t{1});

        // Another while the menu's Put.txt names the first: kept when the owner says no.
        asked_.clear();
        answers_ = {QMessageBox::No};
        const QString second = db_->Folder() + QStringLiteral("/second.db");
        choose(second);
        window_->findChild<QAction*>("actionNewDatabase")->trigger();
        QVERIFY(QFile::exists(second));
        QCOMPARE(asked_.size(), std::size_t{2});
        QCOMPARE(asked_[0].icon, QMessageBox::Question);
        QVERIFY(asked_[1].text.contains(QStringLiteral("second.db;NoCreat=1")));
        QVERIFY(written.seek(0));
        QCOMPARE(QString::fromUtf8(written.readAll()).trimmed(), line);
        QCOMPARE(Table("papersTable")->rowCount(), 0);
    }

    // A newspaper's days are shown, checked and saved at its row; cleared, the log decides.
    void publicationDaysInTheNewspapersTab() {
        Open(std::string(kPapers) + kEmptyLog);
        QVERIFY(window_->Start());
        QTableWidget* papers = Table("papersTable");
        constexpr int kDaysColumn = 5;
        QCOMPARE(papers->item(0, kDaysColumn)->text(), QString());
        papers->item(0, kDaysColumn)->setText(QStringLiteral("по четвергам"));
        QVERIFY(!papers->item(0, kDaysColumn)->toolTip().isEmpty());
        QVERIFY(!window_->SavePapers());
        QCOMPARE(asked_.size(), std::size_t{1});
        papers->item(0, kDaysColumn)->setText(QStringLiteral("Thu"));
        papers->item(2, kDaysColumn)->setText(QStringLiteral("mon, wed, fri"));
        QVERIFY(window_->SavePapers());
        QCOMPARE(papers->item(0, kDaysColumn)->text(), QStringLiteral("чт"));
        QCOMPARE(papers->item(2, kDaysColumn)->text(), QStringLiteral("пн,ср,пт"));
        const auto other = db_->Connect();
        SalesJournal elsewhere(other->ADOConnection1);
        QCOMPARE(elsewhere.Schedules().size(), std::size_t{2});

        papers->item(0, kDaysColumn)->setText(QString());
        QVERIFY(window_->SavePapers());
        const auto schedules = elsewhere.Schedules();
        QCOMPARE(schedules.size(), std::size_t{1});
        QCOMPARE(schedules.at(3).mask, 0x15);
        QCOMPARE(asked_.size(), std::size_t{1});
    }

    // Qt's own buttons speak the window's language.
    void theOrderTabShowsEitherCopy() {
        Open(std::string(kPapers) + kEmptyLog +
             "insert into Prodazhi values ('2026-03-02', 1, 10, 4), ('2026-03-03', 1, 10, 10);");
        QVERIFY(window_->Start());
        window_->findChild<QLineEdit*>("kioskName")->setText(QStringLiteral("У вокзала"));
        QVERIFY(window_->SavePapers());
        window_->ShowOrder(QDate(2026, 3, 9));
        const auto shown = [this] {
            return window_->findChild<QTextBrowser*>("orderView")->toPlainText();
        };
        // The distributor's: the kiosk's name in the title, no money, no notes.
        QVERIFY2(shown().contains(QStringLiteral("Заказ на 09.03.2026, понедельник — У вокзала")),
                 qPrintable(shown()));
        QVERIFY(!shown().contains(QStringLiteral("Прибыль в день")));
        QVERIFY(!shown().contains(QStringLiteral("нет продаж в журнале")));
        // The owner's: profit and what to do where the log cannot tell.
        auto* owner = window_->findChild<QCheckBox*>("ownerCopy");
        owner->setChecked(true);
        QVERIFY(shown().contains(QStringLiteral("Прибыль в день")));
        QVERIFY(shown().contains(QStringLiteral("нет продаж в журнале: заказ решите сами")));
        const QString pdf = db_->Folder() + QStringLiteral("/owner.pdf");
        window_->SaveOrderPdf(pdf);
        QVERIFY(QFileInfo(pdf).size() > 0);
        owner->setChecked(false);
        QVERIFY(!shown().contains(QStringLiteral("Прибыль в день")));
        QVERIFY(asked_.empty());
    }

    void qtsOwnTextsAreRussian() {
        LoadTranslations();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }
};

QTEST_MAIN(TestJournalWindow)
#include "tst_journal_window.moc"
