/*
 * Previews a sales import, lets the owner match columns to fields where needed, and writes the
 * rows once no problem is left. Bytes are parsed with titles, calendars and hours that the
 * constructor reads once; Review then checks parsed_ beside the journal, redraws rows and problems
 * and decides whether OK is enabled. Another column choice parses the bytes again before Review,
 * while the replace box only runs Review. header_ stays set only when the owner picks columns, and
 * that is what makes Confirm remember the choice. The free functions here turn problems and
 * outside values into text for the lists.
 */
#include "journal/import_dialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QCryptographicHash>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <algorithm>

#include "data/sales_journal.h"
#include "demand/sales_day.h"
#include "journal/prompts.h"
#include "journal/value_texts.h"
#include "journal/translate.h"
#include "text/visible_text.h"
#include "values/journal_values.h"
#include "ui_import_dialog.h"

namespace kiosk::journal {

QString QuotedValue(std::string_view value) {
    const text::Quoted quoted = text::QuotedText(value);
    const QString shown = QString::fromStdString(quoted.text);
    if (!quoted.cut)
        return shown;
    return Tr("ImportProblem", "%1… (длина %2)")
        .arg(shown)
        .arg(static_cast<qulonglong>(quoted.length));
}

namespace {

// The words of each kind of problem, with its values in place: safe for a terminal, and a long
// one cut, so that a file's control bytes or a 5 MB field never reach the screen whole.
QString Message(const import::ImportProblem& problem) {
    // A problem with fewer arguments than its message has places gets an empty string there
    // instead of a read past the end. Arguments are taken by position, so their order must match
    // the one in which the problem was built.
    const auto arg = [&problem](std::size_t i) {
        return i < problem.args.size() ? QuotedValue(problem.args[i]) : QString();
    };
    using Kind = import::ImportProblemKind;
    switch (problem.kind) {
        case Kind::EmptyFile:
            return Tr("ImportProblem", "файл пуст");
        case Kind::Utf16:
            return Tr("ImportProblem",
                      "файл в кодировке UTF-16: сохраните его как CSV в UTF-8 или Windows-1251");
        case Kind::CrLineEnds:
            return Tr("ImportProblem",
                      "строки разделены одним знаком CR: сохраните файл с обычными концами строк "
                      "(CRLF или LF)");
        case Kind::NoRows:
            return Tr("ImportProblem", "в файле нет строк");
        case Kind::NotUtf8:
            return Tr("ImportProblem", "байты не в UTF-8, хотя файл в UTF-8");
        case Kind::ColumnTwice:
            return Tr("ImportProblem", "столбец «%1» дважды").arg(arg(0));
        case Kind::NoDateColumn:
            return Tr("ImportProblem", "нет столбца даты (%1)").arg(arg(0));
        case Kind::NoNewspaperColumn:
            return Tr("ImportProblem", "нет столбца газеты (%1)").arg(arg(0));
        case Kind::NoDeliveredColumn:
            return Tr("ImportProblem", "нет столбца поставки (%1)").arg(arg(0));
        case Kind::NoSoldColumn:
            // Both values go into a single arg() call: it fills the places in one pass, so a "%2"
            // that came in with the first value is not taken for a place.
            return Tr("ImportProblem", "нет столбца продаж (%1) или возврата (%2)")
                .arg(arg(0), arg(1));
        case Kind::ColumnBeyondHeader:
            return Tr("ImportProblem", "столбец %1: в заголовке их только %2").arg(arg(0), arg(1));
        case Kind::ColumnChosenTwice:
            return Tr("ImportProblem", "столбец %1 выбран дважды").arg(arg(0));
        case Kind::QuoteNotClosed:
            return Tr("ImportProblem", "кавычка не закрыта");
        case Kind::MoreFields:
            return Tr("ImportProblem", "полей больше, чем в заголовке (%1)").arg(arg(0));
        case Kind::BadDate:
            return Tr("ImportProblem", "неверная дата «%1» (дд.мм.гггг или ГГГГ-ММ-ДД)")
                .arg(arg(0));
        case Kind::DayAfterTomorrow:
            return Tr("ImportProblem", "дата «%1» позже завтрашнего дня (%2): продаж ещё не было")
                .arg(arg(0), arg(1));
        case Kind::UnknownNewspaper:
            return Tr("ImportProblem", "неизвестная газета «%1»").arg(arg(0));
        case Kind::SharedName:
            return Tr("ImportProblem",
                      "«%1» — название нескольких газет (Id %2): какая из них, неясно")
                .arg(arg(0), arg(1));
        case Kind::BadDelivered:
            return Tr("ImportProblem", "поставлено «%1»: не целое число от 0").arg(arg(0));
        case Kind::BadSold:
            return Tr("ImportProblem", "продано «%1»: не целое число от 0").arg(arg(0));
        case Kind::BadReturned:
            return Tr("ImportProblem", "возврат «%1»: не целое число от 0").arg(arg(0));
        case Kind::NoSoldNorReturned:
            return Tr("ImportProblem", "не указано ни продано, ни возврат");
        case Kind::CountsDisagree:
            return Tr("ImportProblem", "продано %1 и возврат %2 в сумме не равны поставке %3")
                .arg(arg(0), arg(1), arg(2));
        case Kind::ReturnedAbove:
            return Tr("ImportProblem", "возврат %1 больше поставки %2").arg(arg(0), arg(1));
        case Kind::SoldAbove:
            return Tr("ImportProblem", "продано %1 больше поставки %2").arg(arg(0), arg(1));
        case Kind::IssueOversold:
            // The places are numbered by argument, not by their order in the sentence. Arguments
            // 12, 10 and a date read as "sold for the issue of that date is already 12, more than
            // the delivery of 10". A translation may reorder the places as long as it keeps their
            // numbers.
            return Tr("ImportProblem", "продано за выпуск от %3 уже %1 больше поставки %2")
                .arg(arg(0), arg(1), arg(2));
        case Kind::NoIssueOnSale:
            return Tr("ImportProblem",
                      "продано %1 без поставки, а выпуска в продаже нет: поставку выпуска "
                      "пишите в день привоза")
                .arg(arg(0));
        case Kind::ReturnedNoIssueOnSale:
            return Tr("ImportProblem",
                      "возврат %1 без поставки, а выпуска в продаже нет: возврат пишите в "
                      "последний день выпуска или в день привоза следующего")
                .arg(arg(0));
        case Kind::CopiesOnHand:
            return Tr("ImportProblem",
                      "у «%1» в поставке, похоже, остаток на утро: пишите поставку выпуска один "
                      "раз, в день привоза, а в следующие дни только продажи (поставка пустая "
                      "или 0)")
                .arg(arg(0));
        case Kind::BadSoldOutAt:
            return Tr("ImportProblem", "время распродажи «%1» — не ЧЧ:ММ").arg(arg(0));
        case Kind::SoldOutAtOutsideHours:
            return Tr("ImportProblem", "время распродажи %1 вне часов работы %2–%3")
                .arg(arg(0), arg(1), arg(2));
        case Kind::SoldOutAtNotSoldOut:
            return Tr("ImportProblem", "время распродажи %1, но продано %2 из %3")
                .arg(arg(0), arg(1), arg(2));
        case Kind::SoldOutAtIssueLeft:
            // Here too the fourth argument, the issue's date, comes second in the sentence.
            return Tr("ImportProblem",
                      "время распродажи %1, но выпуск от %4 в этот день не распродан: продано %2, "
                      "оставалось %3")
                .arg(arg(0), arg(1), arg(2), arg(3));
        case Kind::ReturnsAmidIssue:
            return Tr("ImportProblem",
                      "возврат %1 выпуска от %2 пишите в его последний день продажи (%3) или в "
                      "день привоза следующего")
                .arg(arg(0), arg(1), arg(2));
        case Kind::TwiceInFile:
            return Tr("ImportProblem", "«%1» за %2 уже есть в строке %3")
                .arg(arg(0), arg(1), arg(2));
        case Kind::InTheLog:
            return Tr("ImportProblem", "«%1» за %2 уже есть в журнале").arg(arg(0), arg(1));
        case Kind::NoNameColumn:
            return Tr("ImportProblem", "нет столбца с названием газеты (%1)").arg(arg(0));
        case Kind::NoPriceColumn:
            return Tr("ImportProblem", "нет столбца цены (%1)").arg(arg(0));
        case Kind::EmptyName:
            return Tr("ImportProblem", "нет названия газеты");
        case Kind::NameTooLong:
            return Tr("ImportProblem", "название «%1» длиннее %2 знаков").arg(arg(0), arg(1));
        case Kind::NameHasControl:
            return Tr("ImportProblem",
                      "в названии «%1» управляющий символ или знак направления текста")
                .arg(arg(0));
        case Kind::NameLooksLike:
            return Tr("ImportProblem", "«%1» похоже на «%2»: латинские буквы среди русских?")
                .arg(arg(0), arg(1));
        case Kind::BadPrice:
            return Tr("ImportProblem",
                      "%1 «%2»: не цена (число от 0; знаков после запятой не больше: %3)")
                .arg(arg(0), arg(1), arg(2));
        case Kind::BadDays:
            return Tr("ImportProblem",
                      "дни выхода «%1»: пишите, например, %2; у еженедельных и ежемесячных — "
                      "еженедельно чт, раз в 2 недели пн, ежемесячно 15, ежемесячно первый чт, "
                      "ежемесячно или по графику")
                .arg(arg(0), PublicationDaysExamplesText());
        case Kind::BadOnSaleDays:
            // The upper limit comes from the constant, so the message follows when the limit
            // changes.
            return Tr("ImportProblem", "дней в продаже «%1»: целое число от 1 до %2")
                .arg(arg(0))
                .arg(values::kMostOnSaleDays);
        case Kind::NameTwiceInFile:
            return Tr("ImportProblem", "«%1» уже есть в строке %2").arg(arg(0), arg(1));
        case Kind::NewspaperExists:
            return Tr("ImportProblem", "«%1» уже есть в базе; чтобы обновить, добавьте --replace")
                .arg(arg(0));
    }
    // The switch has no default, which lets a compiler warn about a kind left without words; a
    // value outside the enum ends here with an empty message.
    return {};
}

// Where the owner's choice of columns is kept, per header line.
QSettings ChoiceSettings() {
    // QSettings can be neither copied nor moved; this works because the returned temporary is
    // built directly in the caller's place. The two names decide where the choices are stored, so
    // changing them loses those already remembered.
    return QSettings(QStringLiteral("kiosk"), QStringLiteral("kiosk-journal"));
}

// One key per header line, from a hash of its fields in order. The separator byte after each field
// keeps the borders in the hash: without it the headers "ab", "c" and "a", "bc" would share a key.
// The hex form gives 40 plain characters whatever the fields hold, so a slash in a heading cannot
// split the key into groups.
QString ChoiceKey(const import::SalesHeader& header) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const std::string& field : header.fields) {
        hash.addData(QByteArrayView(field.data(), static_cast<qsizetype>(field.size())));
        hash.addData(QByteArrayView("\x1f", 1));
    }
    return QStringLiteral("importColumns/") + QString::fromLatin1(hash.result().toHex());
}

std::optional<import::SalesColumns> RememberedChoice(const import::SalesHeader& header) {
    const QString text = ChoiceSettings().value(ChoiceKey(header)).toString();
    // An absent key gives an invalid QVariant and so an empty string; never stored and stored
    // empty both mean no choice.
    if (text.isEmpty())
        return std::nullopt;
    try {
        return import::ParseSalesColumns(text.toStdString());
    } catch (const std::invalid_argument&) {
        return std::nullopt;  // written by hand or by another version: chosen anew
    }
}

}  // namespace

QString ProblemText(const import::ImportProblem& problem) {
    const QString message = Message(problem);
    if (problem.line <= 0)
        return message;
    // The number is filled in first and the message last, so a "%1" quoted from the file inside
    // the message stays as it is.
    return QCoreApplication::translate("ImportDialog", "строка %1: %2")
        .arg(problem.line)
        .arg(message);
}

// With 1200 problems the list gets 1000 lines and a last one saying that 200 more remain; with
// exactly 1000 there is no such last line.
void ListProblems(QListWidget* list, const std::vector<import::ImportProblem>& problems) {
    list->clear();
    for (std::size_t i = 0; i < problems.size() && i < kShownLines; ++i)
        list->addItem(ProblemText(problems[i]));
    if (problems.size() > kShownLines)
        list->addItem(QCoreApplication::translate("ImportDialog", "…и ещё %1")
                          .arg(static_cast<qulonglong>(problems.size() - kShownLines)));
}

// The final Review already reads the journal, through the reader if there is one, so reader_ has
// to be set in the initialiser list. The column boxes stay hidden unless the constructor taking
// bytes shows them.
ImportDialog::ImportDialog(kiosk::data::SalesJournal& journal, import::ParsedImport parsed,
                           const QString& fileName, QWidget* parent, Reader reader)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ImportDialog>()),
      journal_(journal),
      parsed_(std::move(parsed)),
      fileName_(fileName),
      reader_(std::move(reader)) {
    ui_->setupUi(this);
    ui_->rowsTable->verticalHeader()->hide();
    ui_->columnsBox->hide();

    connect(ui_->replace, &QCheckBox::toggled, this,
            [this](bool) { Guarded(this, [&] { Review(); }); });
    connect(ui_->buttons, &QDialogButtonBox::accepted, this,
            [this] { Guarded(this, [&] { Confirm(); }); });
    connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ui_->buttons->button(QDialogButtonBox::Ok)->setText(tr("Записать"));
    Review();
}

// The delegated constructor sets up the widgets and runs Review on an empty import, which leaves
// OK disabled. Only then are the bytes stored and parsed, and each path out of here ends in
// another Review with the real rows.
ImportDialog::ImportDialog(kiosk::data::SalesJournal& journal, std::string bytes,
                           const QString& fileName, QWidget* parent, Reader reader)
    : ImportDialog(journal, import::ParsedImport{}, fileName, parent, std::move(reader)) {
    bytes_ = std::move(bytes);
    header_ = import::ReadSalesHeader(bytes_);
    std::optional<import::SalesColumns> chosen =
        header_ ? RememberedChoice(*header_) : std::nullopt;
    // Must come before the first ParseSalesCsv, which needs all three. Later column choices reuse
    // these members, so parsing again does not go back to the journal for them.
    Read([this](kiosk::data::SalesJournal& journal) {
        papers_ = journal.Papers();
        calendars_ = journal.ImportCalendars(demand::Today());
        hours_ = journal.KioskHours();
    });
    // A trial parse with no columns chosen, to see whether the file's own headings are enough.
    const import::ParsedImport asHeaded =
        import::ParseSalesCsv(bytes_, papers_, std::nullopt, demand::Today(), calendars_, hours_);
    // Only a needed column that was not found counts here. Other problems, such as a bad date,
    // would not be cured by picking columns and are simply listed.
    const bool headingsMissing = std::any_of(
        asHeaded.problems.begin(), asHeaded.problems.end(),
        [](const import::ImportProblem& problem) {
            using Kind = import::ImportProblemKind;
            return problem.kind == Kind::NoDateColumn || problem.kind == Kind::NoNewspaperColumn ||
                   problem.kind == Kind::NoDeliveredColumn || problem.kind == Kind::NoSoldColumn;
        });
    // The trial parse stands when there is no header line, or when the headings suffice and no
    // choice is remembered. A remembered choice brings up the boxes even if every heading was
    // found. Resetting header_ keeps Confirm from storing a choice the owner never made.
    if (!header_ || (!chosen && !headingsMissing)) {
        header_.reset();
        parsed_ = asHeaded;
        Review();
        return;
    }
    // The owner picks: each list holds the file's own columns.
    const import::SalesColumns start = chosen ? *chosen : header_->recognised;
    const auto boxes = ColumnBoxes();
    for (std::size_t c = 0; c < import::kSalesColumns; ++c) {
        QComboBox* box = boxes[c];
        const QSignalBlocker blocker(box);
        box->addItem(tr("нет"));
        for (std::size_t i = 0; i < header_->fields.size(); ++i)
            box->addItem(tr("%1: %2").arg(i + 1).arg(QString::fromStdString(header_->fields[i])));
        // Entry 0 is "none", so field i of the file sits at entry i + 1: field 2 is entry 3.
        box->setCurrentIndex(start[c] ? static_cast<int>(*start[c]) + 1 : 0);
        // Connected only once the box is filled and set, so the setup does not start a parse for
        // each box; a single parse follows the loop.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this](int) { Guarded(this, [&] { ReadWithChosenColumns(); }); });
    }
    ui_->columnsBox->show();
    ReadWithChosenColumns();
}

// The order is a contract: the boxes are indexed by import::SalesColumn and share their indexes
// with import::SalesColumns, so a box out of place would feed its field to another column.
std::array<QComboBox*, import::kSalesColumns> ImportDialog::ColumnBoxes() const {
    return {ui_->dateColumn, ui_->paperColumn, ui_->deliveredColumn, ui_->soldColumn,
            ui_->returnedColumn, ui_->soldOutAtColumn};
}

// In a dialog that offers the boxes, a changed index emits currentIndexChanged, which parses the
// file again and runs Review; choosing the same field again does nothing.
void ImportDialog::ChooseColumn(import::SalesColumn column, std::optional<std::size_t> field) {
    ColumnBoxes()[column]->setCurrentIndex(field ? static_cast<int>(*field) + 1 : 0);
}

import::SalesColumns ImportDialog::ChosenColumns() const {import::SalesColumns chosen;
const auto boxes = ColumnBoxes();
// The reverse of how the boxes were filled: entry 3 gives field 2, while 0 ("none") and -1
// (nothing selected) leave the column unset.
for (std::size_t c = 0; c < import::kSalesColumns; ++c)
    if (const int index = boxes[c]->currentIndex(); index > 0)
        chosen[c] = static_cast<std::size_t>(index - 1);
return chosen;
}

// Starts from the bytes again, so nothing that Review put into parsed_ for the former columns is
// carried over.
void ImportDialog::ReadWithChosenColumns() {
    parsed_ = import::ParseSalesCsv(bytes_, papers_, ChosenColumns(), demand::Today(), calendars_,
                                    hours_);
    Review();
}

void ImportDialog::ShowRows() {
    // A preview, not the file: a file of millions of rows opens as quickly as a short one.
    QTableWidget* table = ui_->rowsTable;
    // The cap also keeps the cast to int in range: 2500 rows give 1000 table rows, while the
    // summary below still counts all 2500.
    table->setRowCount(static_cast<int>(std::min(parsed_.rows.size(), kShownLines)));
    for (int row = 0; row < table->rowCount(); ++row) {
        const import::ImportRow& r = parsed_.rows[static_cast<std::size_t>(row)];
        const QString cells[] = {QString::number(r.line), QString::fromStdString(r.date),
                                 QString::fromStdString(r.name), QString::number(r.delivered),
                                 QString::number(r.sold)};
        for (int column = 0; column < 5; ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->resizeColumnsToContents();
    QString summary = tr("%1: строк с данными %2.")
                          .arg(QuotedValue(fileName_.toStdString()))
                          .arg(static_cast<qulonglong>(parsed_.rows.size()));
    if (parsed_.rows.size() > kShownLines)
        summary += ' ' + tr("Показаны первые %1.").arg(static_cast<qulonglong>(kShownLines));
    ui_->summary->setText(summary);
}

// Defined here because unique_ptr needs the complete Ui::ImportDialog to delete it, and the header
// only declares that type.
ImportDialog::~ImportDialog() = default;

void ImportDialog::Read(const std::function<void(kiosk::data::SalesJournal&)>& read) {
    if (!reader_) {
        read(journal_);
        return;
    }
    setEnabled(false);
    // Enables the dialog again from a destructor, so it also happens when the reader throws;
    // otherwise the window would stay dead to input.
    const struct Enable {
        QWidget* dialog;
        ~Enable() { dialog->setEnabled(true); }
    } enable{this};
    // The callbacks passed in write to their caller's locals by reference, so the reader must not
    // return before the read has ended.
    reader_(read);
}

void ImportDialog::SetReplace(bool replace) {
    ui_->replace->setChecked(replace);
    // toggled is not emitted when the box already has this state, so the call here makes sure the
    // problems are up to date in that case too.
    Review();
}

void ImportDialog::Review() {
    // Each title's rows beside those the log holds; rows already in the log matter only once
    // the file itself is sound.
    const import::ParsedImport parsed = parsed_;
    // Taken before Read, because the reader may run the callback on another thread and widgets may
    // only be used on the GUI thread. The callback below touches only locals for the same reason.
    const bool replace = ui_->replace->isChecked();
    import::ParsedImport checked;
    std::vector<import::ImportProblem> existing;
    Read([&](kiosk::data::SalesJournal& journal) {
        checked = journal.CheckBesideLog(parsed);
        if (checked.problems.empty())
            existing = journal.CheckExisting(checked, replace);
    });
    // The checked import replaces the parsed one, so ShowRows, Confirm and the next Review all
    // work from it.
    parsed_ = std::move(checked);
    ShowRows();
    // Rows already in the log go into problems_ only, not into parsed_.problems. Ticking the
    // replace box can therefore clear them at the next Review without parsing the file again.
    problems_ = parsed_.problems;
    problems_.insert(problems_.end(), existing.begin(), existing.end());
    ListProblems(ui_->problemsList, problems_);
    ui_->problemsLabel->setVisible(!problems_.empty());
    ui_->problemsList->setVisible(!problems_.empty());
    // A file without problems but also without rows leaves nothing to write, so OK stays disabled
    // for it.
    ui_->buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(problems_.empty() && !parsed_.rows.empty());
}

// Checks again first, since the journal may have changed while the preview was open; a problem
// found now is shown and the dialog stays open. An exception from the write also leaves it open,
// as accept() comes last.
bool ImportDialog::Confirm() {
    Review();
    if (!problems_.empty() || parsed_.rows.empty())
        return false;
    // With a writer set the count of imported rows is not known here, and Imported() stays 0.
    if (writer_)
        writer_(parsed_, ui_->replace->isChecked());
    else
        imported_ = journal_.Import(parsed_, ui_->replace->isChecked());
    // Reached only after the write call has returned, so a choice of columns whose import threw is
    // not remembered.
    if (header_) {
        ChoiceSettings().setValue(
            ChoiceKey(*header_), QString::fromStdString(import::SalesColumnsText(ChosenColumns())));
    }
    accept();
    return true;
}

}  // namespace kiosk::journal
