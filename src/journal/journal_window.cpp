#include "journal/journal_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QTimer>

#include "data/main_window_data.h"
#include "demand/sales_day.h"
#include "journal/day_entry.h"
#include "journal/import_dialog.h"
#include "journal/import_file.h"
#include "journal/new_database.h"
#include "journal/order_sheet_document.h"
#include "values/publication_days_text.h"
#include "journal/prompts.h"
#include "journal/translate.h"
#include "journal/value_texts.h"
#include "ui_journal_window.h"

namespace kiosk::journal {

namespace {

enum DayColumn { kDayName, kDelivered, kSold, kReturned };
enum PaperColumn { kPaperId, kPaperName, kSale, kPurchase, kReturn, kDays };

QDate ToQDate(demand::CalendarDay day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

QString Text(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString CountText(const std::optional<std::int32_t>& count) {
    return count ? QString::number(*count) : QString();
}

// Shows the reason at the cell itself; an empty reason clears the mark.
void MarkCell(QTableWidgetItem* item, const QString& reason) {
    if (!item)
        return;
    item->setToolTip(reason);
    item->setBackground(reason.isEmpty() ? QBrush() : QBrush(QColor(255, 205, 205)));
}

bool Marked(const QTableWidget* table) {
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (const QTableWidgetItem* item = table->item(row, column);
                item && !item->toolTip().isEmpty())
                return true;
    return false;
}

// The stored text of a newspaper's editable cell.
QString PaperText(const JournalPaper& paper, int column) {
    switch (column) {
        case kPaperName:
            return QString::fromStdString(paper.name);
        case kSale:
            return QString::fromStdString(paper.sale);
        case kPurchase:
            return QString::fromStdString(paper.purchase);
        case kReturn:
            return QString::fromStdString(paper.ret);
    }
    return {};
}

int ColumnOf(PaperField field) {
    switch (field) {
        case PaperField::Name:
            return kPaperName;
        case PaperField::Sale:
            return kSale;
        case PaperField::Purchase:
            return kPurchase;
        case PaperField::Return:
            return kReturn;
    }
    return kPaperName;
}

QString DaysText(const std::optional<demand::PublicationDays>& days) {
    return days ? QString::fromStdString(PublicationDaysText(*days, InterfaceDays())) : QString();
}

// The newspaper as its row is typed; Id 0 for a row not saved yet.
JournalPaper TypedPaper(const QTableWidget* table, int row) {
    JournalPaper paper;
    paper.id = Text(table, row, kPaperId).toInt();
    paper.name = Text(table, row, kPaperName).toStdString();
    paper.sale = Text(table, row, kSale).toStdString();
    paper.purchase = Text(table, row, kPurchase).toStdString();
    paper.ret = Text(table, row, kReturn).toStdString();
    return paper;
}

}  // namespace

JournalWindow::JournalWindow(MainWindowData& data, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::JournalWindow>()),
      data_(data),
      journal_(data.ADOConnection1) {
    ui_->setupUi(this);
    ui_->dayTable->horizontalHeader()->setSectionResizeMode(kDayName, QHeaderView::Stretch);
    ui_->papersTable->horizontalHeader()->setSectionResizeMode(kPaperName, QHeaderView::Stretch);
    ui_->dayTable->verticalHeader()->hide();
    ui_->papersTable->verticalHeader()->hide();
    ui_->papersTable->horizontalHeaderItem(kDays)->setToolTip(
        tr("Например: %1. Пусто: дни выхода видны по журналу.").arg(PublicationDaysExamplesText()));
    for (QDateEdit* date : {ui_->dayDate, ui_->orderDate})
        date->setDateRange(ToQDate(demand::kFirstDay), ToQDate(demand::kLastDay));
    // A day's sales are entered up to tomorrow, as the writes take them.
    ui_->dayDate->setMaximumDate(QDate::fromString(
        QString::fromStdString(demand::DayText(demand::LatestSalesDay(demand::Today()))),
        Qt::ISODate));

    connect(ui_->dayDate, &QDateEdit::dateChanged, this,
            [this](QDate date) { Guarded(this, [&] { DayDateChanged(date); }); });
    connect(ui_->saveDay, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { SaveDay(); }); });
    connect(ui_->dayTable, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { Guarded(this, [&] { DayCellChanged(item); }); });
    connect(ui_->papersTable, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { Guarded(this, [&] { PaperCellChanged(item); }); });
    connect(ui_->addPaper, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { AddPaperRow(); }); });
    connect(ui_->savePapers, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { SavePapers(); }); });
    connect(ui_->orderDate, &QDateEdit::dateChanged, this,
            [this](QDate date) { Guarded(this, [&] { ShowOrder(date); }); });
    connect(ui_->ownerCopy, &QCheckBox::toggled, this,
            [this] { Guarded(this, [&] { ShowOrder(ui_->orderDate->date()); }); });
    connect(ui_->printOrder, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { PrintOrder(); }); });
    connect(ui_->saveOrderPdf, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { ChooseOrderPdf(); }); });
    connect(ui_->actionImport, &QAction::triggered, this,
            [this] { Guarded(this, [&] { ChooseImportFile(); }); });
    connect(ui_->actionPrint, &QAction::triggered, this,
            [this] { Guarded(this, [&] { PrintOrder(); }); });
    connect(ui_->actionSavePdf, &QAction::triggered, this,
            [this] { Guarded(this, [&] { ChooseOrderPdf(); }); });
    connect(ui_->actionNewDatabase, &QAction::triggered, this,
            [this] { Guarded(this, [&] { ChooseNewDatabase(); }); });
    connect(ui_->actionRefresh, &QAction::triggered, this,
            [this] { Guarded(this, [&] { Refresh(); }); });
    connect(ui_->actionQuit, &QAction::triggered, this, &QWidget::close);
}

JournalWindow::~JournalWindow() = default;

bool JournalWindow::Start() {
    bool present = journal_.LogExists();
    if (!present) {
        const QString text =
            tr("В базе нет журнала продаж (таблицы %1). Создать его?")
                .arg(QString::fromUtf8(kSalesLogTable.data(),
                                       static_cast<qsizetype>(kSalesLogTable.size())));
        if (Ask(this, {QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No}) == QMessageBox::Yes) {
            journal_.CreateLog();
            present = true;
        }
    }
    EnableLog(present);
    LoadPapers();
    if (!present)
        return false;
    const QDate today = QDate::currentDate();
    {
        const QSignalBlocker blocker(ui_->dayDate);
        ui_->dayDate->setDate(today);
    }
    OpenDay(today);
    {
        const QSignalBlocker blocker(ui_->orderDate);
        ui_->orderDate->setDate(SheetDay(today));
    }
    ShowOrder(SheetDay(today));
    readState_ = journal_.State();
    return true;
}

void JournalWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || readState_.empty())
        return;
    // Once the handler that was running (a question's box closing activates the window too) has
    // returned, and never under a dialog.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activeModalWidget() == nullptr)
            Guarded(this, [&] { ReloadIfChanged(); });
    });
}

void JournalWindow::ReloadIfChanged() {
    if (journal_.State() != readState_)
        Reload(true);
}

void JournalWindow::Refresh() {
    if (MayLeaveDay() && MayLeavePapers())
        Reload(false);
}

void JournalWindow::Reload(bool keepEdits) {
    const bool present = journal_.LogExists();
    if (present != ui_->dayTab->isEnabled())
        EnableLog(present);
    if (!keepEdits || !PapersEdited())
        LoadPapers();
    if (present) {
        if (!keepEdits || !DayEdited())
            OpenDay(ui_->dayDate->date());
        ShowOrder(ui_->orderDate->date());
    }
    readState_ = journal_.State();
}

void JournalWindow::EnableLog(bool present) {
    ui_->dayTab->setEnabled(present);
    ui_->orderTab->setEnabled(present);
    ui_->actionImport->setEnabled(present);
    ui_->actionPrint->setEnabled(present);
    ui_->actionSavePdf->setEnabled(present);
    ui_->tabs->setCurrentWidget(present ? ui_->dayTab : ui_->papersTab);
}

void JournalWindow::OpenDay(const QDate& date) {
    if (ui_->dayDate->date() != date) {
        const QSignalBlocker blocker(ui_->dayDate);
        ui_->dayDate->setDate(date);
    }
    asRead_ = journal_.ReadDay(date.toString(Qt::ISODate).toStdString());
    ShowDay(asRead_);
    ui_->dayStatus->clear();
}

void JournalWindow::ShowDay(const JournalDay& day) {
    filling_ = true;
    QTableWidget* table = ui_->dayTable;
    table->setRowCount(static_cast<int>(day.lines.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const JournalLine& line = day.lines[static_cast<std::size_t>(row)];
        QString name;
        for (const JournalPaper& paper : papers_)
            if (paper.id == line.id)
                name = QString::fromStdString(paper.name);
        QTableWidgetItem* nameItem = ReadOnlyItem(name);
        nameItem->setData(Qt::UserRole, line.id);
        table->setItem(row, kDayName, nameItem);
        table->setItem(row, kDelivered, new QTableWidgetItem(CountText(line.delivered)));
        table->setItem(row, kSold, new QTableWidgetItem(CountText(line.sold)));
        const bool both = line.delivered && line.sold;
        table->setItem(
            row, kReturned,
            new QTableWidgetItem(both ? QString::number(*line.delivered - *line.sold) : QString()));
    }
    filling_ = false;
}

void JournalWindow::DayCellChanged(QTableWidgetItem* item) {
    if (filling_ || item->column() == kDayName)
        return;
    QTableWidget* table = ui_->dayTable;
    const int row = item->row();
    const CheckedRow checked = CheckRow({Text(table, row, kDelivered), Text(table, row, kSold),
                                         Text(table, row, kReturned), item->column() == kReturned});
    filling_ = true;
    table->item(row, kSold)->setText(checked.soldText);
    table->item(row, kReturned)->setText(checked.returnedText);
    MarkCell(table->item(row, kDelivered), checked.deliveredError);
    MarkCell(table->item(row, kSold), checked.soldError);
    MarkCell(table->item(row, kReturned), checked.returnedError);
    filling_ = false;

    QString reason = checked.deliveredError;
    if (reason.isEmpty())
        reason = checked.soldError;
    if (reason.isEmpty())
        reason = checked.returnedError;
    ui_->dayStatus->setText(
        reason.isEmpty() ? QString()
                         : QStringLiteral("«%1»: %2").arg(Text(table, row, kDayName), reason));
}

JournalDay JournalWindow::EditedDay() const {
    const QTableWidget* table = ui_->dayTable;
    JournalDay edited;
    edited.date = asRead_.date;
    for (int row = 0; row < table->rowCount(); ++row) {
        const CheckedRow checked = CheckRow(
            {Text(table, row, kDelivered), Text(table, row, kSold), Text(table, row, kReturned)});
        edited.lines.push_back({table->item(row, kDayName)->data(Qt::UserRole).toInt(),
                                checked.delivered, checked.sold});
    }
    return edited;
}

void JournalWindow::DayDateChanged(const QDate& date) {
    const QDate shown = QDate::fromString(QString::fromStdString(asRead_.date), Qt::ISODate);
    if (!MayLeaveDay()) {
        const QSignalBlocker blocker(ui_->dayDate);
        ui_->dayDate->setDate(shown);
        return;
    }
    OpenDay(date);
}

bool JournalWindow::DayEdited() const {
    return Marked(ui_->dayTable) || !(EditedDay() == asRead_);
}

bool JournalWindow::MayLeaveDay() {
    if (!DayEdited())
        return true;
    const QDate shown = QDate::fromString(QString::fromStdString(asRead_.date), Qt::ISODate);
    const auto answer =
        Ask(this, {QMessageBox::Question,
                   tr("Изменения за %1 не сохранены. Сохранить их?")
                       .arg(shown.toString(QStringLiteral("dd.MM.yyyy"))),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
    return answer == QMessageBox::No || (answer == QMessageBox::Yes && SaveDay());
}

QString JournalWindow::StoredText(const JournalPaper& paper, int column) const {
    if (column != kDays)
        return PaperText(paper, column);
    const auto it = schedules_.find(paper.id);
    return DaysText(it == schedules_.end() ? std::nullopt : std::optional(it->second));
}

bool JournalWindow::PapersEdited() const {
    const QTableWidget* table = ui_->papersTable;
    if (table->rowCount() != static_cast<int>(papers_.size()) ||
        ui_->kioskName->text().trimmed() != kioskName_)
        return true;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = kPaperName; column <= kDays; ++column)
            if (Text(table, row, column) !=
                StoredText(papers_[static_cast<std::size_t>(row)], column))
                return true;
    return false;
}

bool JournalWindow::MayLeavePapers() {
    if (!PapersEdited())
        return true;
    const auto answer =
        Ask(this, {QMessageBox::Question, tr("Изменения газет и цен не сохранены. Сохранить их?"),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
    return answer == QMessageBox::No || (answer == QMessageBox::Yes && SavePapers());
}

void JournalWindow::closeEvent(QCloseEvent* event) {
    bool leave = false;
    Guarded(this, [&] { leave = MayLeaveDay() && MayLeavePapers(); });
    if (leave)
        event->accept();
    else
        event->ignore();
}

bool JournalWindow::SaveDay() {
    if (Marked(ui_->dayTable)) {
        ShowError(this, tr("День не сохранён: исправьте отмеченные ячейки."));
        return false;
    }
    const JournalDay edited = EditedDay();
    const QDate day = QDate::fromString(QString::fromStdString(asRead_.date), Qt::ISODate);
    try {
        journal_.SaveDay(asRead_, edited);
    } catch (const ChangedElsewhere&) {
        const QString date = day.toString(QStringLiteral("dd.MM.yyyy"));
        const auto answer = Ask(
            this, {QMessageBox::Warning,
                   tr("День %1 изменили в другом месте, пока он был открыт здесь.\n\n"
                      "Да: записать ваши числа вместо тех.\n"
                      "Нет: показать то, что записано сейчас.\n"
                      "Отмена: вернуться к правке.")
                       .arg(date),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel});
        if (answer == QMessageBox::No)
            OpenDay(day);
        if (answer != QMessageBox::Yes)
            return false;
        journal_.SaveDay(asRead_, edited, true);
    }
    OpenDay(day);
    ui_->dayStatus->setText(tr("День сохранён."));
    ShowOrder(ui_->orderDate->date());
    return true;
}

void JournalWindow::LoadPapers() {
    papers_ = journal_.Papers();
    pricePlaces_ = journal_.PricePlaces();
    schedules_ = journal_.Schedules();
    kioskName_ = QString::fromStdString(journal_.KioskName());
    ui_->kioskName->setText(kioskName_);
    filling_ = true;
    QTableWidget* table = ui_->papersTable;
    table->setRowCount(static_cast<int>(papers_.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const JournalPaper& paper = papers_[static_cast<std::size_t>(row)];
        table->setItem(row, kPaperId, ReadOnlyItem(QString::number(paper.id)));
        for (int column = kPaperName; column <= kDays; ++column)
            table->setItem(row, column, new QTableWidgetItem(StoredText(paper, column)));
    }
    filling_ = false;
    ui_->papersStatus->clear();
}

void JournalWindow::AddPaperRow() {
    QTableWidget* table = ui_->papersTable;
    filling_ = true;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, kPaperId, ReadOnlyItem(QString()));
    for (int column = kPaperName; column <= kDays; ++column)
        table->setItem(row, column, new QTableWidgetItem(QString()));
    filling_ = false;
    table->setCurrentCell(row, kPaperName);
    table->editItem(table->item(row, kPaperName));
}

bool JournalWindow::CheckPaperRow(int row) {
    QTableWidget* table = ui_->papersTable;
    QString first;
    for (const PaperField field :
         {PaperField::Name, PaperField::Sale, PaperField::Purchase, PaperField::Return}) {
        const int column = ColumnOf(field);
        const QString error = ValueProblemText(
            CheckPaperField(field, Text(table, row, column).toStdString(), pricePlaces_),
            pricePlaces_);
        MarkCell(table->item(row, column), error);
        if (first.isEmpty())
            first = error;
    }
    const QString days = Text(table, row, kDays).trimmed();
    const QString daysError =
        days.isEmpty() || ParsePublicationDays(days.toStdString())
            ? QString()
            : tr("Дни выхода: например, %1; пусто — по журналу").arg(PublicationDaysExamplesText());
    MarkCell(table->item(row, kDays), daysError);
    if (first.isEmpty())
        first = daysError;
    ui_->papersStatus->setText(first);
    return first.isEmpty();
}

void JournalWindow::PaperCellChanged(QTableWidgetItem* item) {
    if (filling_)
        return;
    filling_ = true;
    CheckPaperRow(item->row());
    filling_ = false;
}

bool JournalWindow::SavePapers() {
    QTableWidget* table = ui_->papersTable;
    bool valid = true;
    filling_ = true;
    for (int row = 0; row < table->rowCount(); ++row)
        valid = CheckPaperRow(row) && valid;
    filling_ = false;
    if (!valid) {
        ShowError(this, tr("Газеты не сохранены: исправьте отмеченные ячейки."));
        return false;
    }
    // The rows added or changed, saved together or not at all.
    std::vector<PaperWrite> writes;
    std::vector<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const JournalPaper paper = TypedPaper(table, row);
        const auto stored = std::find_if(papers_.begin(), papers_.end(),
                                         [&](const JournalPaper& p) { return p.id == paper.id; });
        const auto differs = [&](int column) {
            return stored == papers_.end() || Text(table, row, column) != StoredText(*stored, column);
        };
        bool changed = false;
        for (int column = kPaperName; column <= kReturn; ++column)
            changed = changed || differs(column);
        // Days are written when they changed: a new row's only when typed.
        const QString days = Text(table, row, kDays).trimmed();
        const bool setDays = stored == papers_.end() ? !days.isEmpty() : differs(kDays);
        if (paper.id == 0 || changed || setDays) {
            writes.push_back(
                {paper, paper.id == 0, setDays, ParsePublicationDays(days.toStdString())});
            rows.push_back(row);
        }
    }
    try {
        if (const QString name = ui_->kioskName->text().trimmed(); name != kioskName_)
            journal_.SaveKioskName(name.toStdString());
        // A name that only looks like another's is saved once the owner says it is meant.
        for (;;) {
            try {
                journal_.SavePapers(writes);
                break;
            } catch (const InvalidPaper& refused) {
                if (refused.Problem().problem != ValueProblem::NameLooksLike)
                    throw;
                PaperWrite& write = writes.at(refused.Index());
                const QString text =
                    tr("«%1» похоже на «%2»: латинские буквы среди русских? Сохранить как "
                       "отдельную газету?")
                        .arg(QString::fromStdString(write.paper.name),
                             QString::fromStdString(refused.Similar()));
                if (Ask(this, {QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No}) != QMessageBox::Yes)
                    throw;
                write.lookAlikeConfirmed = true;
            }
        }
    } catch (const InvalidPaper& refused) {
        const int row = rows.at(refused.Index());
        const QString reason = ValueProblemText(refused.Problem().problem, pricePlaces_);
        filling_ = true;
        MarkCell(table->item(row, ColumnOf(refused.Problem().field)), reason);
        filling_ = false;
        ui_->papersStatus->setText(reason);
        ShowError(this, tr("Газеты не сохранены: исправьте отмеченные ячейки."));
        return false;
    }
    LoadPapers();
    ui_->papersStatus->setText(tr("Газеты сохранены."));
    if (ui_->dayTab->isEnabled()) {
        OpenDay(ui_->dayDate->date());
        ShowOrder(ui_->orderDate->date());
    }
    return true;
}

void JournalWindow::ChooseNewDatabase() {
    if (!MayLeaveDay() || !MayLeavePapers())
        return;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kiosk";
    QDir().mkpath(folder);
    // An existing file is refused below rather than asked about: it is never replaced.
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Новая база"), folder + QStringLiteral("/kiosk.db"),
        tr("Базы SQLite (*.db);;Все файлы (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        CreateDatabase(path);
}

bool JournalWindow::CreateDatabase(const QString& path) {
    std::string line;
    try {
        line = CreateNewDatabase(path.toStdString());
    } catch (const FileExists&) {
        ShowError(this, tr("Файл %1 уже есть, и он не заменяется. Выберите другое имя.").arg(path));
        return false;
    }
    const QString put = MenuPutFile();
    const bool replace =
        !QFileInfo(put).exists() ||
        Ask(this, {QMessageBox::Question,
                   tr("kiosk и kiosk-report, запущенные из меню, открывают базу, указанную в "
                      "%1. Открывать им новую базу вместо неё?")
                       .arg(put),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) == QMessageBox::Yes;
    if (replace)
        WritePutFile(put, line);

    // The journal itself works with the new database from now on.
    data_.R2.SetActive(false);
    data_.ADOConnection1.SetConnected(false);
    data_.ADOConnection1.SetConnectionString(line);
    data_.ADOConnection1.SetConnected(true);
    journal_.ConnectionChanged();
    Start();
    ui_->tabs->setCurrentWidget(ui_->papersTab);  // the newspapers come first
    Inform(this, replace ? tr("Создана база %1. Журнал и программы, запущенные из меню, "
                              "работают с ней. Начните с газет и цен.")
                               .arg(path)
                         : tr("Создана база %1. Журнал работает с ней; чтобы программы из "
                              "меню открывали её, сделайте первой строкой %2:\n%3")
                               .arg(path, put, QString::fromStdString(line)));
    return true;
}

void JournalWindow::ChooseImportFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Импорт CSV"), QString(), tr("Таблицы CSV (*.csv *.txt);;Все файлы (*)"));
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
    ImportDialog dialog(journal_, std::move(bytes), QFileInfo(path).fileName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Inform(this, tr("Записано строк: %1").arg(dialog.Imported()));
    OpenDay(ui_->dayDate->date());
    ShowOrder(ui_->orderDate->date());
}

void JournalWindow::ShowOrder(const QDate& date) {
    if (ui_->orderDate->date() != date) {
        const QSignalBlocker blocker(ui_->orderDate);
        ui_->orderDate->setDate(date);
    }
    order_ = ReadOrderSheet(data_, std::string(kSalesLogTable), FromQDate(date));
    ui_->orderView->setHtml(OrderSheetHtml(order_, Copy()));
}

SheetCopy JournalWindow::Copy() const {
    return ui_->ownerCopy->isChecked() ? SheetCopy::Owner : SheetCopy::Distributor;
}

void JournalWindow::PrintOrder() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintSheetHtml(OrderSheetHtml(order_, Copy()), printer);
}

void JournalWindow::ChooseOrderPdf() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Сохранить заказ в PDF"),
        QStringLiteral("zakaz-%1.pdf").arg(QString::fromStdString(order_.date)), tr("PDF (*.pdf)"));
    if (!path.isEmpty())
        SaveOrderPdf(path);
}

void JournalWindow::SaveOrderPdf(const QString& path) {
    SaveSheetPdf(OrderSheetHtml(order_, Copy()), SheetTitle(order_.date), path);
}

}  // namespace kiosk::journal
