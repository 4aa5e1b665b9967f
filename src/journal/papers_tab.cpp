/*
 * Joins the table of newspapers and the kiosk's own fields to the database, each read and write
 * being a background job that returns a closure for the widgets. Load fills the model and kiosk_,
 * the stored details against which a later edit is noticed. Save commits the open cell, checks the
 * table and the hours, gathers what changed and hands it to Write. Write reloads on success; for a
 * refused newspaper it asks and writes again, or marks the row. The caller's `then` is passed down
 * this chain and runs once the write has succeeded, or directly from MayLeave when there is
 * nothing to save or the owner declines.
 */
#include "journal/papers_tab.h"

#include <QHeaderView>
#include <QPalette>
#include <optional>

#include "data/sales_journal.h"
#include "journal/background.h"
#include "journal/cell_marks.h"
#include "journal/error_text.h"
#include "journal/papers_model.h"
#include "journal/prompts.h"
#include "journal/value_texts.h"
#include "odbc/connection.h"
#include "ui_papers_tab.h"

namespace kiosk::journal {

namespace {

// Opening hours as the command line takes them: "06:00-20:00".
QString HoursText(demand::Clock opens, demand::Clock closes) {
    return QString::fromStdString(demand::ClockText(opens) + '-' + demand::ClockText(closes));
}

}  // namespace

PapersTab::PapersTab(Background& background, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::PapersTab>()),
      background_(background),
      model_(new PapersModel(this)) {
    ui_->setupUi(this);
    ui_->papersTable->setModel(model_);
    QHeaderView* header = ui_->papersTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Comes after setModel, as a section can be given its own mode once the header has it, and
    // after the general mode, which sets every section and would undo the stretch.
    header->setSectionResizeMode(PaperColumnIndex(PaperColumn::Name), QHeaderView::Stretch);

    connect(ui_->addPaper, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { AddRow(); }); });
    connect(ui_->savePapers, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { Save(); }); });
    // Each announced cell change replaces the status line, including a message Load put there.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this] { ui_->papersStatus->setText(model_->FirstProblem()); });

    // Each item carries its shape as a number in the item data. TypedKiosk and ShowKiosk go by
    // that number and not by position, so kDayShapes can be reordered without changing what is
    // saved.
    for (const demand::DayShapeName& shape : demand::kDayShapes)
        ui_->kioskProfile->addItem(DayShapeLabel(shape.shape), static_cast<int>(shape.shape));
    // textEdited comes from the owner's typing and not from setText, so filling the field in
    // ShowKiosk does not overwrite the status; ShowKiosk calls CheckHours itself for the mark.
    connect(ui_->kioskHours, &QLineEdit::textEdited, this,
            [this] { ui_->papersStatus->setText(CheckHours()); });
}

// Defined here, where ui_papers_tab.h makes Ui::PapersTab complete: the header only declares it,
// and unique_ptr cannot delete an incomplete type.
PapersTab::~PapersTab() = default;

void PapersTab::Load(const QString& status) {
    struct Read {
        std::vector<values::JournalPaper> papers;
        std::map<std::int64_t, demand::TitleCalendar> calendars;
        KioskFields kiosk;
        int pricePlaces;
        QString hoursProblem;
    };
    // The job touches the database and no widget; what it read is moved into the closure it
    // returns, which does the showing.
    background_.Run(
        tr("Читаю газеты и цены…"), true,
        [this, status](Connection& connection, const CancelFlag&) -> Background::Then {
            kiosk::data::SalesJournal journal(connection);
            Read read{journal.Papers(), journal.Calendars().titles,
                      {QString::fromStdString(journal.KioskName()),
                       QString::fromStdString(journal.KioskCode())},
                      journal.PricePlaces()};
            // Hours stored that are no day are shown as none, for the owner to type anew.
            try {
                // The hours are read last and apart from the rest, so that bad ones cost only
                // themselves: the text stays empty and the shape Early while the papers, name and
                // code are still shown. Another kind of error is not caught here and ends the job.
                const demand::DayProfile hours = journal.KioskHours();
                read.kiosk.hours = HoursText(hours.Opens(), hours.Closes());
                read.kiosk.shape = hours.Shape();
            } catch (const kiosk::data::InvalidStoredHours& stored) {
                read.hoursProblem = ErrorText(stored);
            }
            return [this, read = std::move(read), status] {
                model_->SetPapers(read.papers, read.calendars, read.pricePlaces);
                // The new baseline for IsEdited and Save, set from the same values that the fields
                // are about to show.
                kiosk_ = read.kiosk;
                ShowKiosk(kiosk_);
                // A problem with the stored hours takes the place of the caller's status, even of
                // the message that a save succeeded.
                ui_->papersStatus->setText(read.hoursProblem.isEmpty() ? status
                                                                       : read.hoursProblem);
            };
        });
}

// Outer blanks are trimmed, so " 06:00-20:00 " equals a stored "06:00-20:00" and does not count as
// an edit.
PapersTab::KioskFields PapersTab::TypedKiosk() const {
    return {ui_->kioskName->text().trimmed(), ui_->kioskCode->text().trimmed(),
            ui_->kioskHours->text().trimmed(),
            static_cast<demand::DayShape>(ui_->kioskProfile->currentData().toInt())};
}

void PapersTab::ShowKiosk(const KioskFields& kiosk) {
    ui_->kioskName->setText(kiosk.name);
    ui_->kioskCode->setText(kiosk.code);
    ui_->kioskHours->setText(kiosk.hours);
    ui_->kioskProfile->setCurrentIndex(ui_->kioskProfile->findData(static_cast<int>(kiosk.shape)));
    CheckHours();
}

QString PapersTab::CheckHours() {
    const bool valid = demand::ParseOpeningHours(TypedKiosk().hours.toStdString()).has_value();
    // Starts from the name field's palette, which is never marked. Starting from the hours field's
    // own would keep the problem colour after the hours became valid.
    QPalette palette = ui_->kioskName->palette();
    if (!valid)
        palette.setColor(QPalette::Base, ProblemBackground());
    ui_->kioskHours->setPalette(palette);
    return valid ? QString()
                 : tr("Часы работы: ЧЧ:ММ-ЧЧ:ММ, открытие раньше закрытия, например %1")
                       .arg(HoursText(demand::kDefaultOpens, demand::kDefaultCloses));
}

void PapersTab::AddRow() {
    const int row = model_->AddRow();
    const QModelIndex name = model_->index(row, PaperColumnIndex(PaperColumn::Name));
    ui_->papersTable->setFocus();
    ui_->papersTable->setCurrentIndex(name);
    ui_->papersTable->edit(name);
}

bool PapersTab::IsEdited() const {
    return model_->IsEdited() || !(TypedKiosk() == kiosk_);
}

void PapersTab::MayLeave(std::function<void()> then) {
    // Text in an open cell editor is not in the model yet; without this, IsEdited could miss the
    // last thing typed.
    ui_->papersTable->CommitEdit();
    if (!IsEdited()) {
        then();
        return;
    }
    const auto answer =
        Ask(this, {QMessageBox::Question, tr("Изменения газет и цен не сохранены. Сохранить их?"),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
    // Cancel, or closing the box, matches neither branch: `then` is dropped and the edits stay.
    // After Yes, `then` waits for the write to succeed, and a failed check in Save drops it too.
    if (answer == QMessageBox::No)
        then();
    else if (answer == QMessageBox::Yes)
        Save(std::move(then));
}

// True means that the write was started, not that it is done; its outcome comes later, through
// Write's handlers.
bool PapersTab::Save(std::function<void()> then) {
    ui_->papersTable->CommitEdit();
    if (!model_->CheckAll()) {
        ui_->papersStatus->setText(model_->FirstProblem());
        ShowError(this, tr("Газеты не сохранены: исправьте отмеченные ячейки."));
        return false;
    }
    PapersSave save = model_->Changes();
    // One changed detail sends name and code together. If only the code differs, `hours` stays
    // empty, so hours that were stored badly and left untouched do not block saving a new code.
    if (const KioskFields typed = TypedKiosk(); !(typed == kiosk_)) {
        KioskSave& kiosk =
            save.kiosk.emplace(KioskSave{typed.name.toStdString(), typed.code.toStdString(), {}});
        // The hours the command line takes, by the same rule.
        if (typed.hours != kiosk_.hours || typed.shape != kiosk_.shape) {
            // A new shape alone also needs valid hours, since the profile is built from opening,
            // closing and shape together.
            const std::optional<demand::OpeningHours> hours =
                demand::ParseOpeningHours(typed.hours.toStdString());
            if (!hours) {
                ui_->papersStatus->setText(CheckHours());
                ui_->kioskHours->setFocus();
                ShowError(this, tr("Газеты не сохранены: исправьте часы работы киоска."));
                return false;
            }
            kiosk.hours = demand::DayProfile(hours->opens, hours->closes, typed.shape);
        }
    }
    Write(std::move(save), std::move(then));
    return true;
}

void PapersTab::Write(PapersSave save, std::function<void()> then) {
    // `save` and `then` are copied into both handlers because either may be the one to run. The
    // error handler is mutable so that it can change its copy and move it into another Write.
    background_.Run(
        tr("Сохраняю газеты и цены…"), true,
        [this, save, then](Connection& connection, const CancelFlag& cancel) -> Background::Then {
            kiosk::data::SalesJournal journal(connection);
            // The details go before the newspapers, so they are already written when a newspaper
            // is refused; the retry below relies on this order.
            if (save.kiosk)
                journal.SaveKioskDetails(save.kiosk->name, save.kiosk->code, save.kiosk->hours);
            cancel.ThrowIfRaised();
            journal.SavePapers(save.writes);
            return [this, then] {
                Load(tr("Газеты сохранены."));
                emit Saved();
                if (then)
                    then();
            };
        },
        [this, save, then](std::exception_ptr error) mutable {
            try {
                std::rethrow_exception(error);
            } catch (const kiosk::data::InvalidPaper& refused) {
                // A name that only looks like another's is saved once the owner says it is meant.
                if (refused.Problem().problem == values::ValueProblem::NameLooksLike) {
                    // Index counts within `writes`, not within the table. `rows` runs parallel to
                    // it: with table rows 2 and 5 changed, index 1 is table row 5.
                    kiosk::data::PaperWrite& write = save.writes.at(refused.Index());
                    const QString text =
                        tr("«%1» похоже на «%2»: латинские буквы среди русских? Сохранить как "
                           "отдельную газету?")
                            .arg(QString::fromStdString(write.paper.name),
                                 QString::fromStdString(refused.Similar()));
                    if (Ask(this, {QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No}) == QMessageBox::Yes) {
                        // The consent belongs to this one write and is kept in the next attempt,
                        // so a second look-alike in the same save brings its own question.
                        write.lookAlikeConfirmed = true;
                        save.kiosk.reset();  // saved already
                        Write(std::move(save), std::move(then));
                        return;
                    }
                }
                // Also reached when the owner answers No to the look-alike question, so that the
                // name is marked for correction.
                model_->MarkRefused(save.rows.at(refused.Index()), refused.Problem());
                ui_->papersStatus->setText(
                    ValueProblemText(refused.Problem().problem, model_->PricePlaces()));
                ShowError(this, tr("Газеты не сохранены: исправьте отмеченные ячейки."));
            }
        });
}

}  // namespace kiosk::journal
