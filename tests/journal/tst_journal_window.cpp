// The journal's window on a real SQLite database: entering and reopening a day, the reasons
// at the cells, a day another client changed meanwhile, the offer to create the log and the
// import's preview. Questions are answered by a hook that records them.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/sales_journal.h"
#include "data/schema.h"
#include "demand/day_profile.h"
#include "demand/issue_calendar.h"
#include "demand/sales_day.h"
#include "import/csv_import.h"
#include "journal/background.h"
#include "journal/cause_text.h"
#include "journal/chart_tab.h"
#include "journal/chart_view.h"
#include "journal/day_model.h"
#include "journal/day_tab.h"
#include "journal/error_text.h"
#include "journal/export_dialog.h"
#include "journal/file_dialogs.h"
#include "journal/holidays_dialog.h"
#include "journal/import_dialog.h"
#include "journal/issue_dates_dialog.h"
#include "journal/journal_window.h"
#include "journal/new_database.h"
#include "journal/open_database_dialog.h"
#include "journal/order_tab.h"
#include "journal/papers_model.h"
#include "journal/papers_tab.h"
#include "journal/program.h"
#include "journal/prompts.h"
#include "journal_fixture.h"
#include "support/odbc_session.h"
#include "values/schedule_text.h"

using namespace kiosk;
using namespace kiosk::journal;
using kiosk::journal_test::kEmptyLog;
using kiosk::journal_test::kPapers;
using kiosk::journal_test::ScratchDatabase;

namespace {

// The day most tests work on. It is the same day as kDayText, so the two must be changed together.
// It is a Monday, which the weekly's tests and the expected text "02.03.2026" depend on.
const QDate kDay(2026, 3, 2);
// The same day in the ISO form that the journal's ReadDay takes and that the SQL inserts use.
const std::string kDayText = "2026-03-02";

// The day table's column numbers, in the order the model lays them out. The enum is unscoped, so
// the names pass straight to Type, Cell and Reason as int. The issue and what is left of it are
// not listed here: the tests that need them ask DayColumnIndex.
enum Column { kName, kDelivered, kSold, kReturned, kSoldOutAt };

}  // namespace

// The tests and the fixture they share. A test builds its database and window with Open, reads the
// journal with Start, then types through the table models and starts saves. What the window did is
// judged in three places: the cells, the prompts recorded in asked_, and the database as a second
// connection reads it. Work runs in the background, so a step that starts a job has to be followed
// by Settle before its result is looked at.
class TestJournalWindow : public QObject {
    Q_OBJECT

  private:
    // Answers for the coming prompts, taken from the front. They must be queued before the step
    // that asks, because the hook replies at once. With the queue empty the reply is Ok, so a
    // question that needs Yes, No or Cancel has to find its answer here.
    std::deque<QMessageBox::StandardButton> answers_;
    // The prompts raised since init or since a test last cleared the list, oldest first. The sizes
    // compared in a test are therefore running totals: a second expected question is checked as
    // size 2, and an unchanged size shows that nothing new was asked.
    std::vector<Prompt> asked_;
    // Declared before data_ and window_, so that it is also destroyed after them: the window works
    // on a connection in data_, and that connection is to the file db_ made.
    std::unique_ptr<ScratchDatabase> db_;
    // Holds the ADOConnection1 the window is built on, so it must outlive window_. Tests also read
    // through it to see which database the window is now on.
    std::unique_ptr<MainWindowData> data_;
    // The window under test. One test replaces it on the same connection, so the helpers look up
    // its widgets anew at each call instead of keeping pointers.
    std::unique_ptr<JournalWindow> window_;

    // Builds the database, the connection and the window in the order they depend on each other.
    // The journal is not read yet: that is left to Start, so a test can queue an answer, or write
    // through another connection, and have the window find it at its first read. Meant to be
    // called once in a test, as it replaces db_ while an earlier window would still be using it.
    void Open(const std::string& sql) {
        db_ = std::make_unique<ScratchDatabase>(sql);
        data_ = db_->Connect();
        window_ = std::make_unique<JournalWindow>(data_->ADOConnection1);
        window_->show();
    }
    // Until the window waits for nothing and no job runs.
    bool Settle() {
        // Both conditions are needed. After a cancelled wait the window no longer waits while the
        // job behind it may still run, and reading the database then could come before its
        // rollback. The wait is given up after 20 seconds.
        const bool settled = QTest::qWaitFor(
            [this] { return !window_->Work().Waiting() && !window_->Work().Running(); }, 20000);
        // The end of a job may have left events in the queue, and handling them can start another
        // wait. They are delivered here, and Waiting is asked again below, so that true means the
        // window is still at rest afterwards.
        QCoreApplication::processEvents();
        return settled && !window_->Work().Waiting();
    }
    // Lets the window read its database and waits until it has. The offer to create a missing log
    // is made during this call, so its answer must be queued before.
    void Start() {
        window_->Start();
        QVERIFY(Settle());
    }
    // Opens a day by the tab's own call. Tests about the question raised on leaving an edited day
    // set the date field instead, as the owner would.
    void OpenDay(const QDate& date) {
        window_->Day().Open(date);
        QVERIFY(Settle());
    }
    // Whether the save started; it has ended on return.
    bool SaveDay() {
        // False means the save was refused before it began, as with marked cells. True says only
        // that it began: a refusal by the database or by the check against the log still returns
        // true and is seen in the cells and in asked_. Settle stands first in the expression below
        // so that it runs in either case.
        const bool started = window_->Day().Save();
        return Settle() && started;
    }
    bool SavePapers() {
        // Works as SaveDay does: a name already taken in the database gives true here, since only
        // the write finds it out, while a price with too many decimals gives false.
        const bool started = window_->Papers().Save();
        return Settle() && started;
    }
    // Computes the order sheet for a date and waits for it. The lines can then be read from
    // OrderPage().Order() and the text from the view.
    void ShowOrder(const QDate& date) {
        window_->OrderPage().Show(date);
        QVERIFY(Settle());
    }
    // The model is taken from the view by object name, so the tests see what the table on screen
    // shows. Renaming "dayTable" in the window would make this lookup return null.
    QAbstractItemModel* DayModelOf() const {
        return window_->findChild<QTableView*>(QStringLiteral("dayTable"))->model();
    }
    QAbstractItemModel* PapersModelOf() const {
        return window_->findChild<QTableView*>(QStringLiteral("papersTable"))->model();
    }
    // Types into a cell as the owner does: the edit ends and the cell's value changes.
    void Type(int row, int column, const QString& text) {
        // setData is expected to succeed for bad input too. A cell keeps what was typed, "2,5" for
        // instance, and explains the refusal in its tooltip, so the checks on the value go through
        // Reason and not through this result.
        QVERIFY(DayModelOf()->setData(DayModelOf()->index(row, column), text));
    }
    QString Cell(int row, int column) const {
        return DayModelOf()->index(row, column).data().toString();
    }
    // The tooltip carries the reason a value is refused and is empty for an accepted one. It can
    // also hold a plain note, as on a weekly's last day, so a text here does not by itself mean
    // that the cell is marked.
    QString Reason(int row, int column) const {
        return DayModelOf()->index(row, column).data(Qt::ToolTipRole).toString();
    }
    int DayRows() const { return DayModelOf()->rowCount(); }
    // Edits the newspapers table. Column 1 is the name, 2 the sale price, 3 the purchase price, 5
    // the publication days and 6 the days on sale. Rows count from 0 in the order of the papers,
    // so row 2 is the paper with Id 3.
    void SetPaper(int row, int column, const QString& text) {
        QVERIFY(PapersModelOf()->setData(PapersModelOf()->index(row, column), text));
    }
    QString PaperCell(int row, int column) const {
        return PapersModelOf()->index(row, column).data().toString();
    }
    QString PaperReason(int row, int column) const {
        return PapersModelOf()->index(row, column).data(Qt::ToolTipRole).toString();
    }
    int PaperRows() const { return PapersModelOf()->rowCount(); }
    // The keyboard, as the owner's keys reach whatever has the focus.
    void Keys(const QString& text) {
        // The focus is asked for again at each character: the first key can open a cell's editor,
        // which then takes the focus, and the rest must go to that editor. Characters are sent as
        // Latin-1, which is enough for digits, dots and colons but not for Cyrillic.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QTableView* DayView() const {
        return window_->findChild<QTableView*>(QStringLiteral("dayTable"));
    }
    // Each handler in turn answers the next modal dialog that opens.
    void AnswerDialogs(std::vector<std::function<void(QWidget*)>> handlers) {
        // Must be called before the step that opens the dialog, because a modal dialog holds that
        // step in its own event loop until it closes. A timer goes on firing inside that loop and
        // so can reach the dialog. As a child of the window it cannot outlive it.
        auto* poll = new QTimer(window_.get());
        // The handlers are shared with the timer's lambda, because this function returns before
        // the first dialog opens.
        auto queue = std::make_shared<std::deque<std::function<void(QWidget*)>>>(handlers.begin(),
                                                                                 handlers.end());
        // Remembers the dialog answered last, so that the ticks that come while it is still
        // closing do not answer it twice. A QPointer turns null when the dialog is deleted, so a
        // later dialog created at the same address is still taken as new.
        auto last = std::make_shared<QPointer<QWidget>>();
        QObject::connect(poll, &QTimer::timeout, poll, [poll, queue, last] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last->data())
                return;
            *last = modal;
            const auto handler = queue->front();
            // Taken off the queue before it is called, so that a tick arriving while the handler
            // runs an event loop would find the next handler and not this one again.
            queue->pop_front();
            handler(modal);
            // After the last handler the timer has nothing left to do. It is deleted later and not
            // at once, since this code runs inside the timer's own signal.
            if (queue->empty())
                poll->deleteLater();
        });
        poll->start(10);
    }
    // Makes a handler for AnswerDialogs that picks a path in a file dialog. The dialog is accepted
    // through a queued call by name: accept is protected in QFileDialog, and queueing lets the
    // handler return before the dialog closes.
    static std::function<void(QWidget*)> ChooseFile(const QString& path) {
        return [path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        };
    }
    values::JournalDay Stored(const std::string& date) const {
        // A connection of its own, opened for this read. It shows only what has been committed,
        // independent of what the window holds in its tables or has open in a transaction.
        const auto other = db_->Connect();
        return kiosk::data::SalesJournal(other->ADOConnection1).ReadDay(date);
    }

  private slots:
    void initTestCase() {
        // Remembered choices go to a folder of the test's own, emptied first.
        QStandardPaths::setTestModeEnabled(true);
        // Cleared once for the whole run and not before each test, so a choice one test leaves
        // behind is there for the next. A test that depends on a missing choice removes it itself,
        // as the backup test does with "files".
        QSettings(QStringLiteral("kiosk"), QStringLiteral("kiosk-journal")).clear();
        LoadTranslations();
    }

    void init() {
        answers_.clear();
        asked_.clear();
        // Stands in for the message boxes, which would otherwise stop a test in a modal loop with
        // nobody to press a button. Each prompt is recorded before it is answered, so asked_ also
        // has those that got the default Ok.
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
        // The reverse of the order in Open: the window first, then the connection it works on,
        // then the database behind both.
        window_.reset();
        data_.reset();
        db_.reset();
        // The hook captured this object and writes into its members, so it is taken away once the
        // test is over.
        SetPromptHook({});
    }

    void titleAndTodayAndTomorrow() {
        // kPapers gives three newspapers and no log, and kEmptyLog adds the log without rows.
        // Without the second part Start would ask whether to create the log, which would break the
        // check that nothing was asked.
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        QCOMPARE(window_->windowTitle(), QStringLiteral("Журнал продаж"));
        QVERIFY(!window_->windowIcon().isNull());
        // What a screen reader names.
        for (const char* name : {"dayTable", "papersTable", "orderView", "chartView"})
            QVERIFY2(!window_->findChild<QWidget*>(QString::fromLatin1(name))
                          ->accessibleName()
                          .isEmpty(),
                     name);
        QCOMPARE(window_->findChild<QDateEdit*>("dayDate")->date(), QDate::currentDate());
        QCOMPARE(window_->findChild<QDateEdit*>("orderDate")->date(),
                 QDate::currentDate().addDays(1));
        // One row for each newspaper although the log is empty: the rows come from the papers, and
        // a day without entries differs only in its empty cells.
        QCOMPARE(DayRows(), 3);
        QCOMPARE(Cell(0, kName), QStringLiteral("Утро"));
        // The sheet lists all three titles too, even with no sales to compute an order from.
        QCOMPARE(window_->OrderPage().Order().lines.size(), std::size_t{3});
        QVERIFY(asked_.empty());
    }

    // Follows a day through typing, saving, leaving, coming back and clearing. The stored lines
    // are compared as well as the cells, because only delivered and sold go to the log and the
    // returned copies are worked out from them.
    void enteringAndReopeningADay() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        Type(0, kDelivered, "10");
        Type(0, kSold, "7");
        // Returned is delivered less sold: 10 - 7 = 3.
        QCOMPARE(Cell(0, kReturned), QStringLiteral("3"));
        Type(1, kDelivered, "20");
        // Here the returned copies are typed and sold is worked out: 20 - 5 = 15. The same three
        // cells are thus filled from either side, and the value stored is the sold one.
        Type(1, kReturned, "5");  // sold follows
        QCOMPARE(Cell(1, kSold), QStringLiteral("15"));
        QVERIFY(SaveDay());

        const values::JournalDay stored = Stored(kDayText);
        QCOMPARE(stored.lines.size(), std::size_t{3});
        QVERIFY((stored.lines[0] == values::JournalLine{1, 10, 7}));
        QVERIFY((stored.lines[1] == values::JournalLine{2, 20, 15}));
        // ReadDay gives a line for each newspaper, and a title without an entry has neither
        // number. The Неделя row was left alone, so it must come back empty and not as zeros.
        QVERIFY((stored.lines[2] == values::JournalLine{3, std::nullopt, std::nullopt}));

        // Another day is empty; coming back shows what is stored.
        OpenDay(kDay.addDays(1));
        // The cells of the new day must not keep the numbers typed for the day before, or a save
        // would write them under the wrong date.
        QCOMPARE(Cell(0, kDelivered), QString());
        OpenDay(kDay);
        QCOMPARE(Cell(0, kDelivered), QStringLiteral("10"));
        QCOMPARE(Cell(1, kSold), QStringLiteral("15"));
        QCOMPARE(Cell(1, kReturned), QStringLiteral("5"));

        // Clearing a row removes it from the day.
        Type(0, kSold, "");
        Type(0, kDelivered, "");
        QVERIFY(SaveDay());
        // A cleared row reads back as a line with its Id and no numbers, the same as a row that
        // had not been filled in.
        QVERIFY((Stored(kDayText).lines[0] == values::JournalLine{1, std::nullopt, std::nullopt}));
        QVERIFY(asked_.empty());
    }

    // Three rows are refused for three different reasons, then corrected. It shows that a reason
    // is judged as soon as a cell is typed, that one bad row holds back the whole day, and that a
    // mark goes away with the mistake.
    void reasonsAtTheCellAndNothingSaved() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        Type(0, kDelivered, "5");
        Type(0, kSold, "6");
        QCOMPARE(Reason(0, kSold), QStringLiteral("Продано больше, чем привезли"));
        // The status line repeats the reason with the newspaper's name, so that it is found
        // without hovering over the cell.
        QCOMPARE(window_->findChild<QLabel*>("dayStatus")->text(),
                 QStringLiteral("«Утро»: Продано больше, чем привезли"));
        // A fraction of a copy is no count. The row is kept with its text and marked, not rounded
        // to 2 or 3.
        Type(1, kDelivered, "2,5");
        QCOMPARE(Reason(1, kDelivered), QStringLiteral("Нужно целое число от 0"));
        Type(2, kDelivered, "4");
        Type(2, kReturned, "9");
        // 9 returned of 4 delivered would make the sales negative, so the returned cell is marked,
        // as it was the one typed.
        QCOMPARE(Reason(2, kReturned), QStringLiteral("Возврат больше, чем привезли"));

        QVERIFY(!SaveDay());
        // One prompt for the save, however many cells are marked.
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Critical);
        QVERIFY(asked_[0].text.contains(QStringLiteral("исправьте отмеченные ячейки")));
        // The refusal is for the day as a whole: no line has reached the log.
        QVERIFY((Stored(kDayText).lines[0] == values::JournalLine{1, std::nullopt, std::nullopt}));

        // Corrected, the marks go and the day saves.
        Type(0, kSold, "5");
        QCOMPARE(Reason(0, kSold), QString());
        Type(1, kDelivered, "3");
        Type(1, kSold, "3");
        // With 4 delivered and 1 returned the sales become 3, which is the line stored below. This
        // row is thus saved from its returned copies, while the others were corrected by their
        // sales or delivery.
        Type(2, kReturned, "1");
        QCOMPARE(Reason(2, kReturned), QString());
        QVERIFY(SaveDay());
        QVERIFY((Stored(kDayText).lines[2] == values::JournalLine{3, 4, 3}));
    }

    // "Распродано в": the hour a title sold out goes with its counts, its log column made on
    // the first one, and is refused at its cell where the day did not sell out.
    void theHourATitleSoldOut() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        Type(0, kDelivered, "10");
        Type(0, kSold, "10");
        // Row 0 sold all 10 of its 10, so a time is accepted. Row 1 below sells 15 of 20, and the
        // same kind of entry is refused there.
        Type(0, kSoldOutAt, "11:05");
        Type(1, kDelivered, "20");
        Type(1, kSold, "15");
        Type(1, kSoldOutAt, "12:00");
        QCOMPARE(Reason(1, kSoldOutAt),
                 QStringLiteral("Время распродажи — только для дня, когда продано всё"));
        QVERIFY(!SaveDay());
        // The refused save has raised its own prompt, which is of no interest to the rest of the
        // test.
        asked_.clear();
        Type(1, kSoldOutAt, "");
        QVERIFY(SaveDay());
        // The time is kept as minutes since midnight: 11 * 60 + 5 = 665 for 11:05. The next line
        // leaves the fourth member out, which stands for a day without a time.
        QVERIFY((Stored(kDayText).lines[0] == kiosk::values::JournalLine{1, 10, 10, 11 * 60 + 5}));
        QVERIFY((Stored(kDayText).lines[1] == kiosk::values::JournalLine{2, 20, 15}));
        // Going to another day and back makes the window read the day again, so the cell below
        // shows the log's value and not the text typed.
        OpenDay(kDay.addDays(1));
        OpenDay(kDay);
        QCOMPARE(Cell(0, kSoldOutAt), QStringLiteral("11:05"));
    }

    // Leaves an edited day by the date field three times: staying, saving first, and with nothing
    // to save. The question comes from the field's change, so the test sets the field and does not
    // call Open.
    void anotherDateAsksAboutChangesNotSaved() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        auto* date = window_->findChild<QDateEdit*>("dayDate");

        Type(0, kDelivered, "10");
        Type(0, kSold, "7");
        answers_.push_back(QMessageBox::Cancel);
        date->setDate(kDay.addDays(1));
        QVERIFY(Settle());
        QCOMPARE(asked_.size(), std::size_t{1});
        QVERIFY(asked_[0].text.contains(QStringLiteral("02.03.2026")));
        // Cancel has to undo the change of date as well as keep the edits. Otherwise the field
        // would name 3 March above the numbers typed for 2 March.
        QCOMPARE(date->date(), kDay);
        QCOMPARE(Cell(0, kSold), QStringLiteral("7"));

        answers_.push_back(QMessageBox::Yes);
        date->setDate(kDay.addDays(1));
        QVERIFY(Settle());
        // Yes saves the old day and then opens the new one. The cell is empty for the new date,
        // while the log has the line for the old one.
        QCOMPARE(date->date(), kDay.addDays(1));
        QCOMPARE(Cell(0, kSold), QString());
        QVERIFY((Stored(kDayText).lines[0] == values::JournalLine{1, 10, 7}));

        // Nothing changed: no question.
        date->setDate(kDay);
        QVERIFY(Settle());
        // Still the two questions from before. The day just opened had no edits, so going back
        // asked nothing.
        QCOMPARE(asked_.size(), std::size_t{2});
        QCOMPARE(Cell(0, kSold), QStringLiteral("7"));
    }

    // For each answer, whether the window ends up closed and whether the typed line reaches the
    // log. Only Yes does both.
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
        Start();
        OpenDay(kDay);
        Type(0, kDelivered, "10");
        Type(0, kSold, "7");
        answers_.push_back(static_cast<QMessageBox::StandardButton>(answer));
        // Saving first, the window closes once the save has ended.
        QCOMPARE(window_->close(), closed && answer != QMessageBox::Yes);
        // After Yes the close is held back until the background save has ended, so close() itself
        // answers false and the window goes away during this wait. After No it closed at once, and
        // after Cancel it stays.
        QVERIFY(Settle());
        QCOMPARE(asked_.size(), std::size_t{1});
        QVERIFY(asked_[0].text.contains(QStringLiteral("02.03.2026")));
        QCOMPARE(window_->isVisible(), !closed);
        // Compares two truths: whether the log has the typed line, and whether this answer should
        // have put it there. After No and Cancel the line must be missing.
        QCOMPARE(Stored(kDayText).lines[0] == (values::JournalLine{1, 10, 7}), saved);
    }

    // The newspapers tab has its own question on closing. First a window without edits closes
    // silently, then an edited name and an added row are held back by Cancel and dropped by No.
    void closingAsksAboutNewspapersNotSaved() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        QVERIFY(window_->close());  // nothing changed: no question
        QVERIFY(asked_.empty());

        // The first close only hid the window. Shown again, the same object goes on with its
        // tables as they were.
        window_->show();
        SetPaper(0, 1, "Утро-2");
        answers_.push_back(QMessageBox::Cancel);
        QVERIFY(!window_->close());
        window_->Papers().AddRow();
        // Row 3 is the one just added after the three papers. The edit made before the cancelled
        // close is still there as well, so the second question covers both.
        SetPaper(3, 1, "Спорт");
        answers_.push_back(QMessageBox::No);
        QVERIFY(window_->close());
        QCOMPARE(asked_.size(), std::size_t{2});
        QVERIFY(asked_[1].text.contains(QStringLiteral("газет")));
        const auto other = db_->Connect();
        const auto stored = kiosk::data::SalesJournal(other->ADOConnection1).Papers();
        // Neither the renamed paper nor the new one was written.
        QCOMPARE(stored.size(), std::size_t{3});
        QCOMPARE(QString::fromStdString(stored[0].name), QStringLiteral("Утро"));
    }

    // The log holds 2 sold at first, another client makes it 9 and the owner types 4. The rows say
    // which number the log and the cell end up with for each answer. After Cancel the two differ:
    // the log has 9, and the cell keeps 4 to be edited further.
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
        Start();
        OpenDay(kDay);
        QCOMPARE(Cell(0, kSold), QStringLiteral("2"));

        {  // Another client saves the same day meanwhile.
            const auto other = db_->Connect();
            kiosk::data::SalesJournal journal(other->ADOConnection1);
            // SaveDay takes the day as it was read together with the day as it should be. That
            // first argument is what lets a save notice that the log has changed since, which is
            // what the window's own save is about to meet.
            values::JournalDay day = journal.ReadDay(kDayText);
            values::JournalDay edited = day;
            edited.lines[0].sold = 9;
            journal.SaveDay(day, edited);
        }

        Type(0, kSold, "4");
        answers_.push_back(static_cast<QMessageBox::StandardButton>(answer));
        // True for each of the three answers: the save starts, and it is the write that finds 9
        // sold where the window had read 2 and asks what to do.
        QVERIFY(SaveDay());
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Warning);
        QVERIFY(asked_[0].text.contains(QStringLiteral("02.03.2026")));
        QVERIFY(asked_[0].text.contains(QStringLiteral("изменили в другом месте")));
        QCOMPARE(Stored(kDayText).lines[0].sold, std::optional<std::int32_t>(storedSold));
        QCOMPARE(Cell(0, kSold), shownSold);
    }

    void theLogIsCreatedOnlyOnYes() {
        // Only the newspapers' tables, without the log, so that the offer to create it is made at
        // the start.
        Open(kPapers);
        answers_.push_back(QMessageBox::No);
        Start();
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Question);
        QVERIFY(asked_[0].text.contains(QStringLiteral("Prodazhi")));
        // Without the log there is nowhere to write a day, so its tab is switched off.
        QVERIFY(!window_->findChild<QWidget*>("dayTab")->isEnabled());
        QVERIFY(!kiosk::data::SalesJournal(data_->ADOConnection1).LogExists());
        // The newspapers stay editable.
        QCOMPARE(PaperRows(), 3);

        // A second window on the same database. The offer is made again after the earlier No, and
        // this time it is accepted.
        window_ = std::make_unique<JournalWindow>(data_->ADOConnection1);
        answers_.push_back(QMessageBox::Yes);
        Start();
        QVERIFY(kiosk::data::SalesJournal(data_->ADOConnection1).LogExists());
        QVERIFY(window_->findChild<QWidget*>("dayTab")->isEnabled());
    }

    void newspapersAndPrices() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        // Kopecks where the columns keep them; a third place is refused at the cell.
        SetPaper(1, 3, "8.555");
        // Two places after the point are what the column keeps. 8.555 would have to be rounded, so
        // it is refused where it was typed.
        QCOMPARE(PaperReason(1, 3),
                 QStringLiteral("Цена: число от 0; знаков после запятой не больше: 2"));
        QVERIFY(!SavePapers());
        // A comma is taken as the decimal separator as well as a point: this cell uses one, and
        // the price of the new title below uses the other.
        SetPaper(1, 3, "8,6");
        window_->Papers().AddRow();
        // The added row comes last, so its number is the row count less one.
        const int added = PaperRows() - 1;
        SetPaper(added, 1, "Спорт");
        SetPaper(added, 2, "15");
        SetPaper(added, 3, "10.5");
        SetPaper(added, 4, "2");
        QVERIFY(SavePapers());

        const auto other = db_->Connect();
        const auto stored = kiosk::data::SalesJournal(other->ADOConnection1).Papers();
        QCOMPARE(stored.size(), std::size_t{4});
        // Compared as a number, because how the database writes the price out, 8.6 or 8.60, does
        // not matter here.
        QCOMPARE(QString::fromStdString(stored[1].purchase).toDouble(), 8.6);
        QCOMPARE(QString::fromStdString(stored[3].name), QStringLiteral("Спорт"));
        // The new title has received an Id of its own, the next after the three existing ones.
        QCOMPARE(stored[3].id, 4);
        // The new title has a row in the day's entry.
        QCOMPARE(DayRows(), 4);
    }

    // The cells follow the rules the writes keep, and a save the database refuses saves none of
    // the edits and marks the cell.
    void newspapersSaveAllOrNothing() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        // Reads the papers over a new connection at each call, so each check sees what is
        // committed at that moment.
        const auto stored = [this] {
            const auto other = db_->Connect();
            return kiosk::data::SalesJournal(other->ADOConnection1).Papers();
        };

        // Fifteen digits: more than an exact price holds, refused at the cell.
        SetPaper(1, 2, "123456789012345");
        QCOMPARE(PaperReason(1, 2), QStringLiteral("Цена: не больше 14 цифр до запятой"));
        // Fourteen digits before the separator are the most allowed. The value is used further
        // down to check that such a price is stored to its last digit and does not pass through a
        // double on the way.
        SetPaper(1, 2, "12345678901234,5");
        QCOMPARE(PaperReason(1, 2), QString());
        // Fifty characters outside the 16-bit range: fifty, not a hundred.
        QString wide;
        // Each of these characters takes two QChars, so the string's size() is 100 while the name
        // has 50 characters.
        for (int i = 0; i < 50; ++i)
            wide += QString::fromUcs4(U"\U0001F4F0", 1);
        SetPaper(2, 1, wide);
        QCOMPARE(PaperReason(2, 1), QString());

        // A name another paper keeps: only the database sees it; nothing of the save is kept.
        SetPaper(0, 2, "7");
        SetPaper(2, 1, "Вечер");
        // The save starts, since nothing in the window's own check is wrong, and the database then
        // refuses the repeated name. The result is therefore true although nothing was written.
        QVERIFY(SavePapers());
        QCOMPARE(PaperReason(2, 1), QStringLiteral("Газета с таким названием уже есть"));
        QCOMPARE(asked_.back().icon, QMessageBox::Critical);
        // The prices typed in rows 0 and 1 were sound, yet they must not be in the database: one
        // refused row takes the whole save back, leaving 6 and 12.
        QCOMPARE(QString::fromStdString(stored()[0].sale), QStringLiteral("6"));
        QCOMPARE(QString::fromStdString(stored()[1].sale), QStringLiteral("12"));

        SetPaper(2, 1, wide);
        // Only the name was corrected. The two prices were still in their cells from before the
        // refusal, and this save writes all three rows.
        QVERIFY(SavePapers());
        QCOMPARE(QString::fromStdString(stored()[0].sale), QStringLiteral("7"));
        QCOMPARE(QString::fromStdString(stored()[1].sale), QStringLiteral("12345678901234.5"));
        QCOMPARE(QString::fromStdString(stored()[2].name), wide);
    }

    // Days outside the years the log keeps cannot be chosen, nor a day's sales after tomorrow
    // (the sheet may be for any day).
    void theDaysRange() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        for (const char* name : {"dayDate", "orderDate"}) {
            const auto* date = window_->findChild<QDateEdit*>(QString::fromLatin1(name));
            QCOMPARE(date->minimumDate(), QDate(1900, 1, 1));
            // name is a const char*, so it is compared through a string_view: that compares the
            // text, where == on two pointers would compare addresses. The day's entry ends
            // tomorrow, while the order sheet goes up to the last year the log keeps.
            QCOMPARE(date->maximumDate(), name == std::string_view("dayDate")
                                              ? QDate::currentDate().addDays(1)
                                              : QDate(9999, 12, 31));
        }
    }

    void theImportPreviewWritesOnlyWhenConfirmed() {
        Open(std::string(kPapers) + kEmptyLog +
             "; insert into Prodazhi values ('2026-03-02', 1, 10, 2)");
        Start();
        // The journal runs on the window's own connection, and the dialogs are built directly,
        // without the menu. The way through the menu is tested separately below.
        kiosk::data::SalesJournal journal(data_->ADOConnection1);
        const auto papers = journal.Papers();

        {  // Problems in the file: each with its line, and nothing can be written.
            const std::string csv =
                "Дата;Газета;Привезли;Продано\n"
                "03.03.2026;Утро;10;4\n"
                "04.03.2026;Нет такой;10;4\n"
                "05.03.2026;Утро;3;4\n";
            ImportDialog dialog(journal, import::ParseSalesCsv(csv, papers), "sales.csv");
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
            // Confirm is called although the button is disabled: the refusal must be in the
            // dialog's own step and not only in the button's state.
            QVERIFY(!dialog.Confirm());
            // The first row of the file, for 3 March, was sound by itself, but a file with any
            // problem writes nothing.
            QCOMPARE(Stored("2026-03-03").lines[0].delivered, std::nullopt);
        }

        // A day already in the log: refused unless replaced.
        const std::string csv =
            "Date,Newspaper,Delivered,Sold\r\n"
            "2026-03-02,1,12,6\r\n"
            "2026-03-03,Вечер,8,8\r\n";
        // The second file has commas, CRLF line ends, ISO dates, English headings and a newspaper
        // given by its Id in one row and by name in the other. Both rows must still be understood.
        ImportDialog dialog(journal, import::ParseSalesCsv(csv, papers), "sales.csv");
        QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->rowCount(), 2);
        QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->item(1, 2)->text(),
                 QStringLiteral("Вечер"));
        QCOMPARE(dialog.Problems().size(), std::size_t{1});
        QCOMPARE(dialog.Problems()[0].line, 2);
        QVERIFY(!dialog.Confirm());
        QCOMPARE(Stored(kDayText).lines[0].sold, std::optional<std::int32_t>(2));

        // Replacing is judged again at once: the row that was a problem becomes an overwrite, and
        // 6 takes the place of the 2 sold.
        dialog.SetReplace(true);
        QVERIFY(dialog.Problems().empty());
        QVERIFY(dialog.Confirm());
        QCOMPARE(dialog.Imported(), std::size_t{2});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Stored(kDayText).lines[0].sold, std::optional<std::int32_t>(6));
        QCOMPARE(Stored("2026-03-03").lines[1].delivered, std::optional<std::int32_t>(8));
    }

    // A file of an issue's later days, the issue itself in the log: Неделя, delivered on
    // Mondays, 30 copies on 2 March with 23 sold, so 7 left.
    void theImportPreviewSeesTheIssueInTheLog() {
        // Two deliveries a week apart, both on Mondays. The file below has only a Wednesday
        // without a delivery, so the check has to find the issue of 2 March in the log.
        Open(std::string(kPapers) + kEmptyLog +
             "; insert into Prodazhi values ('2026-02-23', 3, 30, 28), ('2026-03-02', 3, 30, 23)");
        Start();
        kiosk::data::SalesJournal journal(data_->ADOConnection1);
        const std::string header = "Дата;Газета;Привезли;Продано\n";
        {
            // 23 sold on Monday and 8 more on Wednesday make 31 of the 30 delivered. The problem
            // names the total and the issue, since the 8 alone would look harmless.
            ImportDialog dialog(journal, header + "04.03.2026;Неделя;;8\n", "week.csv");
            const QListWidget* list = dialog.findChild<QListWidget*>("problemsList");
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->text(),
                     QStringLiteral("строка 2: продано за выпуск от 2026-03-02 уже 31 больше "
                                    "поставки 30"));
            QVERIFY(!dialog.Confirm());
        }
        // 2 more make 25 of 30, so the same file with a smaller number is accepted.
        ImportDialog dialog(journal, header + "04.03.2026;Неделя;;2\n", "week.csv");
        QVERIFY(dialog.Problems().empty());
        QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->rowCount(), 1);
        QVERIFY(dialog.Confirm());
        QCOMPARE(dialog.Imported(), std::size_t{1});
        QCOMPARE(Stored("2026-03-04").lines[2].sold, std::optional<std::int32_t>(2));
    }

    // Another program writes; F5, and coming back to the window, show it. A day with changes
    // not saved is asked about on F5 and left alone on activation.
    void refreshShowsWhatOthersWrote() {
        // Another connection plays the other program throughout. First it writes a day the window
        // has open without edits, then it adds a newspaper while the window has an edit in
        // progress.
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        ShowOrder(kDay);
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        const values::JournalDay empty = elsewhere.ReadDay(kDayText);
        values::JournalDay written = empty;
        written.lines[0].delivered = 10;
        written.lines[0].sold = 4;
        // The day is written against the empty one read just before, which is still what the log
        // holds.
        elsewhere.SaveDay(empty, written);

        window_->findChild<QAction*>("actionRefresh")->trigger();

        QVERIFY(Settle());
        QCOMPARE(Cell(0, kDelivered), QStringLiteral("10"));
        QVERIFY(asked_.empty());
        // The order sheet has been computed anew along with the day: the first title now has an
        // order, from the one day in the log.
        QCOMPARE(window_->OrderPage().Order().lines[0].order.has_value(), true);

        // Activation: a new title appears; the day being edited keeps the owner's numbers.
        Type(1, kDelivered, "7");
        // The paper is added while row 1 has an unsaved 7, to show that the list of newspapers can
        // be renewed around an edit.
        values::JournalPaper paper;
        paper.name = "Новая";
        paper.sale = "10";
        paper.purchase = "6";
        paper.ret = "1";
        elsewhere.AddPaper(paper);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The event is sent by hand once the window is known to be active, so that the handler
        // runs at this point however the platform reported the change.
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(window_.get(), &activation);
        // The refresh happens in the background, and nothing tells the test that it has begun. The
        // row count is therefore polled before Settle waits for the rest.
        QTRY_COMPARE(PaperRows(), 4);
        QVERIFY(Settle());
        QCOMPARE(Cell(1, kDelivered), QStringLiteral("7"));
        QVERIFY(asked_.empty());

        // F5 with the day edited: asked first; "No" drops the edit and shows what is stored.
        answers_ = {QMessageBox::No};
        window_->findChild<QAction*>("actionRefresh")->trigger();
        QVERIFY(Settle());
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(DayRows(), 4);
        // No dropped the unsaved 7, and the log has nothing for this title. The table keeps the
        // fourth row it gained on activation.
        QCOMPARE(Cell(1, kDelivered), QString());
    }

    // A file whose headings are not known: the owner picks the columns from the file's own,
    // and the choice comes back for the next file with the same header line.
    void theImportLetsTheOwnerPickColumns() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        kiosk::data::SalesJournal journal(data_->ADOConnection1);
        // The first and third headings are not recognised, while the second and fourth are. That
        // is why two problems are expected below and not four.
        const std::string header = "Число;Издание;Сколько было;Ушло\n";
        {
            ImportDialog dialog(journal, header + "02.03.2026;Утро;10;4\n", "sales.csv");
            QVERIFY(dialog.findChild<QGroupBox*>("columnsBox")->isVisibleTo(&dialog));
            QCOMPARE(dialog.Problems().size(), std::size_t{2});  // no date, no delivered
            auto* date = dialog.findChild<QComboBox*>("dateColumn");
            QCOMPARE(date->count(), 5);  // none, then the file's four columns
            QCOMPARE(date->itemText(1), QStringLiteral("1: Число"));
            // Entry 0 stands for no column, so the file's second column is entry 2.
            QCOMPARE(dialog.findChild<QComboBox*>("paperColumn")->currentIndex(), 2);
            date->setCurrentIndex(1);
            // ChooseColumn counts the file's columns from 0, so 2 is the third one, "Сколько
            // было". The boxes have the extra entry in front: index 1 set on the date box above is
            // the file's first column.
            dialog.ChooseColumn(import::kDeliveredColumn, 2);
            QVERIFY(dialog.Problems().empty());
            QCOMPARE(dialog.findChild<QTableWidget*>("rowsTable")->rowCount(), 1);
            QVERIFY(dialog.Confirm());
        }
        QVERIFY((Stored(kDayText).lines[0] == values::JournalLine{1, 10, 4}));

        // The header line is the same as before, so the columns chosen for the first file are set
        // from the start and the file can be confirmed without touching a box.
        ImportDialog again(journal, header + "03.03.2026;Вечер;5;5\n", "more.csv");
        QCOMPARE(again.findChild<QComboBox*>("dateColumn")->currentIndex(), 1);
        QVERIFY(again.Problems().empty());
        QVERIFY(again.Confirm());
        QVERIFY((Stored("2026-03-03").lines[1] == values::JournalLine{2, 5, 5}));

        // A file whose headings are known needs no choice.
        ImportDialog known(journal, "Дата;Газета;Привоз;Продажи\n04.03.2026;Утро;3;3\n", "k.csv");
        // With known headings the whole group of column boxes stays hidden.
        QVERIFY(!known.findChild<QGroupBox*>("columnsBox")->isVisibleTo(&known));
        QVERIFY(known.Problems().empty());
    }

    // Файл → Новая база…: the file chosen becomes a database with every table, the journal
    // works with it, and the menu's Put.txt names it (replaced only when the owner agrees).
    // An existing file is never touched.
    void aNewDatabaseFromTheMenu() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        const QString put = MenuPutFile();
        // With no Put.txt in place the new database's line is written without a question, and the
        // only prompt is the notice that the database was made.
        QFile::remove(put);
        const QString path = db_->Folder() + QStringLiteral("/Мой киоск.db");
        // Sets up an answer for the next file dialog. The single shot is queued before the menu is
        // triggered and runs inside the dialog's own event loop.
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
        QVERIFY(Settle());
        QVERIFY(QFile::exists(path));
        QFile written(put);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(written.readAll()).trimmed();
        // The line is a complete connection string. It is used as it stands further down to open
        // the new database on another connection.
        QCOMPARE(line, QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1").arg(path));
        // The file must not be readable by the group or by others.
        QCOMPARE(written.permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QCOMPARE(asked_.size(), std::size_t{1});  // only the word that it is made
        QCOMPARE(asked_[0].icon, QMessageBox::Information);

        // The window is on the new database: no newspapers yet, the log there to be kept.
        QCOMPARE(PaperRows(), 0);
        // The log's table was created with the rest, so there is no offer to create it and the
        // day's tab is on.
        QVERIFY(window_->findChild<QWidget*>("dayTab")->isEnabled());
        window_->Papers().AddRow();
        // The values for columns 1 to 5 of a first newspaper, in the order of the table. The days
        // go in with the prices in one save.
        const QStringList typed = {"Правда", "45", "30", "10", "пн-сб"};
        for (int column = 0; column < typed.size(); ++column)
            SetPaper(0, column + 1, typed[column]);
        window_->findChild<QLineEdit*>("kioskName")->setText(QStringLiteral("У вокзала"));
        QVERIFY(SavePapers());
        MainWindowData fresh;
        fresh.ADOConnection1.SetConnectionString(line.toStdString());
        kiosk::data::SalesJournal created(fresh.ADOConnection1);
        QCOMPARE(created.Papers().size(), std::size_t{1});
        // The weekdays are bits with Monday the lowest. Monday to Saturday sets six of them: 1 + 2
        // + 4 + 8 + 16 + 32 = 0x3f.
        QCOMPARE(created.Schedules().at(1).mask, 0x3f);
        QCOMPARE(created.KioskName(), std::string("У вокзала"));
        QVERIFY(created.MissingTables().empty());
        // data_ was made for the scratch database, but the window has moved that same connection
        // to the new file, so it sees the one newspaper too.
        QCOMPARE(kiosk::data::SalesJournal(data_->ADOConnection1).Papers().size(), std::size_t{1});

        // The same name again: refused, nothing changes.
        asked_.clear();
        // The chosen file now exists and has a newspaper in it. Creating it again would lose that,
        // so the choice is refused and the count stays at one.
        choose(path);
        window_->findChild<QAction*>("actionNewDatabase")->trigger();
        QVERIFY(Settle());
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Critical);
        QCOMPARE(created.Papers().size(), std::size_t{1});

        // Another while the menu's Put.txt names the first: kept when the owner says no.
        asked_.clear();
        // Answers the question whether the menu's Put.txt should name the second database. The
        // database itself is made in any case.
        answers_ = {QMessageBox::No};
        const QString second = db_->Folder() + QStringLiteral("/second.db");
        choose(second);
        window_->findChild<QAction*>("actionNewDatabase")->trigger();
        QVERIFY(Settle());
        QVERIFY(QFile::exists(second));
        QCOMPARE(asked_.size(), std::size_t{2});
        QCOMPARE(asked_[0].icon, QMessageBox::Question);
        // With Put.txt left alone, the notice carries the connection line, so that the owner can
        // still put it where it is wanted.
        QVERIFY(asked_[1].text.contains(QStringLiteral("second.db;NoCreat=1")));
        QVERIFY(written.seek(0));
        // Put.txt still has the line of the first database.
        QCOMPARE(QString::fromUtf8(written.readAll()).trimmed(), line);
        // The window itself has gone over to the second database, which has no newspapers.
        QCOMPARE(PaperRows(), 0);
    }

    // A newspaper's days are shown, checked and saved at its row; cleared, the log decides.
    void publicationDaysInTheNewspapersTab() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        constexpr int kDaysColumn = 5;
        QCOMPARE(PaperCell(0, kDaysColumn), QString());
        // A phrase the days cell does not understand gets a reason and holds back the save, like a
        // bad price does.
        SetPaper(0, kDaysColumn, QStringLiteral("по четвергам"));
        QVERIFY(!PaperReason(0, kDaysColumn).isEmpty());
        QVERIFY(!SavePapers());
        QCOMPARE(asked_.size(), std::size_t{1});
        // English day names are taken as well. After the save the cells show the same days in the
        // interface's own short form.
        SetPaper(0, kDaysColumn, QStringLiteral("Thu"));
        SetPaper(2, kDaysColumn, QStringLiteral("mon, wed, fri"));
        QVERIFY(SavePapers());
        QCOMPARE(PaperCell(0, kDaysColumn), QStringLiteral("чт"));
        QCOMPARE(PaperCell(2, kDaysColumn), QStringLiteral("пн,ср,пт"));
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        // Two titles have days now. The second one, left empty, has no schedule of its own.
        QCOMPARE(elsewhere.Schedules().size(), std::size_t{2});

        SetPaper(0, kDaysColumn, QString());
        QVERIFY(SavePapers());
        const auto schedules = elsewhere.Schedules();
        QCOMPARE(schedules.size(), std::size_t{1});
        // Monday, Wednesday and Friday are bits 0, 2 and 4: 1 + 4 + 16 = 0x15. The first title's
        // entry went away with its emptied cell.
        QCOMPARE(schedules.at(3).mask, 0x15);
        QCOMPARE(asked_.size(), std::size_t{1});
    }

    // A weekly (Id 3) delivered 20 on Monday 23.02, 8 sold that day and 5 on Wednesday.
    void OpenWeekly(const std::string& more = {}) {
        // Of the 20 copies 8 + 5 = 13 are sold, so 7 are left from 26.02 on, the number the tests
        // below count with. The daily in the same log sold all its 10. The parameter adds further
        // SQL before the window reads the database.
        Open(std::string(kPapers) + kEmptyLog + kiosk::testing::CreateTable(schema::kSchedules) +
             "insert into Grafik_vyhoda values (3, 'еженедельно пн', null);"
             "insert into Prodazhi values ('2026-02-23', 1, 10, 10), ('2026-02-23', 3, 20, 8),"
             " ('2026-02-25', 3, 0, 5);" +
             more);
        Start();
    }
    // Sales another client logged meanwhile leave fewer copies: the save's check marks the cell.
    void anIssueSoldElsewhereIsRefusedAtTheCell() {
        // The window reads the day with 7 copies left, then another client sells 5 of them. The
        // window's own check passes on what it knows, and only the save's check against the log
        // finds the difference.
        OpenWeekly();
        OpenDay(QDate(2026, 2, 26));
        {
            kiosk::testing::OdbcSession holder(db_->ConnectionString());
            // Written straight to the database with raw SQL, after the window has read the day.
            // The window is not told.
            QCOMPARE(holder.Exec("insert into Prodazhi values ('2026-02-24', 3, 0, 5)"),
                     std::string());
        }
        Type(2, kDelivered, QStringLiteral("0"));
        Type(2, kSold, QStringLiteral("7"));
        // 7 of the 7 the window knows of: no reason yet.
        QCOMPARE(Reason(2, kSold), QString());
        // The save starts and is refused at the write. The reason lands in the cell of the line
        // concerned, and the prompt comes with it.
        QVERIFY(SaveDay());
        QVERIFY(Reason(2, kSold).contains(QStringLiteral("осталось")));
        QCOMPARE(asked_.size(), std::size_t{1});
        const auto other = db_->Connect();
        const values::JournalDay stored =
            kiosk::data::SalesJournal(other->ADOConnection1).ReadDay("2026-02-26");
        // Nothing of the refused day was written.
        QCOMPARE(stored.lines.at(2).sold, std::nullopt);
        OpenDay(QDate(2026, 2, 26));
        // Read again, the day counts the other client's sales as well: 20 - 8 - 5 - 5 = 2.
        QCOMPARE(Cell(2, DayColumnIndex(DayColumn::Left)), QStringLiteral("2"));
    }
    // The same issue is shown by its date of arrival when that is all that is known, and by its
    // number when the issue dates have one. The rest of the test runs alike for both.
    void theIssueOnSaleInTheDay_data() {
        QTest::addColumn<std::string>("dates");
        QTest::addColumn<QString>("issue");
        QTest::newRow("by the day it came") << std::string() << "23.02.2026";
        QTest::newRow("by its number") << kiosk::testing::CreateTable(schema::kIssueDates) +
                                              "insert into Vypuski values (3, '2026-02-23', '8');"
                                       << "8";
    }
    // A weekly delivered on Monday sells on later days up to what is left of that issue.
    void theIssueOnSaleInTheDay() {
        QFETCH(std::string, dates);
        QFETCH(QString, issue);
        OpenWeekly(dates);
        const int issueColumn = DayColumnIndex(DayColumn::Issue);
        const int leftColumn = DayColumnIndex(DayColumn::Left);
        OpenDay(QDate(2026, 2, 26));
        QCOMPARE(Cell(0, issueColumn), QString());  // a daily sells its own day's copies
        QCOMPARE(Cell(2, issueColumn), issue);
        QCOMPARE(Cell(2, leftColumn), QStringLiteral("7"));

        // What is left follows the sales typed; the limit stays what the day began with.
        Type(2, kDelivered, QStringLiteral("0"));
        // 7 - 4 = 3 are left after these sales, while the tooltip of that cell still names the 7
        // the day began with.
        Type(2, kSold, QStringLiteral("4"));
        QCOMPARE(Cell(2, leftColumn), QStringLiteral("3"));
        QVERIFY(Reason(2, leftColumn).contains(QStringLiteral("7")));
        // One more than is left. The refused number is not taken off, so the cell beside it shows
        // 7 again and not -1.
        Type(2, kSold, QStringLiteral("8"));
        QVERIFY(Reason(2, kSold).contains(QStringLiteral("осталось")));
        QCOMPARE(Cell(2, leftColumn), QStringLiteral("7"));
        QVERIFY(!SaveDay());
        QCOMPARE(asked_.size(), std::size_t{1});
        // Exactly what is left is allowed, down to 0.
        Type(2, kSold, QStringLiteral("7"));
        QCOMPARE(Reason(2, kSold), QString());
        QCOMPARE(Cell(2, leftColumn), QStringLiteral("0"));
        QCOMPARE(Cell(2, kReturned), QString());  // returns belong to the issue's last day
        // A delivery typed starts the next issue: the one before is no longer on sale.
        Type(2, kDelivered, QStringLiteral("20"));
        // With 20 delivered the row counts as the first day of a new issue, and the columns about
        // the old one go empty. Back at 0 the earlier issue is on sale again.
        QCOMPARE(Cell(2, issueColumn), QString());
        QCOMPARE(Cell(2, leftColumn), QString());
        Type(2, kDelivered, QStringLiteral("0"));
        QCOMPARE(Cell(2, issueColumn), issue);
        QVERIFY(SaveDay());
        QCOMPARE(Cell(2, kSold), QStringLiteral("7"));
        QCOMPARE(Cell(2, leftColumn), QStringLiteral("0"));
        OpenDay(QDate(2026, 2, 27));
        // The day after sees the 7 just saved: 20 - 8 - 5 - 7 = 0.
        QCOMPARE(Cell(2, leftColumn), QStringLiteral("0"));
        QCOMPARE(asked_.size(), std::size_t{1});
    }

    // On the issue's last day (Sunday 01.03) the returns are typed and the sales follow.
    // A weekly's later day may leave the delivery empty, as a spreadsheet does; a daily's
    // empty delivery is still asked for.
    void aWeeklysLaterDayWithTheDeliveryLeftEmpty() {
        OpenWeekly();
        OpenDay(QDate(2026, 2, 26));
        // The first row is a daily: its sales come out of the same day's delivery, so without one
        // the number cannot be judged and the owner is asked for it.
        Type(0, kSold, QStringLiteral("3"));
        QCOMPARE(Reason(0, kSold), QStringLiteral("Сначала укажите, сколько привезли"));
        Type(0, kSold, QString());
        Type(2, kSold, QStringLiteral("4"));
        QCOMPARE(Reason(2, kSold), QString());
        QCOMPARE(Cell(2, DayColumnIndex(DayColumn::Left)), QStringLiteral("3"));
        QVERIFY(SaveDay());
        // The empty delivery of the weekly is stored as 0 and not as missing, because the line has
        // sales.
        QVERIFY((Stored("2026-02-26").lines[2] == values::JournalLine{3, 0, 4}));
        QCOMPARE(asked_.size(), std::size_t{0});
    }

    // The log keeps the sales alone: the cells say the returns gave them, and what was typed
    // stays whichever cell is typed after.
    void returnsOnAWeeklysLastDay() {
        OpenWeekly();
        // The Sunday before the next Monday's delivery. 7 copies are still left, and on this day
        // whatever is not sold goes back.
        OpenDay(QDate(2026, 3, 1));
        // 9 is more than the 7 left. Typing a delivery of 0 afterwards must not wipe the refused
        // number, which the owner still has to correct.
        Type(2, kReturned, QStringLiteral("9"));
        QVERIFY(Reason(2, kReturned).contains(QStringLiteral("больше")));
        Type(2, kDelivered, QStringLiteral("0"));
        QCOMPARE(Cell(2, kReturned), QStringLiteral("9"));
        Type(2, kReturned, QStringLiteral("4"));
        // What is left less the returned copies: 7 - 4 = 3.
        QCOMPARE(Cell(2, kSold), QStringLiteral("3"));
        // The tooltip below is a note and not a refusal, so the cell has no marking colour.
        QVERIFY(!DayModelOf()->index(2, kReturned).data(Qt::BackgroundRole).isValid());
        for (const int column : {kSold, kReturned})
            QCOMPARE(Reason(2, column), QStringLiteral("Осталось 7, возврат 4: продано 3. В "
                                                       "журнал записываются продажи, возврат "
                                                       "выходит из них."));
        // Emptying the delivery and the time makes the row be worked out again. The typed 4 has to
        // stay the starting point and the 3 has to follow from it.
        Type(2, kDelivered, QString());
        Type(2, kSoldOutAt, QString());
        QCOMPARE(Cell(2, kReturned), QStringLiteral("4"));
        QCOMPARE(Cell(2, kSold), QStringLiteral("3"));
        QVERIFY(SaveDay());
        // After the save the returned copies are still shown, although the log was given only the
        // 3 sold.
        QCOMPARE(Cell(2, kReturned), QStringLiteral("4"));
        QVERIFY((Stored("2026-03-01").lines[2] == values::JournalLine{3, 0, 3}));
        OpenDay(QDate(2026, 2, 28));
        // The cell accepts the text as any other does. The reason then tells that a Saturday in
        // the middle of the issue is no day for returns.
        QVERIFY(DayModelOf()->setData(DayModelOf()->index(2, kReturned), QStringLiteral("4")));
        QVERIFY(!Reason(2, kReturned).isEmpty());  // not the issue's last day
        QVERIFY(asked_.empty());
    }

    // Days off are added and removed in their tab, each change stored at once.
    void daysOffInTheCalendarTab() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        auto* tab = window_->findChild<QWidget*>(QStringLiteral("calendarTab"));
        QVERIFY(tab);
        auto* list = tab->findChild<QListWidget*>(QStringLiteral("daysOff"));
        auto* day = tab->findChild<QDateEdit*>(QStringLiteral("newDayOff"));
        const auto press = [&](const char* button) {
            tab->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            QVERIFY(Settle());
        };
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        // One date is given twice and the later one comes first. The list must hold each day once
        // and in the order of the dates.
        for (const QDate& off : {QDate(2026, 5, 9), QDate(2026, 3, 8), QDate(2026, 3, 8)}) {
            day->setDate(off);
            press("addDayOff");
        }
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("08.03.2026"));
        QCOMPARE(elsewhere.DaysOff(), (std::vector<std::string>{"2026-03-08", "2026-05-09"}));
        // The row of 8 March, since the list is sorted. Removing it is stored without a separate
        // save.
        list->setCurrentRow(0);
        press("removeDayOff");
        QCOMPARE(elsewhere.DaysOff(), std::vector<std::string>{"2026-05-09"});
        QCOMPARE(list->count(), 1);
        QVERIFY(asked_.empty());
    }

    // The year's public holidays are offered unticked: only those the owner ticks become days
    // off, beside the days kept already; left without a choice, nothing is added.
    void holidaysOfferedInTheCalendarTab() {
        Open(std::string(kPapers) + kEmptyLog);
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        // Two days are kept before the window opens: 7 January, which is also among the holidays
        // offered, and 15 August, which is not. Both have to be there at the end.
        elsewhere.SaveDaysOff({"2027-01-07", "2027-08-15"});
        Start();
        auto* tab = window_->findChild<QWidget*>(QStringLiteral("calendarTab"));
        auto* offer = tab->findChild<QPushButton*>(QStringLiteral("offerHolidays"));
        // Ticks the entries whose text begins with the given date. The text goes on with the
        // weekday and the holiday's name, so only the start is compared.
        const auto tick = [](QListWidget* list, const QString& day) {
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().startsWith(day))
                    list->item(i)->setCheckState(Qt::Checked);
        };
        bool offered = false;
        AnswerDialogs({[&](QWidget* modal) {
            auto* dialog = qobject_cast<HolidaysDialog*>(modal);
            QVERIFY(dialog);
            auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            // Queued: it clicks once the ticks below are made.
            QMetaObject::invokeMethod(ok, &QPushButton::click, Qt::QueuedConnection);
            // The dialog is asked for a fixed year, so that the dates and their number do not
            // depend on when the test runs.
            dialog->SetYear(2027);
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("holidays"));
            QCOMPARE(list->count(), 14);
            QCOMPARE(list->item(0)->text(), QStringLiteral("01.01.2027, пятница — Новогодние каникулы"));
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem* item = list->item(i);
                const bool kept = item->text().startsWith(QStringLiteral("07.01.2027"));
                // A holiday that is already a day off is shown ticked and cannot be changed. The
                // others start unticked.
                QCOMPARE(item->checkState(), kept ? Qt::Checked : Qt::Unchecked);
                QCOMPARE(bool(item->flags() & Qt::ItemIsEnabled), !kept);
            }
            // The tick of the day already kept does not count as a choice: with nothing new to add
            // the button stays off.
            QVERIFY(!ok->isEnabled());
            tick(list, QStringLiteral("09.05.2027"));
            tick(list, QStringLiteral("04.11.2027"));
            QVERIFY(ok->isEnabled());
            QCOMPARE(dialog->Chosen(), (std::vector<std::string>{"2027-05-09", "2027-11-04"}));
            offered = true;
        }});
        // The click returns only when the dialog has closed, which is why the handler may use
        // local variables by reference and the flag can be checked on the next line.
        offer->click();
        QVERIFY(offered);
        QVERIFY(Settle());
        const std::vector<std::string> kept = {"2027-01-07", "2027-05-09", "2027-08-15",
                                               "2027-11-04"};
        // The two days chosen are merged with the two kept before, in the order of the dates.
        QCOMPARE(elsewhere.DaysOff(), kept);
        QCOMPARE(tab->findChild<QListWidget*>(QStringLiteral("daysOff"))->count(), 4);

        offered = false;
        AnswerDialogs({[&](QWidget* modal) {
            auto* dialog = qobject_cast<HolidaysDialog*>(modal);
            QVERIFY(dialog);
            // Rejected although a day gets ticked below: a tick alone must not add anything.
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            dialog->SetYear(2028);
            tick(dialog->findChild<QListWidget*>(QStringLiteral("holidays")),
                 QStringLiteral("23.02.2028"));
            offered = true;
        }});
        offer->click();
        QVERIFY(offered);
        QVERIFY(Settle());
        QCOMPARE(elsewhere.DaysOff(), kept);
        QVERIFY(asked_.empty());
    }

    // A title's issue dates: added with a number or without, a date again taking the new number,
    // a number refused before anything is written, removed; each title shows its own.
    void issueDatesInTheCalendarTab() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        auto* tab = window_->findChild<QWidget*>(QStringLiteral("calendarTab"));
        auto* title = tab->findChild<QComboBox*>(QStringLiteral("issueTitle"));
        auto* table = tab->findChild<QTableWidget*>(QStringLiteral("issueDates"));
        auto* date = tab->findChild<QDateEdit*>(QStringLiteral("newIssueDate"));
        auto* number = tab->findChild<QLineEdit*>(QStringLiteral("newIssueNumber"));
        const auto press = [&](const char* button) {
            tab->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            QVERIFY(Settle());
        };
        const auto add = [&](const QDate& day, const QString& typed) {
            date->setDate(day);
            number->setText(typed);
            press("addIssueDate");
        };
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        using Dates = std::map<std::int64_t, std::optional<std::string>>;
        // The issue dates of the title with Id 3, read over the other connection. A title without
        // any calendar is not in the map, which is given back as no dates.
        const auto stored = [&] {
            const demand::Calendars calendars = elsewhere.Calendars();
            const auto week = calendars.titles.find(3);
            return week == calendars.titles.end() ? Dates{} : week->second.dates;
        };
        // Dates are keyed by day number in the calendar. The value is dereferenced without a
        // check, as the texts given here are valid dates.
        const auto at = [](const char* iso) { return *demand::DayNumber(iso); };

        QCOMPARE(title->count(), 3);
        title->setCurrentIndex(title->findText(QStringLiteral("Неделя")));
        add(QDate(2026, 3, 5), QStringLiteral("12"));
        add(QDate(2026, 3, 12), QString());
        // The same date a second time, with spaces around the number. The entry is replaced and
        // not doubled, the spaces are dropped, and the letter is kept because a number is text.
        add(QDate(2026, 3, 5), QStringLiteral(" 12а "));
        QCOMPARE(stored(), (Dates{{at("2026-03-05"), "12а"}, {at("2026-03-12"), std::nullopt}}));
        // Each addition reloads the tab. The chosen title has to survive that, or the next date
        // would be added to another newspaper.
        QCOMPARE(title->currentText(), QStringLiteral("Неделя"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("05.03.2026"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("12а"));
        QCOMPARE(table->item(1, 1)->text(), QString());
        QVERIFY(asked_.empty());

        const QString tooLong(51, u'7');
        // 51 characters, one over the limit. The refusal comes before any write, so the stored
        // dates stay two.
        add(QDate(2026, 3, 19), tooLong);
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].text, QStringLiteral("Номер выпуска длиннее 50 знаков"));
        QCOMPARE(number->text(), tooLong);  // left to be corrected
        QCOMPARE(stored().size(), std::size_t{2});

        // Another title shows an empty table, which proves that the dates are kept for each title
        // apart.
        title->setCurrentIndex(title->findText(QStringLiteral("Утро")));
        QCOMPARE(table->rowCount(), 0);
        title->setCurrentIndex(title->findText(QStringLiteral("Неделя")));
        table->selectRow(0);
        press("removeIssueDate");
        QCOMPARE(stored(), (Dates{{at("2026-03-12"), std::nullopt}}));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("12.03.2026"));
    }

    // The distributor's file read from the window: a file with a problem is shown with it at its
    // line and writes nothing; a sound one is written once confirmed.
    void issueDatesImportedInTheCalendarTab() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        auto* tab = window_->findChild<QWidget*>(QStringLiteral("calendarTab"));
        auto* title = tab->findChild<QComboBox*>(QStringLiteral("issueTitle"));
        auto* importButton = tab->findChild<QPushButton*>(QStringLiteral("importIssueDates"));
        // Writes a file into the scratch folder and gives back its path. The QFile is closed as it
        // goes out of scope, so the content is on disk before the path is used.
        const auto write = [&](const char* name, const std::string& csv) {
            const QString path = db_->Folder() + '/' + QString::fromLatin1(name);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(csv.data(), static_cast<qint64>(csv.size()));
            return path;
        };
        const QString bad = write("bad.csv",
                                  "Дата;Издание;Номер\n05.03.2026;Неделя;10\n"
                                  "06.03.2026;Известия;1\n");
        const QString good = write("good.csv",
                                   "Дата;Издание;Номер\n05.03.2026;Неделя;10\n12.03.2026;Неделя;\n");
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);

        bool previewed = false;
        AnswerDialogs({ChooseFile(bad), [&](QWidget* modal) {
                           auto* dialog = qobject_cast<IssueDatesDialog*>(modal);
                           QVERIFY(dialog);
                           previewed = true;
                           // Queued before the checks that follow. A failed check leaves the
                           // handler early, and the dialog would then stay open and block the
                           // test.
                           QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
                           QVERIFY(!dialog->Writable());
                           auto* problems = dialog->findChild<QListWidget*>(QStringLiteral("problemsList"));
                           QCOMPARE(problems->count(), 1);
                           QCOMPARE(problems->item(0)->text(),
                                    QStringLiteral("строка 3: неизвестная газета «Известия»"));
                           QVERIFY(!dialog->findChild<QDialogButtonBox*>()
                                        ->button(QDialogButtonBox::Ok)
                                        ->isEnabled());
                       }});
        importButton->click();
        // The preview opens once the file has been read, which may be after the click has
        // returned. The test waits for the handler itself, since Settle alone could find the
        // window at rest too early.
        QVERIFY(QTest::qWaitFor([&] { return previewed; }, 20000));
        QVERIFY(Settle());
        // Not even the sound row for 5 March was written.
        QVERIFY(elsewhere.Calendars().titles.empty());

        previewed = false;
        AnswerDialogs({ChooseFile(good), [&](QWidget* modal) {
                           auto* dialog = qobject_cast<IssueDatesDialog*>(modal);
                           QVERIFY(dialog);
                           previewed = true;
                           QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
                           QVERIFY(dialog->Writable());
                           QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("issueRows"))
                                        ->rowCount(),
                                    2);
                       }});
        importButton->click();
        QVERIFY(QTest::qWaitFor([&] { return previewed; }, 20000));
        QVERIFY(Settle());
        const auto at = [](const char* iso) { return *demand::DayNumber(iso); };
        // The empty number in the file's second row becomes a date without a number, not a date
        // with an empty text.
        QCOMPARE(elsewhere.Calendars().titles.at(3).dates,
                 (std::map<std::int64_t, std::optional<std::string>>{
                     {at("2026-03-05"), "10"}, {at("2026-03-12"), std::nullopt}}));
        QCOMPARE(tab->findChild<QLabel*>(QStringLiteral("calendarStatus"))->text(),
                 QStringLiteral("Записано выпусков: 2."));
        // The table shows the imported dates once their title is chosen, without reopening the
        // window.
        title->setCurrentIndex(title->findText(QStringLiteral("Неделя")));
        QCOMPARE(tab->findChild<QTableWidget*>(QStringLiteral("issueDates"))->rowCount(), 2);
        QVERIFY(asked_.empty());
    }

    // What the owner types and what the cell shows after the save. The shown text is the stored
    // schedule written out again, so extra spaces, capitals and English words come back in one
    // form.
    void schedulesInTheNewspapersTab_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("weekly") << "еженедельно чт"
                                << "еженедельно чт";
        QTest::newRow("every two weeks, in English") << "Every 2 weeks mon"
                                                     << "раз в 2 недели пн";
        QTest::newRow("monthly by day") << "ежемесячно 15"
                                        << "ежемесячно 15";
        QTest::newRow("monthly by weekday") << "ежемесячно  первый ЧТ"
                                            << "ежемесячно первый чт";
        QTest::newRow("monthly from the deliveries") << "monthly"
                                                     << "ежемесячно";
        QTest::newRow("by the calendar") << "по графику"
                                         << "по графику";
        QTest::newRow("weekdays from a weekly") << "пн-сб"
                                                << "пн-сб";
    }
    // Any schedule is typed in the days cell and read back as stored, its days on sale kept.
    void schedulesInTheNewspapersTab() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Open(std::string(kPapers) + kEmptyLog + kiosk::testing::CreateTable(schema::kSchedules) +
             "insert into Grafik_vyhoda values (3, 'еженедельно пн', 10);");
        Start();
        constexpr int kDaysColumn = 5;
        QCOMPARE(PaperCell(2, kDaysColumn), QStringLiteral("еженедельно пн"));
        // No month has a 32nd day. The reason offers an example of a schedule that would be
        // accepted.
        SetPaper(2, kDaysColumn, QStringLiteral("ежемесячно 32"));
        QVERIFY(PaperReason(2, kDaysColumn).contains(QStringLiteral("еженедельно чт")));
        QVERIFY(!SavePapers());
        SetPaper(2, kDaysColumn, typed);
        // The refused text left a marking colour behind, which must go as soon as a good schedule
        // is typed.
        QVERIFY(!PapersModelOf()->index(2, kDaysColumn).data(Qt::BackgroundRole).isValid());
        QVERIFY(SavePapers());
        QCOMPARE(PaperCell(2, kDaysColumn), shown);

        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        const demand::TitleCalendar calendar = elsewhere.Calendars().titles.at(3);
        QVERIFY(calendar.schedule);
        // The stored schedule is turned back into text and compared with the cell, so the table
        // and the database agree on what was meant.
        QCOMPARE(QString::fromStdString(values::ScheduleText(*calendar.schedule)), shown);
        // The row began with 10 days on sale, and only the schedule was edited. Writing the new
        // schedule must not lose them.
        QCOMPARE(calendar.onSaleDays, std::optional<int>(10));
        // Weekdays are where a daily's always were; any other schedule leaves them empty.
        QCOMPARE(elsewhere.Schedules().count(3), std::size_t{calendar.schedule->Daily()});
        // The one prompt is from the save refused for "ежемесячно 32".
        QCOMPARE(asked_.size(), std::size_t{1});
    }

    // Emptied, a title's days are read from the log again; the days on sale it had stay, also
    // once a schedule is typed again.
    void emptyDaysKeepTheDaysOnSale() {
        Open(std::string(kPapers) + kEmptyLog + kiosk::testing::CreateTable(schema::kSchedules) +
             "insert into Grafik_vyhoda values (3, 'еженедельно пн', 10);");
        Start();
        constexpr int kDaysColumn = 5;
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        // The title has a stored schedule and 10 days on sale in the same row of the database.
        // Emptying the days must clear the one and leave the other, so the row cannot simply be
        // deleted.
        SetPaper(2, kDaysColumn, QString());
        QVERIFY(SavePapers());
        QCOMPARE(PaperCell(2, kDaysColumn), QString());
        QCOMPARE(PaperCell(2, kDaysColumn + 1), QStringLiteral("10"));
        // The title still has a calendar, for the sake of its days on sale alone.
        QCOMPARE(elsewhere.Calendars().titles.count(3), std::size_t{1});
        demand::TitleCalendar calendar = elsewhere.Calendars().titles.at(3);
        QVERIFY(!calendar.schedule);
        QCOMPARE(calendar.onSaleDays, std::optional<int>(10));
        SetPaper(2, kDaysColumn, QStringLiteral("еженедельно чт"));
        QVERIFY(SavePapers());
        calendar = elsewhere.Calendars().titles.at(3);
        // Every week on Thursday: the first argument is the number of weeks and the second the
        // weekday counted from Monday as 1.
        QCOMPARE(calendar.schedule, std::optional(demand::Schedule::Every(1, 4)));
        QCOMPARE(calendar.onSaleDays, std::optional<int>(10));
        QVERIFY(asked_.empty());
    }

    // Days on sale are typed at the title's row, judged as the titles file's are and written
    // with the row; emptied, an issue sells until the next.
    void daysOnSaleInTheNewspapersTab() {
        Open(std::string(kPapers) + kEmptyLog + kiosk::testing::CreateTable(schema::kSchedules) +
             "insert into Grafik_vyhoda values (3, 'еженедельно пн', 10);");
        Start();
        constexpr int kOnSaleColumn = 6;
        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        QCOMPARE(PaperCell(2, kOnSaleColumn), QStringLiteral("10"));
        QCOMPARE(PaperCell(0, kOnSaleColumn), QString());
        // Just below the range, just above it, a word and a fraction. Each gets the same reason,
        // which names the range from 1 to 366.
        for (const char* refused : {"0", "367", "две", "2,5"}) {
            SetPaper(2, kOnSaleColumn, QString::fromUtf8(refused));
            QVERIFY2(PaperReason(2, kOnSaleColumn).contains(QStringLiteral("от 1 до 366")),
                     refused);
        }
        QVERIFY(!SavePapers());
        QCOMPARE(elsewhere.Calendars().titles.at(3).onSaleDays, std::optional<int>(10));

        // With the price typed beside it, one save writes both.
        SetPaper(2, kOnSaleColumn, QStringLiteral(" 14 "));
        // A price edited in the same row as the days on sale. The two go to different tables, and
        // the save has to bring both.
        SetPaper(2, 2, QStringLiteral("25"));
        SetPaper(1, kOnSaleColumn, QStringLiteral("366"));
        // The second title had no calendar row so far. Its 366, the highest number allowed, is
        // stored without inventing a schedule for it.
        QVERIFY(SavePapers());
        demand::Calendars calendars = elsewhere.Calendars();
        QCOMPARE(calendars.titles.at(3).onSaleDays, std::optional<int>(14));
        QCOMPARE(calendars.titles.at(3).schedule, std::optional(demand::Schedule::Every(1, 1)));
        QCOMPARE(elsewhere.Papers().at(2).sale, std::string("25"));
        QCOMPARE(calendars.titles.at(2).onSaleDays, std::optional<int>(366));
        QVERIFY(!calendars.titles.at(2).schedule);  // the log still tells its days
        QCOMPARE(PaperCell(2, kOnSaleColumn), QStringLiteral("14"));

        SetPaper(2, kOnSaleColumn, QString());
        QVERIFY(SavePapers());
        calendars = elsewhere.Calendars();
        // Emptied, the number is removed while the weekly schedule beside it stays.
        QCOMPARE(calendars.titles.at(3).onSaleDays, std::nullopt);
        QCOMPARE(calendars.titles.at(3).schedule, std::optional(demand::Schedule::Every(1, 1)));
        QCOMPARE(PaperCell(2, kOnSaleColumn), QString());
        QCOMPARE(asked_.size(), std::size_t{1});
    }

    // The kiosk's details in the newspapers tab: the hours shown as stored, refused unless they
    // are hours, saved with the name and the code; a day being typed keeps what was typed and
    // judges its sell-out times by the hours saved.
    void theKiosksHoursAndCode() {
        Open(std::string(kPapers) + kEmptyLog);
        {
            // Saved before Start, so that the window finds these hours at its first read.
            const auto other = db_->Connect();
            kiosk::data::SalesJournal(other->ADOConnection1)
                .SaveKioskHours(demand::DayProfile(8 * 60, 22 * 60, demand::DayShape::Late));
        }
        Start();
        auto* hours = window_->findChild<QLineEdit*>(QStringLiteral("kioskHours"));
        auto* profile = window_->findChild<QComboBox*>(QStringLiteral("kioskProfile"));
        auto* code = window_->findChild<QLineEdit*>(QStringLiteral("kioskCode"));
        QCOMPARE(hours->text(), QStringLiteral("08:00-22:00"));
        QCOMPARE(profile->currentText(), QStringLiteral("больше вечером"));
        // Filling the fields from the database must not count as an edit, or closing an untouched
        // window would ask about it.
        QVERIFY(!window_->Papers().IsEdited());

        OpenDay(kDay);
        Type(0, kDelivered, "10");
        Type(0, kSold, "10");
        Type(0, kSoldOutAt, "21:30");  // past the default closing, within the kiosk's
        QCOMPARE(Reason(0, kSoldOutAt), QString());
        // Half an hour before the kiosk opens at 08:00. The reason gives the hours it was judged
        // by.
        Type(0, kSoldOutAt, "07:30");
        QCOMPARE(Reason(0, kSoldOutAt),
                 QStringLiteral("Время вне часов работы киоска, 08:00–22:00"));
        Type(0, kSoldOutAt, "21:30");

        const auto other = db_->Connect();
        kiosk::data::SalesJournal elsewhere(other->ADOConnection1);
        // A day that closes before it opens is no day. The save is refused, and the stored opening
        // stays at 8 * 60 = 480 minutes.
        hours->setText(QStringLiteral("21:00-07:00"));
        QVERIFY(window_->Papers().IsEdited());
        QVERIFY(!SavePapers());
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(elsewhere.KioskHours().Opens(), 8 * 60);

        hours->setText(QStringLiteral("07:00-21:00"));
        profile->setCurrentIndex(profile->findText(QStringLiteral("ровно весь день")));
        // The spaces are dropped, but the leading zero stays: the code is text and not a number.
        code->setText(QStringLiteral(" 0457 "));
        QVERIFY(SavePapers());
        const demand::DayProfile saved = elsewhere.KioskHours();
        QCOMPARE(saved.Opens(), 7 * 60);
        QCOMPARE(saved.Closes(), 21 * 60);
        QCOMPARE(saved.Shape(), demand::DayShape::Even);
        QCOMPARE(elsewhere.KioskCode(), std::string("0457"));
        QVERIFY(!window_->Papers().IsEdited());
        QVERIFY(Settle());
        // The typed time is untouched, but the kiosk now closes at 21:00, so 21:30, accepted
        // before, has become a refusal.
        QCOMPARE(Cell(0, kSoldOutAt), QStringLiteral("21:30"));
        QCOMPARE(Reason(0, kSoldOutAt),
                 QStringLiteral("Время вне часов работы киоска, 07:00–21:00"));

        // Hours another client saves show on coming back to the window, the day still typed.
        elsewhere.SaveKioskHours(demand::DayProfile(9 * 60, 22 * 60, demand::DayShape::Early));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(window_.get(), &activation);
        // Until these hours are in, the sell-out time would still be judged by the old ones. With
        // closing at 22:00 the typed 21:30 is accepted again.
        QTRY_COMPARE(hours->text(), QStringLiteral("09:00-22:00"));
        QVERIFY(Settle());
        QCOMPARE(Cell(0, kSoldOutAt), QStringLiteral("21:30"));
        QCOMPARE(Reason(0, kSoldOutAt), QString());
        QCOMPARE(asked_.size(), std::size_t{1});
    }

    // Hours written by hand that are no day leave the field empty, for the owner to type anew.
    void hoursStoredThatAreNoDayAreTypedAnew() {
        Open(std::string(kPapers) + kEmptyLog);
        {
            const auto other = db_->Connect();
            kiosk::data::SalesJournal(other->ADOConnection1)
                .SaveKioskHours(demand::DayProfile(8 * 60, 22 * 60, demand::DayShape::Late));
            // The closing is changed with plain SQL to 07:00, before the opening at 08:00, to
            // leave a pair of hours in the database that the window's own check would refuse.
            kiosk::testing::OdbcSession holder(db_->ConnectionString());
            QCOMPARE(holder.Exec("update Kiosk set Zakrytie = '07:00'"), std::string());
        }
        Start();
        asked_.clear();  // the day and the order could not read the hours either
        auto* hours = window_->findChild<QLineEdit*>(QStringLiteral("kioskHours"));
        QCOMPARE(hours->text(), QString());
        QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("papersStatus"))->text(),
                 QStringLiteral("Часы работы киоска, записанные в базе, — не день (08:00-07:00, "
                                "late): запишите их заново"));
        // The emptied field must not count as an edit by the owner.
        QVERIFY(!window_->Papers().IsEdited());
        hours->setText(QStringLiteral("07:00-21:00"));
        // Saving new hours has to work although the ones stored could not be read, otherwise there
        // would be no way out of this state from the window.
        QVERIFY(SavePapers());
        const auto other = db_->Connect();
        QCOMPARE(kiosk::data::SalesJournal(other->ADOConnection1).KioskHours().Closes(), 21 * 60);
        QVERIFY(asked_.empty());
    }

    // Qt's own buttons speak the window's language.
    void theOrderTabShowsEitherCopy() {
        Open(std::string(kPapers) + kEmptyLog +
             "insert into Prodazhi values ('2026-03-02', 1, 10, 4), ('2026-03-03', 1, 10, 10);");
        Start();
        // The kiosk's name is saved first because the sheet's heading takes it from there.
        window_->findChild<QLineEdit*>("kioskName")->setText(QStringLiteral("У вокзала"));
        QVERIFY(SavePapers());
        ShowOrder(QDate(2026, 3, 9));
        const auto shown = [this] {
            return window_->findChild<QTextBrowser*>("orderView")->toPlainText();
        };
        // The distributor's: the kiosk's name in the title, no money, no notes.
        QVERIFY2(shown().contains(QStringLiteral("Заказ на 09.03.2026, понедельник — У вокзала")),
                 qPrintable(shown()));
        // Money and notes are for the owner. The default copy goes to the distributor and must
        // have neither.
        QVERIFY(!shown().contains(QStringLiteral("Прибыль в день")));
        QVERIFY(!shown().contains(QStringLiteral("нет продаж в журнале")));
        // The owner's: profit and what to do where the log cannot tell.
        auto* owner = window_->findChild<QCheckBox*>("ownerCopy");
        owner->setChecked(true);
        QVERIFY(shown().contains(QStringLiteral("Прибыль в день")));
        QVERIFY(shown().contains(QStringLiteral("нет продаж в журнале: заказ решите сами")));
        // The owner's copy has a name of its own, so that it is not sent by mistake.
        QVERIFY(window_->OrderPage().PdfName().endsWith(QStringLiteral("-vladelets.pdf")));
        // Written to a path given by the test, so no file dialog is involved. Only that the file
        // has content is checked, not how the page looks.
        const QString pdf = db_->Folder() + QStringLiteral("/owner.pdf");
        window_->OrderPage().SavePdf(pdf);
        QVERIFY(QFileInfo(pdf).size() > 0);
        owner->setChecked(false);
        // Unticking must give the distributor's copy back in the text and in the file's name.
        QVERIFY(!shown().contains(QStringLiteral("Прибыль в день")));
        QCOMPARE(window_->OrderPage().PdfName(), QStringLiteral("zakaz-2026-03-09.pdf"));
        QVERIFY(asked_.empty());
    }

    // A day typed with the keyboard alone: Tab and Enter move on over the cells that take a
    // value, the sell-out's time after the sales (never the name, nor the returned copies that
    // follow), Tab leaves the table after its last cell, and Ctrl+S saves.
    void aDayByKeyboardAlone() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        // Keys are sent to the widget with the focus, and the application has one only while its
        // window is active.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        window_->findChild<QDateEdit*>("dayDate")->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Tab);  // the copy of yesterday's deliveries
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), DayView());
        // Entering the table from the date field lands on the first cell that takes a value, past
        // the name.
        QCOMPARE(DayView()->currentIndex(), DayModelOf()->index(0, kDelivered));

        Keys("10");
        Press(Qt::Key_Tab);
        Keys("7");
        Press(Qt::Key_Tab);
        // From sold the Tab goes to the sell-out's time, passing over the returned copies, which
        // have just been worked out.
        QCOMPARE(DayView()->currentIndex(), DayModelOf()->index(0, kSoldOutAt));
        // A time is left empty by tabbing over it. The next cell is the delivery of the next row.
        Press(Qt::Key_Tab);
        Keys("20");
        Press(Qt::Key_Return);
        Keys("20");
        Press(Qt::Key_Enter);
        Keys("19:40");
        Press(Qt::Key_Enter);
        // Return and the keypad's Enter have moved on just as Tab does: three values typed and the
        // cursor is at the third row.
        QCOMPARE(DayView()->currentIndex(), DayModelOf()->index(2, kDelivered));
        Keys("4");
        Press(Qt::Key_Tab);
        Keys("3");
        Press(Qt::Key_Tab);
        // The first Tab after the 3 passed from sold to the time, and this one leaves the table:
        // from the last cell it goes to the save button and not back to the top.
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->findChild<QPushButton*>("saveDay"));
        QCOMPARE(Cell(0, kReturned), QStringLiteral("3"));

        Press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(Settle());
        const values::JournalDay stored = Stored(kDayText);
        QVERIFY((stored.lines[0] == values::JournalLine{1, 10, 7}));
        // 19:40 is 19 * 60 + 40 = 1180 minutes, stored only for the row that sold all its 20.
        QVERIFY((stored.lines[1] == values::JournalLine{2, 20, 20, demand::Clock{19 * 60 + 40}}));
        QVERIFY((stored.lines[2] == values::JournalLine{3, 4, 3}));
        QCOMPARE(window_->findChild<QLabel*>("dayStatus")->text(),
                 QStringLiteral("День сохранён."));
        QVERIFY(asked_.empty());

        // Ctrl+Tab goes on to the next tab, also from within the table.
        DayView()->setFocus();
        Press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window_->findChild<QTabWidget*>("tabs")->currentWidget(),
                 window_->findChild<QWidget*>("papersTab"));
    }

    // A digit typed on the name goes to the row's first cell that takes one; Shift+Tab goes back
    // over the name to the row before.
    void aKeyOnAReadOnlyCellIsNotLost() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        DayView()->setFocus();
        // The name takes no input. A digit typed there must not vanish but start the delivery of
        // the same row.
        DayView()->setCurrentIndex(DayModelOf()->index(1, kName));
        Keys("7");
        Press(Qt::Key_Return);
        QCOMPARE(Cell(1, kDelivered), QStringLiteral("7"));
        QCOMPARE(DayView()->currentIndex(), DayModelOf()->index(1, kSold));
        DayView()->setCurrentIndex(DayModelOf()->index(1, kDelivered));
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        // Going back from the first input of row 1 skips its name and lands on the last input of
        // row 0.
        QCOMPARE(DayView()->currentIndex(), DayModelOf()->index(0, kSoldOutAt));
        // Typed on the computed cell, the returned copies are taken as typed: sold follows.
        DayView()->setCurrentIndex(DayModelOf()->index(1, kReturned));
        // 7 delivered less 2 returned makes 5 sold. Tab passes over this cell, but it still takes
        // typing.
        Keys("2");
        Press(Qt::Key_Return);
        QCOMPARE(Cell(1, kSold), QStringLiteral("5"));
    }

    // A date typed over the field is taken whole, once typed; the arrows move by a day.
    void aTypedDateIsTakenWhole_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken");
        QTest::newRow("two digits each") << "03.01.2027" << QDate(2027, 1, 3);
        QTest::newRow("the end of a month") << "31.12.2026" << QDate(2026, 12, 31);
    }
    void aTypedDateIsTakenWhole() {
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* date = window_->findChild<QDateEdit*>("dayDate");
        date->setFocus(Qt::MouseFocusReason);
        Keys(typed);
        Press(Qt::Key_Return);
        QVERIFY(Settle());
        QCOMPARE(date->date(), taken);
        // The field can show a date before the day behind it has been read, so the model's own
        // date is compared too.
        QCOMPARE(window_->Day().Model().AsRead().date, taken.toString(Qt::ISODate).toStdString());
        Press(Qt::Key_Up);
        QVERIFY(Settle());
        QCOMPARE(window_->Day().Model().AsRead().date,
                 taken.addDays(1).toString(Qt::ISODate).toStdString());
        QVERIFY(asked_.empty());
    }

    // Another program holds the database's write lock: the save waits for it in the background
    // while the window goes on, and Cancel ends the wait with nothing written.
    void aLockedDatabaseNeitherFreezesNorSavesWhenCancelled() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        OpenDay(kDay);
        testing::OdbcSession holder(db_->ConnectionString());
        QVERIFY2(holder.Connected(), holder.Error().c_str());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. Other
        // connections can still read, but their writes have to wait until this transaction ends.
        QCOMPARE(holder.Exec("begin immediate"), std::string());
        Type(0, kDelivered, "10");
        Type(0, kSold, "7");

        // The timer runs on the window's thread. Its ticks can only go on while that thread is
        // free, so 100 of them, at least about a second's worth, show that the save does not hold
        // it up.
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(10);
        // Save is called directly and not through SaveDay, which would wait for the job to end,
        // and this job cannot end while the lock is held.
        QVERIFY(window_->Day().Save());
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 100, 15000);
        QVERIFY(window_->Work().Waiting());
        QVERIFY(window_->findChild<QWidget*>("waitBar")->isVisible());
        QVERIFY(window_->findChild<QLabel*>("waitLabel")
                    ->text()
                    .contains(QStringLiteral("Сохраняю день")));
        // During the wait the tabs cannot be used, so the day being written cannot be edited under
        // the save.
        QVERIFY(!window_->findChild<QTabWidget*>("tabs")->isEnabled());
        if (const QString folder = qEnvironmentVariable("KIOSK_JOURNAL_SCREENSHOTS");
            !folder.isEmpty())
            QVERIFY(window_->grab().save(folder + QStringLiteral("/waiting.png"), "PNG"));

        window_->findChild<QPushButton*>("cancelWait")->click();
        // Cancel ends the wait at once. The job itself may still be stuck behind the lock, so
        // Running is a separate question, asked further down.
        QVERIFY(!window_->Work().Waiting());
        QVERIFY(window_->statusBar()->currentMessage().startsWith(
            QStringLiteral("Отменено: Сохраняю день")));
        QVERIFY(!window_->findChild<QWidget*>("waitBar")->isVisible());
        QVERIFY(window_->findChild<QTabWidget*>("tabs")->isEnabled());
        // The lock goes; the save that was waiting behind it rolls back.
        QCOMPARE(holder.Exec("commit"), std::string());
        // The log may only be read once the cancelled job has finished, or the check below could
        // pass before a late write.
        QTRY_VERIFY_WITH_TIMEOUT(!window_->Work().Running(), 30000);
        QVERIFY((Stored(kDayText).lines[0] == values::JournalLine{1, std::nullopt, std::nullopt}));
        // What was typed stays, to be saved again.
        QCOMPARE(Cell(0, kDelivered), QStringLiteral("10"));
        // The same edits go through now that nothing holds the lock, so the cancelled save left no
        // half-open transaction in the way.
        QVERIFY(SaveDay());
        QVERIFY((Stored(kDayText).lines[0] == values::JournalLine{1, 10, 7}));
        QVERIFY(asked_.empty());
    }

    // Файл → Открыть базу…: the journal works with the file chosen and the menu's Put.txt names
    // it; a file that is no database is "База не найдена!" with the reason behind it.
    void anotherDatabaseFromTheMenu() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        const QString put = MenuPutFile();
        // Removed first, so that no question about replacing it is raised and the check that
        // nothing was asked holds.
        QFile::remove(put);
        // A second scratch database with one newspaper more than the first: four rows tell which
        // of the two the window is on.
        ScratchDatabase other(std::string(kPapers) + kEmptyLog +
                              "; insert into tab2 values (4, 'Спорт', 15.0, 10.0, 2.0)");
        const QString file = other.Folder() + QStringLiteral("/journal.db");
        AnswerDialogs({[file](QWidget* modal) {
            auto* dialog = qobject_cast<OpenDatabaseDialog*>(modal);
            QVERIFY(dialog);
            dialog->SetFile(file);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }});
        window_->findChild<QAction*>("actionOpenDatabase")->trigger();
        QVERIFY(Settle());
        QCOMPARE(PaperRows(), 4);
        QCOMPARE(PaperCell(3, 1), QStringLiteral("Спорт"));
        QFile written(put);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()).trimmed(),
                 QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1").arg(file));
        QVERIFY(asked_.empty());

        // A path in an existing folder with no file at it. Opening it must fail and not create an
        // empty database.
        const QString missing = other.Folder() + QStringLiteral("/none.db");
        AnswerDialogs({[missing](QWidget* modal) {
            auto* dialog = qobject_cast<OpenDatabaseDialog*>(modal);
            QVERIFY(dialog);
            dialog->SetFile(missing);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }});
        window_->findChild<QAction*>("actionOpenDatabase")->trigger();
        QVERIFY(Settle());
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].text, QStringLiteral("База не найдена!"));
        QVERIFY(!asked_[0].details.isEmpty());
        QCOMPARE(PaperRows(), 4);  // still on the database that opened
    }

    // Файл → Резервная копия…: a copy taken while the journal has the database open, which
    // opens and holds the same rows.
    void aBackupHoldsTheSameRows() {
        Open(std::string(kPapers) + kEmptyLog +
             "; insert into Prodazhi values ('2026-03-02', 1, 10, 2), ('2026-03-02', 2, 5, 5)");
        Start();
        const QString copy = db_->Folder() + QStringLiteral("/копия.db");
        // The first dialog opens in the documents folder; the next in the folder last used.
        QSettings(QStringLiteral("kiosk"), QStringLiteral("kiosk-journal")).remove("files");
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents folder may not exist, above all with the test's own paths, and then the
        // home folder is used.
        QCOMPARE(LastFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
        AnswerDialogs({[copy](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // The suggested folder and name are checked inside the dialog, since they are gone
            // once a file is chosen. The name has today's date in it.
            QCOMPARE(dialog->directory().absolutePath(), QDir(LastFolder()).absolutePath());
            QVERIFY(dialog->selectedFiles().value(0).contains(
                QDate::currentDate().toString(Qt::ISODate)));
            ChooseFile(copy)(modal);
        }});
        window_->findChild<QAction*>("actionBackup")->trigger();
        QVERIFY(Settle());
        QVERIFY(asked_.empty());
        // A connection of its own opens the copy, which proves that it is a complete database and
        // not merely a file of the right name.
        MainWindowData restored;
        restored.ADOConnection1.SetConnectionString(SqliteConnectionLine(copy.toStdString()));
        kiosk::data::SalesJournal journal(restored.ADOConnection1);
        QCOMPARE(journal.Papers().size(), std::size_t{3});
        QVERIFY(journal.ReadDay(kDayText) == Stored(kDayText));
        // Two files in the folder, the copy among them. A temporary file forgotten by the backup
        // would make it three.
        QCOMPARE(QDir(db_->Folder()).entryList(QDir::Files).size(), 2);  // no part left behind
        QCOMPARE(LastFolder(), db_->Folder());
    }

    // Файл → Экспорт…: the log's days chosen, as CSV the import reads back.
    void theExportReadsBackWithTheImport() {
        // Five rows on four days. The range chosen below, 2 to 3 March, keeps three of them and
        // cuts one day off at each end, so both limits are tested as included.
        Open(std::string(kPapers) + kEmptyLog +
             "; insert into Prodazhi values ('2026-03-01', 1, 9, 9), ('2026-03-02', 1, 10, 2),"
             " ('2026-03-02', 3, 5, 4), ('2026-03-03', 2, 8, 1), ('2026-03-04', 2, 8, 8)");
        Start();
        const QString path = db_->Folder() + QStringLiteral("/log.csv");
        // Two dialogs follow each other, the range first and then the file, so two handlers are
        // given in that order.
        AnswerDialogs({[](QWidget* modal) {
                           auto* dialog = qobject_cast<ExportDialog*>(modal);
                           QVERIFY(dialog);
                           dialog->findChild<QDateEdit*>("fromDate")->setDate(kDay);
                           dialog->findChild<QDateEdit*>("toDate")->setDate(kDay.addDays(1));
                           QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                       },
                       ChooseFile(path)});
        window_->findChild<QAction*>("actionExport")->trigger();
        QVERIFY(Settle());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Under the Russian interface: a byte-order mark and ';', as spreadsheets there expect.
        QVERIFY(
            bytes.startsWith("\xEF\xBB\xBF"
                             "Дата;Газета;Привезли;Продано\r\n"));
        // The file is read by the import's own parser, so whatever the export writes must be
        // something the import understands, the mark at the start of the file included.
        const auto papers = kiosk::data::SalesJournal(data_->ADOConnection1).Papers();
        const import::ParsedImport parsed = import::ParseSalesCsv(bytes.toStdString(), papers);
        QVERIFY(parsed.problems.empty());
        QCOMPARE(parsed.rows.size(), std::size_t{3});
        QCOMPARE(parsed.rows[0].date, kDayText);
        QCOMPARE(parsed.rows[0].id, 1);
        QCOMPARE(parsed.rows[0].sold, 2);
        // The second row has Id 3: within a day the titles come in the order of their Ids, and a
        // title without an entry has no row.
        QCOMPARE(parsed.rows[1].id, 3);
        QCOMPARE(parsed.rows[2].date, std::string("2026-03-03"));
        QCOMPARE(parsed.rows[2].delivered, 8);
    }

    // The copies yesterday's deliveries into the day where none are typed.
    void yesterdaysDeliveriesCopied() {
        Open(std::string(kPapers) + kEmptyLog +
             "; insert into Prodazhi values ('2026-03-01', 1, 9, 9), ('2026-03-01', 2, 4, 1)");
        Start();
        OpenDay(kDay);
        // This title has 4 in yesterday's log. Typing 6 first shows that the copy fills empty
        // cells only.
        Type(1, kDelivered, "6");
        window_->findChild<QPushButton*>("copyYesterday")->click();
        QVERIFY(Settle());
        QCOMPARE(Cell(0, kDelivered), QStringLiteral("9"));
        QCOMPARE(Cell(1, kDelivered), QStringLiteral("6"));  // typed already
        // The third title had no delivery yesterday, so its cell stays empty and does not become
        // 0.
        QCOMPARE(Cell(2, kDelivered), QString());
    }

    // The chart's tab: a title's days from the log, its sell-outs, and tomorrow's order.
    void theChartShowsATitlesDays() {
        // A week of Утро, one day sold out; Вечер one day.
        std::string log = "; insert into Prodazhi values ('2026-03-02', 2, 8, 3)";
        // The days are inserted from the 7th back to the 1st, so the panel's order cannot come
        // from the order of the rows. 1 March sells all 10, the other days 4 of 10.
        for (int day = 7; day >= 1; --day)
            log += QStringLiteral(", ('2026-03-%1', 1, 10, %2)")
                       .arg(day, 2, 10, QChar(u'0'))
                       .arg(day == 1 ? 10 : 4)
                       .toStdString();
        Open(std::string(kPapers) + kEmptyLog + log);
        Start();
        // Read when its tab is first shown, not with the rest of the journal at its start.
        QVERIFY(window_->Chart().Panels().empty());
        // Showing the tab is what starts its read, so Settle has to come after this and not only
        // after Start.
        window_->findChild<QTabWidget*>("tabs")->setCurrentWidget(&window_->Chart());
        QVERIFY(Settle());
        const auto& panels = window_->Chart().Panels();
        // One panel for each newspaper, also for the one without a single day in the log.
        QCOMPARE(panels.size(), std::size_t{3});
        const charts::HistoryPanel& morning = panels[0];
        QCOMPARE(QString::fromStdString(morning.paper.name.value_or("")), QStringLiteral("Утро"));
        QCOMPARE(morning.days.size(), std::size_t{7});
        QCOMPARE(morning.days[0].day, demand::DayNumber("2026-03-01"));  // in the days' order
        QVERIFY(charts::SoldOut(morning.days[0]));
        QVERIFY(!charts::SoldOut(morning.days[1]));
        QCOMPARE(
            morning.orderDay,
            demand::DayNumber(QDate::currentDate().addDays(1).toString(Qt::ISODate).toStdString()));
        // The chart must show the very number the order sheet has for tomorrow, not one computed
        // in another way.
        QCOMPARE(morning.order, std::optional<std::int64_t>(
                                    window_->OrderPage().Order().lines[0].order->log.order.volume));
        QVERIFY(panels[2].days.empty());
        auto* paper = window_->findChild<QComboBox*>("chartPaper");
        paper->setCurrentIndex(1);
        // Choosing the second newspaper changes what the view draws: Вечер has one day in the log
        // where Утро has seven.
        QCOMPARE(window_->findChild<ChartView*>("chartView")->Panel().days.size(), std::size_t{1});
    }

    // Under a dark theme a marked cell stays readable: its colours come from the palette. Each
    // tab is drawn; $KIOSK_JOURNAL_SCREENSHOTS, when set, names a folder for the pictures.
    void eachTabUnderADarkPalette() {
        // The palette belongs to the whole application and outlives this window, so it is kept
        // here to be put back at the end of the test.
        const QPalette before = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(55, 55, 58));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        QApplication::setPalette(dark);
        std::string log = "; insert into Prodazhi values ('2026-03-02', 2, 8, 3)";
        // Thirty days up to yesterday, so that the chart and the order have something to draw.
        // Each fourth day sells all 10, the others 6, 7 or 8.
        for (int day = 1; day <= 30; ++day)
            log += QStringLiteral(", ('%1', 1, 10, %2)")
                       .arg(QDate::currentDate().addDays(-day).toString(Qt::ISODate))
                       .arg(day % 4 == 0 ? 10 : 5 + day % 4)
                       .toStdString();
        Open(std::string(kPapers) + kEmptyLog + log);
        window_->resize(900, 620);
        Start();
        OpenDay(kDay);
        Type(0, kDelivered, "5");
        Type(0, kSold, "6");  // marked

        const QColor text = dark.color(QPalette::Text);
        // The marking colour is asked of the model and not picked from the picture. 6 sold of 5
        // delivered marks this cell.
        const QColor marked =
            DayModelOf()->index(0, kSold).data(Qt::BackgroundRole).value<QColor>();
        QVERIFY(marked.isValid());
        // The text's lightness is 230, so the marked ground has to be darker than 130. A pale mark
        // meant for a light theme would fail.
        QVERIFY2(text.lightness() - marked.lightness() > 100,
                 qPrintable(QStringLiteral("%1 on %2").arg(text.name(), marked.name())));

        const QString folder = qEnvironmentVariable("KIOSK_JOURNAL_SCREENSHOTS");
        auto* tabs = window_->findChild<QTabWidget*>("tabs");
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QVERIFY(Settle());  // the chart's tab reads its log once shown
            const QImage shot = window_->grab().toImage();
            QSet<QRgb> colours;
            // Each fourth pixel in both directions is enough to count colours. A page left blank
            // or drawn in one flat colour would not get past eight.
            for (int y = 0; y < shot.height(); y += 4)
                for (int x = 0; x < shot.width(); x += 4)
                    colours.insert(shot.pixel(x, y));
            QVERIFY2(colours.size() > 8, qPrintable(tabs->tabText(i)));
            if (!folder.isEmpty())
                QVERIFY(shot.save(QStringLiteral("%1/tab-%2.png").arg(folder).arg(i), "PNG"));
        }
        // The chart takes the window's ground, not paper white.
        const QImage chart = window_->findChild<ChartView*>("chartView")->grab().toImage();
        // A pixel near the corner, where only the ground is drawn.
        QCOMPARE(chart.pixelColor(2, 2), dark.color(QPalette::Base));
        // Refused input keeps its colours too once the day is saved.
        Type(0, kSold, "5");
        QVERIFY(SaveDay());
        QApplication::setPalette(before);
    }

    // Импорт CSV… from the menu: the preview, then the rows written in the background with the
    // progress shown.
    void anImportFromTheMenuWritesInTheBackground() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        const QString path = db_->Folder() + QStringLiteral("/sales.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        std::string csv = "Дата;Газета;Привезли;Продано\n";
        // Nine days with three newspapers make 27 rows. Each day sells as many copies as its
        // number, so a stored line can be told by its value, and the days are written with a
        // single digit.
        for (int day = 1; day <= 9; ++day)
            for (const char* name : {"Утро", "Вечер", "Неделя"})
                csv += QStringLiteral("%1.02.2026;%2;10;%3\n")
                           .arg(day)
                           .arg(name)
                           .arg(day)
                           .toStdString();
        file.write(csv.data(), static_cast<qint64>(csv.size()));
        file.close();
        // The spies are set before the import starts, or its first signals would be missed.
        QSignalSpy progress(&window_->Work(), &Background::ProgressMade);
        QSignalSpy waits(&window_->Work(), &Background::WaitStarted);
        AnswerDialogs({ChooseFile(path), [](QWidget* modal) {
                           auto* dialog = qobject_cast<ImportDialog*>(modal);
                           QVERIFY(dialog);
                           QVERIFY(dialog->Problems().empty());
                           // Confirm is queued so that the handler returns first, and the check
                           // inside it then runs from the dialog's own event loop.
                           QMetaObject::invokeMethod(
                               dialog, [dialog] { QVERIFY(dialog->Confirm()); },
                               Qt::QueuedConnection);
                       }});
        window_->findChild<QAction*>("actionImport")->trigger();
        QVERIFY(Settle());
        QVERIFY(!progress.isEmpty());
        // The last report is 27 of 27: the progress reaches its end and does not stop short of it.
        QCOMPARE(progress.last().at(0).toLongLong(), 27);
        QCOMPARE(progress.last().at(1).toLongLong(), 27);
        // The row for 5 February, so 5 sold of 10.
        QVERIFY((Stored("2026-02-05").lines[2] == values::JournalLine{3, 10, 5}));
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].text, QStringLiteral("Записано строк: 27"));
        // The preview's reads waited for in the background too.
        QStringList waited;
        // The first argument of each wait is the text shown to the owner, which tells which jobs
        // went through the background.
        for (const QList<QVariant>& wait : waits)
            waited << wait.at(0).toString();
        QVERIFY2(waited.contains(QStringLiteral("Читаю газеты и журнал для импорта…")),
                 qPrintable(waited.join(", ")));
    }

    // A new title whose name only looks like another's (a Latin letter among Cyrillic ones) is
    // saved once the owner says it is meant.
    void aNameLikeAnothersIsAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stored");
        QTest::newRow("meant") << int(QMessageBox::Yes) << 4;
        QTest::newRow("a slip") << int(QMessageBox::No) << 3;
    }
    void aNameLikeAnothersIsAskedAbout() {
        QFETCH(int, answer);
        QFETCH(int, stored);
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        // The row's number comes from the model, so the cells below are typed into the new row.
        const int row = window_->Papers().Model().AddRow();
        const QStringList typed = {QStringLiteral("Утрo"), "6", "3", "1"};  // a Latin o
        for (int column = 0; column < typed.size(); ++column)
            SetPaper(row, column + 1, typed[column]);
        answers_ = {static_cast<QMessageBox::StandardButton>(answer)};
        // The save starts with either answer. The question comes while it runs, and No then stops
        // it before anything is written.
        QVERIFY(SavePapers());
        QCOMPARE(asked_.front().icon, QMessageBox::Question);
        QVERIFY(asked_.front().text.contains(QStringLiteral("похоже на «Утро»")));
        const auto other = db_->Connect();
        QCOMPARE(kiosk::data::SalesJournal(other->ADOConnection1).Papers().size(),
                 std::size_t(stored));
        // After No the name's cell keeps a reason, so the owner finds the letter to correct. After
        // Yes there is nothing to correct.
        QCOMPARE(PaperReason(row, 1).isEmpty(), answer == QMessageBox::Yes);
    }

    // Why the database was not found, in the interface's words; paths and the driver's own
    // message as they are.
    void theCauseInTheInterfacesLanguage_data() {
        // Each cause is given as the connecting code words it, beside the text the window should
        // show. Only the known phrases change: the paths and the driver's bracketed message must
        // come through letter for letter, and a cause that fits no pattern stays whole.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a driver's refusal")
            << "connecting with the first line of /k/Put.txt failed: [HY000] unable to open"
            << "подключение по первой строке /k/Put.txt не удалось: [HY000] unable to open";
        QTest::newRow("with the SQLite file's note")
            << "connecting failed: [HY000] no database; /k/gone.db: no such file"
            << "подключение не удалось: [HY000] no database; /k/gone.db: такого файла нет";
        QTest::newRow("an empty first line") << "/k/Put.txt: the first line is empty"
                                             << "/k/Put.txt: первая строка пуста";
        QTest::newRow("no Put.txt") << "/k/Put.txt: no such file"
                                    << "/k/Put.txt: такого файла нет";
        QTest::newRow("words not known") << "something else"
                                         << "something else";
    }
    void theCauseInTheInterfacesLanguage() {
        QFETCH(QString, cause);
        QFETCH(QString, shown);
        QCOMPARE(CauseText(cause.toStdString()), shown);
    }

    // A write's refusal in the owner's words: the window's own check's where it has one, the
    // day as the window shows it; an error of another kind as it says itself.
    void aRefusalInTheOwnersWords_data() {
        using data::Refusal;
        QTest::addColumn<std::shared_ptr<std::exception>>("error");
        QTest::addColumn<QString>("shown");
        // Wraps a refusal as the exception a write would throw. The pointer is to the base class,
        // but the object stays an InvalidValue, so ErrorText can still tell its kind from the
        // reference it is given.
        const auto refused = [](Refusal refusal) {
            return std::shared_ptr<std::exception>(
                std::make_shared<data::InvalidValue>(std::move(refusal)));
        };
        QTest::newRow("a day's line")
            << refused(data::ProblemWith(Refusal::Subject::Line,
                                         values::ValueProblem::SoldAboveDelivered, "2026-03-02", 3))
            << "02.03.2026, Id 3: Продано больше, чем привезли";
        // The hours the write applied, which may not be those the window last read.
        QTest::newRow("a time outside the hours applied")
            << refused(data::ProblemWith(Refusal::Subject::Line,
                                         values::ValueProblem::ClockOutsideHours, "2026-03-02", 1,
                                         demand::OpeningHours{7 * 60, 21 * 60 + 30}))
            << "02.03.2026, Id 1: Время вне часов работы киоска, 07:00–21:30";
        // The day is repeated as it was typed, because a date such as 31.02.2026 cannot be turned
        // into another form.
        QTest::newRow("no day, as typed")
            << refused(data::ProblemWith(Refusal::Subject::Day, values::ValueProblem::NotADay,
                                         "31.02.2026"))
            << "31.02.2026: Не дата: нужен день с 1900-01-01 по 9999-12-31";
        QTest::newRow("the calendar's check")
            << refused(data::ProblemWith(Refusal::Subject::IssueNumber,
                                         values::ValueProblem::NameTooLong))
            << "Номер выпуска длиннее 50 знаков";
        QTest::newRow("the kiosk's code")
            << refused(data::ProblemWith(Refusal::Subject::KioskCode,
                                         values::ValueProblem::NameHasControl))
            << "В коде киоска управляющий символ или знак направления текста";
        // Two problems are told as a count and not listed.
        QTest::newRow("rows another client imported meanwhile")
            << std::shared_ptr<std::exception>(std::make_shared<data::AlreadyInLog>(
                   std::vector<import::ImportProblem>{
                       {2, import::ImportProblemKind::InTheLog, {"Утро", "2026-03-02"}},
                       {3, import::ImportProblemKind::InTheLog, {"Вечер", "2026-03-02"}}}))
            << "Строк, которые уже есть в журнале: 2. Ничего не записано.";
        // A save came between the preview and the write: the lines as the preview says them.
        const QString changed = QStringLiteral(
            "Пока файл проверялся, журнал изменили в другом месте, и строки файла с ним больше "
            "не сходятся. Ничего не записано.");
        // The message text inside the exception is not shown. The lines are built from the list of
        // problems, each with its number, its kind and its values.
        QTest::newRow("rows that no longer fit the log")
            << std::shared_ptr<std::exception>(std::make_shared<data::ImportRefused>(
                   std::vector<import::ImportProblem>{
                       {3, import::ImportProblemKind::NoIssueOnSale, {"4"}},
                       {5, import::ImportProblemKind::IssueOversold, {"12", "10", "2026-03-05"}}},
                   "2 rows do not fit the issues in the log: nothing is written"))
            << changed + "\nстрока 3: продано 4 без поставки, а выпуска в продаже нет: поставку "
                         "выпуска пишите в день привоза\n"
                         "строка 5: продано за выпуск от 2026-03-05 уже 12 больше поставки 10";
        {
            std::vector<import::ImportProblem> many;
            QString listed = changed;
            for (int line = 2; line <= 12; ++line) {
                many.push_back({line, import::ImportProblemKind::NoIssueOnSale, {"1"}});
                if (line <= 11)
                    listed += QStringLiteral("\nстрока %1: продано 1 без поставки, а выпуска в "
                                             "продаже нет: поставку выпуска пишите в день привоза")
                                  .arg(line);
            }
            QTest::newRow("the first ten of many")
                << std::shared_ptr<std::exception>(
                       std::make_shared<data::ImportRefused>(many, "11 rows do not fit"))
                << listed + QStringLiteral("\n…и ещё 1");
        }
        QTest::newRow("the kiosk's hours stored")
            << std::shared_ptr<std::exception>(std::make_shared<data::InvalidStoredHours>(
                   "Kiosk: the opening hours stored are not a day (07:00-NULL, early)",
                   "07:00-NULL, early"))
            << "Часы работы киоска, записанные в базе, — не день (07:00-NULL, early): запишите "
               "их заново";
        // An InvalidValue made from plain text has no refusal to translate, so it is shown as it
        // is, like the database's own error in the next row.
        QTest::newRow("words of its own")
            << std::shared_ptr<std::exception>(
                   std::make_shared<data::InvalidValue>("Prodazhi: something else"))
            << "Prodazhi: something else";
        QTest::newRow("the database's")
            << std::shared_ptr<std::exception>(
                   std::make_shared<std::runtime_error>("tab2: [HY000] disk I/O error"))
            << "tab2: [HY000] disk I/O error";
    }
    void aRefusalInTheOwnersWords() {
        QFETCH(std::shared_ptr<std::exception>, error);
        QFETCH(QString, shown);
        // The error is passed by reference and not copied, which keeps its real type for the
        // choice of words.
        QCOMPARE(ErrorText(*error), shown);
    }

    // A title another client removed after the window read it: the issue date and the price
    // edited for it are refused in the owner's words, and nothing is written.
    void aTitleRemovedElsewhereIsRefusedInTheOwnersWords() {
        Open(std::string(kPapers) + kEmptyLog);
        Start();
        auto* tab = window_->findChild<QWidget*>(QStringLiteral("calendarTab"));
        auto* title = tab->findChild<QComboBox*>(QStringLiteral("issueTitle"));
        title->setCurrentIndex(title->findText(QStringLiteral("Неделя")));
        // Edited while the paper is still there. The deletion comes after it, so the window has no
        // way to know when it saves.
        SetPaper(0, 2, "7");  // Утро's sale price
        testing::OdbcSession other(db_->ConnectionString());
        // Removes Утро and Неделя behind the window's back: one has an edited price, the other is
        // about to get an issue date.
        QCOMPARE(other.Exec("delete from tab2 where Id in (1, 3)"), std::string());

        tab->findChild<QPushButton*>(QStringLiteral("addIssueDate"))->click();
        QVERIFY(Settle());
        const QString gone = QStringLiteral(
            "Газеты с Id %1 в базе уже нет: её удалили в другом месте. Ничего не записано.");
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].icon, QMessageBox::Critical);
        QCOMPARE(asked_[0].text, gone.arg(3));
        // The refused issue date left no row behind.
        QCOMPARE(other.Rows("select count(*) from Vypuski"),
                 (std::vector<std::vector<std::string>>{{"0"}}));

        // The save starts, since the cells are sound, and the write finds the paper with Id 1
        // gone.
        QVERIFY(SavePapers());
        QCOMPARE(asked_.size(), std::size_t{2});
        QCOMPARE(asked_[1].text, gone.arg(1));
        // Only Вечер is left, with its price as before: the save has neither brought the removed
        // paper back nor put its price on another.
        QCOMPARE(other.Rows("select Id, Chena_prod from tab2"),
                 (std::vector<std::vector<std::string>>{{"2", "12"}}));
    }

    // Started on a Put.txt that names no database: "База не найдена!", its reason in the box's
    // details in the interface's words, and no window left.
    void theWindowsStartWithoutADatabase() {
        Open(std::string(kPapers) + kEmptyLog);
        CommandLine line;
        line.put = (db_->Folder() + QStringLiteral("/none.txt")).toStdString();
        // RunWindow returns by itself here. With no database there is nothing to show, and the
        // code it gives back becomes the program's exit code.
        QCOMPARE(RunWindow(line), int(kNoDatabase));
        QCOMPARE(asked_.size(), std::size_t{1});
        QCOMPARE(asked_[0].text, QStringLiteral("База не найдена!"));
        QCOMPARE(asked_[0].details,
                 QStringLiteral("%1: такого файла нет").arg(QString::fromStdString(*line.put)));
    }

    // Started on a database: the window is up while it connects in the background, then shows
    // today's entry; closed, the program ends.
    void theWindowsStartOnADatabase() {
        Open(std::string(kPapers) + kEmptyLog);
        // The fixture's own window goes first, so that the search through the top-level windows
        // below can only find the one RunWindow opens.
        window_.reset();
        CommandLine line;
        line.put = db_->PutFile().toStdString();
        bool seen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* started = qobject_cast<JournalWindow*>(widget);
                // Passed over until the window has connected, finished its jobs and filled the
                // day's table. Closing earlier would only prove that it appeared.
                if (!started || started->Work().Waiting() || started->Work().Running() ||
                    started->Day().Model().rowCount() == 0)
                    continue;
                seen = started->isVisible();
                // Closing the window is what lets RunWindow return. Without it the test would stay
                // in the event loop.
                started->close();
            }
        });
        // Started before RunWindow, which does not come back until the program ends.
        poll.start(10);
        QCOMPARE(RunWindow(line), int(kDone));
        QVERIFY(seen);
        QVERIFY(asked_.empty());
    }

    void qtsOwnTextsAreRussian() {
        // Called here a second time after initTestCase, and the texts must still be found.
        LoadTranslations();
        // The context is one of Qt's own and not the journal's, so the Russian text can only come
        // from Qt's translation file.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }
};

// Supplies main with an application object and runs the test class, so the windows have an event
// loop to work in.
QTEST_MAIN(TestJournalWindow)
#include "tst_journal_window.moc"
