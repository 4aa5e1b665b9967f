/*
 * Holds the newspapers as a table of editable texts, keeping for each row the stored texts, the
 * typed ones and a problem text per cell. SetPapers fills stored and typed alike; setData changes
 * only the typed text and checks its row, and CheckAll checks the whole table. Changes compares
 * the two sets of texts and builds the writes, without looking at the problems, so CheckAll has to
 * pass first. If a write is refused, MarkRefused puts the reason on the cell concerned.
 */
#include "journal/papers_model.h"

#include "journal/cell_marks.h"
#include "journal/translate.h"
#include "journal/value_texts.h"
#include "values/journal_values.h"
#include "values/schedule_text.h"

namespace kiosk::journal {

namespace {

QString StoredText(const values::JournalPaper& paper, PaperColumn column,
                   const demand::TitleCalendar* calendar) {
    switch (column) {
        case PaperColumn::Id:
            return QString::number(paper.id);
        case PaperColumn::Name:
            return QString::fromStdString(paper.name);
        case PaperColumn::Sale:
            return QString::fromStdString(paper.sale);
        case PaperColumn::Purchase:
            return QString::fromStdString(paper.purchase);
        case PaperColumn::Return:
            return QString::fromStdString(paper.ret);
        case PaperColumn::Days:
            // A calendar may set the days, the days on sale, both or neither, so each is tested by
            // itself. An empty cell stands for a value that is not set.
            return calendar && calendar->schedule ? QString::fromStdString(values::ScheduleText(
                                                        *calendar->schedule, InterfaceDays()))
                                                  : QString();
        case PaperColumn::OnSaleDays:
            return calendar && calendar->onSaleDays ? QString::number(*calendar->onSaleDays)
                                                    : QString();
    }
    return {};
}

}  // namespace

PapersModel::PapersModel(QObject* parent) : ColumnListModel("PapersModel", parent) {}

void PapersModel::SetPapers(const std::vector<values::JournalPaper>& papers,
                            const std::map<std::int64_t, demand::TitleCalendar>& calendars,
                            int pricePlaces) {
    beginResetModel();
    pricePlaces_ = pricePlaces;
    rows_.clear();
    for (const values::JournalPaper& paper : papers) {
        // A new row carries no problem marks and nothing is checked while loading: a stored value
        // that breaks a rule is marked only after its row is edited or CheckAll runs.
        Row& row = rows_.emplace_back();
        row.stored = paper;
        const auto calendar = calendars.find(paper.id);
        for (int c = 0; c < kPaperColumnCount; ++c) {
            // Texts are filed by position in kPaperColumns and read back elsewhere through
            // PaperColumnIndex, so the two must agree.
            row.storedText[c] =
                StoredText(paper, kPaperColumns[c].column,
                           calendar != calendars.end() ? &calendar->second : nullptr);
            row.text[c] = row.storedText[c];
        }
    }
    endResetModel();
}

int PapersModel::AddRow() {
    const int at = rowCount();
    beginInsertRows({}, at, at);
    // Having no stored paper is what makes a row new: IsEdited is true from here on, and Changes
    // lists the row even if nothing is typed into it.
    rows_.emplace_back();
    endInsertRows();
    return at;
}

bool PapersModel::IsEdited() const {
    // Texts are compared, not values: 10 changed to 12 and back is no edit, while 10 retyped as
    // 10.0 is one.
    for (const Row& row : rows_)
        if (!row.stored || row.text != row.storedText)
            return true;
    return false;
}

void PapersModel::Check(Row& row, int column) {
    const PaperColumnInfo& info = kPaperColumns[column];
    // The problem text is overwritten on success as well as on failure, so a corrected cell loses
    // its old mark, including one left by MarkRefused.
    if (info.field) {
        row.problem[column] = ValueProblemText(
            values::CheckPaperField(*info.field, row.text[column].toStdString(), pricePlaces_),
            pricePlaces_);
    } else if (info.column == PaperColumn::Days) {
        const QString days = row.text[column].trimmed();
        row.problem[column] =
            days.isEmpty() || values::ParseSchedule(days.toStdString())
                ? QString()
                : Tr("PapersModel", "Дни выхода: например, %1; пусто — по журналу")
                      .arg(ScheduleExamplesText());
    } else if (info.column == PaperColumn::OnSaleDays) {
        row.problem[column] =
            ValueProblemText(values::CheckOnSaleDays(row.text[column].toStdString()).problem);
    }
}

bool PapersModel::CheckAll() {
    for (Row& row : rows_)
        for (int c = 0; c < kPaperColumnCount; ++c)
            Check(row, c);
    // In an empty table the last row would be -1 and its index invalid, so nothing is signalled.
    // Otherwise the whole table is, since marks may have appeared or gone anywhere.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kPaperColumnCount - 1));
    return FirstProblem().isEmpty();
}

QString PapersModel::FirstProblem() const {
    for (const Row& row : rows_)
        for (const QString& problem : row.problem)
            if (!problem.isEmpty())
                return problem;
    return {};
}

values::JournalPaper PapersModel::Typed(const Row& row) const {
    values::JournalPaper paper;
    // A new row has no Id yet and carries 0; what tells it apart in the write is the flag Changes
    // takes from row.stored.
    paper.id = row.stored ? row.stored->id : 0;
    paper.name = row.text[PaperColumnIndex(PaperColumn::Name)].toStdString();
    paper.sale = row.text[PaperColumnIndex(PaperColumn::Sale)].toStdString();
    paper.purchase = row.text[PaperColumnIndex(PaperColumn::Purchase)].toStdString();
    paper.ret = row.text[PaperColumnIndex(PaperColumn::Return)].toStdString();
    return paper;
}

PapersSave PapersModel::Changes() const {
    PapersSave save;
    const int days = PaperColumnIndex(PaperColumn::Days);
    const int onSale = PaperColumnIndex(PaperColumn::OnSaleDays);
    for (int i = 0; i < rowCount(); ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        bool changed = !row.stored;
        for (const PaperColumnInfo& info : kPaperColumns) {
            const int c = PaperColumnIndex(info.column);
            // Only columns with a field count here. The days and the days on sale have none and
            // are compared on their own below.
            changed = changed || (info.field && row.text[c] != row.storedText[c]);
        }
        // Days and days on sale are written together when either changed: a new row's only
        // when typed.
        const QString typedDays = row.text[days].trimmed();
        // In a stored row even clearing a cell is a change, because there is a value to remove. In
        // a new row blanks mean nothing was set. If only the days on sale go from 7 to 14, the
        // days are still written with them, as they stand.
        const bool setDays = row.stored
                                 ? row.text[days] != row.storedText[days] ||
                                       row.text[onSale] != row.storedText[onSale]
                                 : !typedDays.isEmpty() || !row.text[onSale].trimmed().isEmpty();
        if (changed || setDays) {
            // The texts are taken as typed: days that do not parse set neither `days` nor
            // `schedule` below, and no error is raised here.
            kiosk::data::PaperWrite& write =
                save.writes.emplace_back(kiosk::data::PaperWrite{Typed(row), !row.stored, setDays});
            // A daily's weekdays are kept as before; any other schedule beside them.
            if (const auto schedule = values::ParseSchedule(typedDays.toStdString())) {
                if (schedule->Daily())
                    write.days = schedule->days;
                else
                    write.schedule = schedule;
            }
            // Emptied, the days are read from the log again; emptied, the days on sale are
            // none: an issue sells until the next one.
            write.setOnSaleDays = setDays;
            write.onSaleDays = values::CheckOnSaleDays(row.text[onSale].toStdString()).value;
            // Added in step with the writes, so rows[n] is the table row writes[n] came from. With
            // rows 0 and 3 edited, a refusal of the second write belongs to row 3.
            save.rows.push_back(i);
        }
    }
    return save;
}

void PapersModel::MarkRefused(int row, const values::PaperProblem& problem) {
    // Expects a row of the table, as listed in PapersSave::rows, not the position of the write. A
    // number outside the table is ignored.
    if (row < 0 || row >= rowCount())
        return;
    for (const PaperColumnInfo& info : kPaperColumns)
        if (info.field == problem.field) {
            const int c = PaperColumnIndex(info.column);
            rows_[static_cast<std::size_t>(row)].problem[c] =
                ValueProblemText(problem.problem, pricePlaces_);
            emit dataChanged(index(row, c), index(row, c));
        }
}

int PapersModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no rows beneath them.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PapersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kPaperColumnCount)
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const QString& problem = row.problem[index.column()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row.text[index.column()];
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            // A problem takes the place of the column's hint, and the tooltip and the accessible
            // description share whichever is given.
            if (!problem.isEmpty())
                return problem;
            if (kPaperColumns[index.column()].column == PaperColumn::Days)
                return Tr("PapersModel", "Например: %1. Пусто: дни выхода видны по журналу.")
                    .arg(ScheduleExamplesText());
            if (kPaperColumns[index.column()].column == PaperColumn::OnSaleDays)
                return Tr("PapersModel",
                          "Сколько дней выпуск в продаже, от 1 до %1. Пусто: до выхода "
                          "следующего.")
                    .arg(values::kMostOnSaleDays);
            return {};
        case Qt::BackgroundRole:
            // An empty QVariant leaves the view its usual background.
            return problem.isEmpty() ? QVariant() : QVariant(ProblemBackground());
        case Qt::TextAlignmentRole:
            // Numbers line up on the right, as the day's counts do.
            if (kPaperColumns[index.column()].field == values::PaperField::Name ||
                kPaperColumns[index.column()].column == PaperColumn::Days)
                return {};
            return QVariant(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

Qt::ItemFlags PapersModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // setData asks these flags too, so the Id is closed to editing by code as well as in the view.
    if (kPaperColumns[index.column()].column != PaperColumn::Id)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PapersModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Row& row = rows_[static_cast<std::size_t>(index.row())];
    // The text is kept even if it fails the check: a bad value is marked, not refused, and the
    // edit still returns true.
    row.text[index.column()] = value.toString();
    // A row's cells are checked together, so that a new row's empty cells are marked too.
    for (int c = 0; c < kPaperColumnCount; ++c)
        Check(row, c);
    // The whole row is signalled because the check may have changed marks in cells other than the
    // edited one. The parameter hides the method of the same name, hence this->.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kPaperColumnCount - 1));
    return true;
}

}  // namespace kiosk::journal
