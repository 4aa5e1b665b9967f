/*
 * Ties five tabs to one Background and keeps them in step. Work goes to Background as a function
 * that gets a connection and returns a second one, which touches the widgets once the database
 * part is done. Start looks for the log and loads the tabs; later loads follow a save, a refresh,
 * an import or an activation. logPresent_ decides which tabs and actions can be used, and
 * readState_ is what a later look at the database is compared with. ReadState comes before the
 * tabs' reads, because its gate must stand ahead of them in the queue.
 */
#include "journal/journal_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <climits>
#include <future>
#include <memory>

#include "data/sales_journal.h"
#include "data/sales_log.h"
#include "journal/background.h"
#include "journal/calendar_tab.h"
#include "journal/chart_tab.h"
#include "journal/day_tab.h"
#include "journal/export_dialog.h"
#include "journal/exports.h"
#include "journal/file_dialogs.h"
#include "journal/import_dialog.h"
#include "journal/import_file.h"
#include "journal/order_sheet_document.h"
#include "journal/order_tab.h"
#include "journal/papers_tab.h"
#include "journal/prompts.h"
#include "odbc/connection.h"
#include "ui_journal_window.h"

namespace kiosk::journal {

JournalWindow::JournalWindow(Connection& connection, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::JournalWindow>()), connection_(connection) {
    ui_->setupUi(this);
    setWindowIcon(QIcon::fromTheme(QStringLiteral("kiosk-journal"),
                                   QIcon(QStringLiteral(":/kiosk-journal/kiosk-journal.svg"))));
    // Made before the tabs, which each take a reference to it. The pointers own nothing: as
    // descendants of the window these objects are deleted by Qt after the window's own members,
    // ui_ among them, are gone.
    background_ = new Background(connection_, this);
    day_ = new DayTab(*background_, this);
    papers_ = new PapersTab(*background_, this);
    order_ = new OrderTab(*background_, this);
    chart_ = new ChartTab(*background_, this);
    calendar_ = new CalendarTab(*background_, this);
    ui_->tabs->addTab(day_, tr("&День"));
    ui_->tabs->addTab(papers_, tr("&Газеты и цены"));
    ui_->tabs->addTab(order_, tr("&Заказ"));
    ui_->tabs->addTab(chart_, tr("Г&рафик"));
    ui_->tabs->addTab(calendar_, tr("&Календарь"));
    day_->setObjectName(QStringLiteral("dayTab"));
    papers_->setObjectName(QStringLiteral("papersTab"));
    order_->setObjectName(QStringLiteral("orderTab"));
    chart_->setObjectName(QStringLiteral("chartTab"));
    calendar_->setObjectName(QStringLiteral("calendarTab"));
    ui_->waitBar->hide();

    connect(background_, &Background::WaitStarted, this, &JournalWindow::ShowWait);
    connect(background_, &Background::WaitEnded, this, &JournalWindow::EndWait);
    connect(background_, &Background::ProgressMade, this, [this](qint64 done, qint64 total) {
        // The bar counts in int, so larger numbers are cut: a total of 3000000000 becomes
        // 2147483647, while 500 of 2000 passes unchanged.
        ui_->waitProgress->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        ui_->waitProgress->setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
    });
    connect(ui_->cancelWait, &QPushButton::clicked, this, [this] {
        // The text is taken before Cancel, as a next wait would write its own into the label. The
        // message comes after Cancel, because EndWait clears the status bar.
        const QString what = ui_->waitLabel->text();
        background_->Cancel();
        statusBar()->showMessage(tr("Отменено: %1").arg(what));
    });
    // What one tab saved shows in the others.
    connect(day_, &DayTab::Saved, this, [this] {
        // The save has changed the database, so the state is noted anew; against the old one the
        // next activation could take the window's own save for a foreign change.
        ReadState();
        order_->Show(order_->Date());
        chart_->Load(order_->Date());
    });
    connect(papers_, &PapersTab::Saved, this, [this] {
        ReadState();
        calendar_->Load();  // the titles whose issue dates it edits
        if (logPresent_) {
            // A day being typed keeps what was typed, checked against the hours now saved.
            if (day_->IsEdited())
                day_->ReadHours();
            else
                day_->Open(day_->Date());
            order_->Show(order_->Date());
            chart_->Load(order_->Date());
        }
    });
    // The calendar decides which titles have an issue on a day, and so the order.
    connect(calendar_, &CalendarTab::Saved, this, [this] {
        ReadState();
        if (logPresent_) {
            order_->Show(order_->Date());
            chart_->Load(order_->Date());
        }
    });

    // Makes a slot from a handler by running it through Guarded. The member pointer is captured by
    // value, since the slots outlive this constructor and its locals.
    const auto guarded = [this](void (JournalWindow::*handler)()) {
        return [this, handler] { Guarded(this, [&] { (this->*handler)(); }); };
    };
    connect(ui_->actionSave, &QAction::triggered, this, guarded(&JournalWindow::SaveCurrentTab));
    connect(ui_->actionImport, &QAction::triggered, this,
            guarded(&JournalWindow::ChooseImportFile));
    connect(ui_->actionExport, &QAction::triggered, this, guarded(&JournalWindow::ChooseExport));
    connect(ui_->actionOpenDatabase, &QAction::triggered, this,
            guarded(&JournalWindow::ChooseDatabase));
    connect(ui_->actionNewDatabase, &QAction::triggered, this,
            guarded(&JournalWindow::ChooseNewDatabase));
    connect(ui_->actionBackup, &QAction::triggered, this, guarded(&JournalWindow::ChooseBackup));
    connect(ui_->actionRefresh, &QAction::triggered, this, guarded(&JournalWindow::Refresh));
    connect(ui_->actionPrint, &QAction::triggered, this,
            [this] { Guarded(this, [&] { order_->Print(); }); });
    connect(ui_->actionSavePdf, &QAction::triggered, this,
            [this] { Guarded(this, [&] { order_->ChoosePdf(); }); });
    connect(ui_->actionQuit, &QAction::triggered, this, &QWidget::close);
}

JournalWindow::~JournalWindow() = default;

void JournalWindow::ShowWait(const QString& waitingFor, bool cancellable) {
    // Quiet work, such as the check in ReloadIfChanged, has an empty text and leaves the window
    // usable.
    if (waitingFor.isEmpty())
        return;
    // A further start before the end changes only the text, the progress and the cancel button. Qt
    // stacks override cursors and EndWait takes one off, so a second push would leave the busy
    // cursor behind.
    if (!waiting_) {
        waiting_ = true;
        // Noted before the tabs are disabled, which takes the focus away. The QPointer turns null
        // if the widget is deleted during the wait.
        focusBeforeWait_ = QApplication::focusWidget();
        ui_->tabs->setEnabled(false);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        for (QAction* action : ui_->fileMenu->actions())
            if (action != ui_->actionQuit)
                action->setEnabled(false);
    }
    ui_->waitLabel->setText(waitingFor);
    ui_->waitProgress->setRange(0, 0);
    ui_->cancelWait->setEnabled(cancellable);
    ui_->waitBar->show();
    statusBar()->showMessage(waitingFor);
}

void JournalWindow::EndWait() {
    // An end with no wait shown is passed over: restoring the cursor then would take off one this
    // window did not set.
    if (!waiting_)
        return;
    waiting_ = false;
    ui_->waitBar->hide();
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
    ui_->tabs->setEnabled(true);
    for (QAction* action : ui_->fileMenu->actions())
        action->setEnabled(true);
    // The loop above switched on the whole menu; this switches off again what needs the log when
    // there is none.
    EnableLog(logPresent_);
    // Last, because a disabled widget does not take the focus: the tabs must be on again, and
    // EnableLog may have left the widget's tab off.
    if (focusBeforeWait_ && focusBeforeWait_->isEnabled())
        focusBeforeWait_->setFocus();
}

void JournalWindow::Start() {
    background_->Run(
        tr("Открываю журнал…"), true,
        [this](Connection& connection, const CancelFlag&) -> Background::Then {
            const bool present = kiosk::data::SalesJournal(connection).LogExists();
            return [this, present] {
                bool log = present;
                if (!log) {
                    const QString text =
                        tr("В базе нет журнала продаж (таблицы %1). Создать его?")
                            .arg(QString::fromUtf8(kSalesLogTable.data(),
                                                   static_cast<qsizetype>(kSalesLogTable.size())));
                    log =
                        Ask(this, {QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No}) == QMessageBox::Yes;
                    // This only queues the creation, which cannot be cancelled; the tabs' loads
                    // asked for further down come after it.
                    if (log)
                        background_->Run(tr("Создаю журнал продаж…"), false,
                                         [](Connection& connection, const CancelFlag&) {
                                             kiosk::data::SalesJournal(connection).CreateLog();
                                             return Background::Then();
                                         });
                }
                EnableLog(log);
                ui_->tabs->setCurrentWidget(log ? static_cast<QWidget*>(day_) : papers_);
                ReadState();
                papers_->Load();
                calendar_->Load();
                if (log) {
                    const QDate today = QDate::currentDate();
                    day_->Open(today);
                    order_->Show(SheetDay(today));
                    chart_->Load(SheetDay(today));
                }
            };
        });
}

// Keeps the answer besides applying it, because EndWait restores the menu from logPresent_ and the
// reloads ask it which tabs to read.
void JournalWindow::EnableLog(bool present) {
    logPresent_ = present;
    day_->setEnabled(present);
    order_->setEnabled(present);
    chart_->setEnabled(present);
    for (QAction* action :
         {ui_->actionImport, ui_->actionExport, ui_->actionPrint, ui_->actionSavePdf})
        action->setEnabled(present);
}

void JournalWindow::ReadState() {
    // The summary's pass over the log runs beside the reads queued after this, which start once
    // its snapshot is taken: a change another client makes meanwhile is then in what was read
    // alone, never in the summary alone, and is seen when the window is next come back to.
    auto opened = std::make_shared<std::promise<void>>();
    std::shared_future<void> gate = opened->get_future().share();
    background_->RunBeside(
        [this, opened](Connection& connection, const CancelFlag&) -> Background::Then {
            // State may call tell itself and the code below calls it again; a second set_value
            // would throw, so the flag lets through one.
            bool told = false;
            const auto tell = [&] {
                if (!told)
                    opened->set_value();
                told = true;
            };
            std::string state;
            try {
                state = kiosk::data::SalesJournal(connection).State(tell);
            } catch (...) {
                // State can fail before it has called tell. The gate is opened all the same, so
                // that the reads behind it are not held up, and the failure goes on to Background.
                tell();
                throw;
            }
            tell();
            return [this, state = std::move(state)] { readState_ = state; };
        });
    // This job reads nothing: it occupies the queue until the gate opens, and so holds back the
    // reads asked for after ReadState.
    background_->Run({}, true, [gate](Connection&, const CancelFlag&) -> Background::Then {
        gate.wait();
        return {};
    });
}

void JournalWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event also comes when the window loses its activation. An empty readState_ means that no
    // state has been noted yet, so there is nothing to compare with.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || readState_.empty())
        return;
    // Once the handler that was running (a question's box closing activates the window too) has
    // returned, and never under a dialog.
    QTimer::singleShot(0, this, [this] {
        // A check passed over here is not lost: readState_ stays as it was, and the next
        // activation compares again.
        if (QApplication::activeModalWidget() == nullptr && !background_->Waiting())
            Guarded(this, [&] { ReloadIfChanged(); });
    });
}

void JournalWindow::ReloadIfChanged() {
    background_->Run({}, true,
                     [this](Connection& connection, const CancelFlag&) -> Background::Then {
                         kiosk::data::SalesJournal journal(connection);
                         std::string state = journal.State();
                         const bool present = journal.LogExists();
                         return [this, state = std::move(state), present] {
                             if (state == readState_)
                                 return;
                             // Must precede Reload, which goes by logPresent_ when it chooses what
                             // to read.
                             if (present != logPresent_)
                                 EnableLog(present);
                             Reload(true);
                         };
                     });
}

void JournalWindow::Refresh() {
    MayLeave([this] { Reload(false); });
}

// With keepEdits a day or newspapers tab being typed in is not loaded over; without it the caller
// has to settle the changes first, as Refresh does through MayLeave.
void JournalWindow::Reload(bool keepEdits) {
    ReadState();
    if (!keepEdits || !papers_->IsEdited())
        papers_->Load();
    calendar_->Load();
    if (logPresent_) {
        if (!keepEdits || !day_->IsEdited())
            day_->Open(day_->Date());
        else
            day_->ReadHours();  // what is typed is judged by the hours another client saved
        order_->Show(order_->Date());
        chart_->Load(order_->Date());
    }
}

// The day is asked first and the newspapers only after it agrees, so `then` runs when both have.
// That may be later than this call, when a save has to end, which is why `then` is captured by
// value.
void JournalWindow::MayLeave(std::function<void()> then) {
    day_->MayLeave([this, then] { papers_->MayLeave(then); });
}

void JournalWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Without changes, or with them dropped, the window closes now; a save the owner asked for
    // ends first, and the window closes after it.
    const auto inside = std::make_shared<bool>(true);
    bool now = false;
    Guarded(this, [&] {
        MayLeave([this, inside, &now] {
            if (*inside) {
                now = true;
                return;
            }
            closing_ = true;
            close();
        });
    });
    *inside = false;
    if (now)
        event->accept();
    else
        event->ignore();
}

void JournalWindow::SaveCurrentTab() {
    QWidget* shown = ui_->tabs->currentWidget();
    if (shown == day_)
        day_->Save();
    else if (shown == papers_)
        papers_->Save();
    else if (shown == order_)
        order_->ChoosePdf();
}

void JournalWindow::ChooseExport() {
    ExportDialog choice(day_->Date(), this);
    if (choice.exec() != QDialog::Accepted)
        return;
    const bool log = choice.LogChosen();
    const QString name =
        log ? QStringLiteral("zhurnal-%1-%2.csv")
                  .arg(choice.From().toString(Qt::ISODate), choice.To().toString(Qt::ISODate))
            : QStringLiteral("zakaz-%1.csv").arg(order_->Date().toString(Qt::ISODate));
    const QString path =
        ChooseFileToSave(this, tr("Экспорт в CSV"), name, tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (log)
        ExportLog(path, choice.From(), choice.To());
    else
        ExportOrder(path);
}

void JournalWindow::ExportLog(const QString& path, const QDate& from, const QDate& to) {
    const std::string first = from.toString(Qt::ISODate).toStdString();
    const std::string last = to.toString(Qt::ISODate).toStdString();
    const CsvStyle style = InterfaceCsvStyle();
    background_->Run(
        tr("Выгружаю журнал…"), true,
        [this, path, first, last, style](Connection& connection,
                                         const CancelFlag&) -> Background::Then {
            const std::size_t rows = ExportLogFile(connection, path, first, last, style);
            return [this, path, rows] {
                // The path goes in last: a %2 within it would be replaced by a later arg.
                statusBar()->showMessage(tr("Записано строк: %1 в %2").arg(rows).arg(path));
            };
        });
}

// Writes the order as the tab holds it, on the window's thread. A failure leaves as an exception
// before the message is shown.
void JournalWindow::ExportOrder(const QString& path) {
    ExportOrderFile(order_->Order(), path, InterfaceCsvStyle());
    statusBar()->showMessage(tr("Заказ записан в %1").arg(path));
}

void JournalWindow::ChooseImportFile() {
    const QString path =
        ChooseFileToOpen(this, tr("Импорт CSV"), tr("Таблицы CSV (*.csv *.txt);;Все файлы (*)"));
    if (!path.isEmpty())
        ImportFile(path);
}

void JournalWindow::ImportFile(const QString& path) {
    std::string bytes;
    try {
        bytes = ReadImportFile(path);
    } catch (const ImportFileError& error) {
        ShowError(this, QString::fromUtf8(error.what()));
        return;
    }
    // The preview reads the newspapers and the log as the owner changes the choices, each read
    // on a thread and a connection of its own while the window goes on.
    Connection unused("ADOConnection1");
    kiosk::data::SalesJournal journal(unused);
    const ImportDialog::Reader reader =
        [this](const std::function<void(kiosk::data::SalesJournal&)>& read) {
            auto connection = std::make_shared<Connection>("ADOConnection1");
            connection->CopySettingsFrom(connection_);
            std::exception_ptr error;
            // read and error are captured by reference, which holds because WaitFor returns after
            // the function has ended; error is looked at right behind it.
            background_->WaitFor(
                tr("Читаю газеты и журнал для импорта…"),
                [connection, &read, &error] {
                    try {
                        connection->SetConnected(true);
                        kiosk::data::SalesJournal reading(*connection);
                        read(reading);
                    } catch (...) {
                        // An exception cannot cross threads by itself, so it is carried over and
                        // thrown again in the dialog's call.
                        error = std::current_exception();
                    }
                    // Reached after a failure too, as the catch above keeps the exception instead
                    // of letting it out.
                    connection->SetConnected(false);
                },
                false);
            if (error)
                std::rethrow_exception(error);
        };
    ImportDialog dialog(journal, std::move(bytes), QFileInfo(path).fileName(), this, reader);
    // The rows are written in the background, the wait showing how far it got; cancelled, the
    // import's transaction rolls back.
    dialog.SetWriter([this](const import::ParsedImport& parsed, bool replace) {
        const auto report = background_->Progress();
        // The rows are copied into the job, as it may outlast the dialog's own copy of them.
        background_->Run(tr("Записываю строки импорта…"), true,
                         [this, parsed, replace, report](
                             Connection& connection, const CancelFlag& cancel) -> Background::Then {
                             const auto total = static_cast<qint64>(parsed.rows.size());
                             const std::size_t written =
                                 kiosk::data::SalesJournal(connection)
                                     .Import(parsed, replace, [&](std::size_t sent) {
                                         // With 5000 rows and 1000 sent the bar stands at 1000 of
                                         // 5000. A raised cancel throws from inside Import's
                                         // callback, so it takes effect at the next call Import
                                         // makes.
                                         report(static_cast<qint64>(sent), total);
                                         cancel.ThrowIfRaised();
                                     });
                             return [this, written] {
                                 Inform(this, tr("Записано строк: %1").arg(written));
                                 Reload(true);
                             };
                         });
    });
    // The reader and the journal live on this stack and the dialog uses them, so the method must
    // stay here until the dialog is done.
    dialog.exec();
}

}  // namespace kiosk::journal
