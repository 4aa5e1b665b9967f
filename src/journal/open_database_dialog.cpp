/*
 * Lets the user name a database either as a file or as a whole connection line. The marked choice
 * alone decides which field Line() reads, so text left in the other one is ignored. Typing,
 * browsing and the two setters therefore each mark the choice whose field they fill.
 */
#include "journal/open_database_dialog.h"

#include <QPushButton>

#include "journal/file_dialogs.h"
#include "journal/new_database.h"
#include "ui_open_database_dialog.h"

namespace kiosk::journal {

OpenDatabaseDialog::OpenDatabaseDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OpenDatabaseDialog>()) {
    ui_->setupUi(this);
    connect(ui_->browse, &QPushButton::clicked, this, &OpenDatabaseDialog::Browse);
    connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited comes from the user's typing but not from setText, so SetFile and SetLine mark
    // the choice themselves.
    connect(ui_->sqliteFile, &QLineEdit::textEdited, this,
            [this] { ui_->sqliteChoice->setChecked(true); });
    connect(ui_->connectionLine, &QLineEdit::textEdited, this,
            [this] { ui_->lineChoice->setChecked(true); });
}

OpenDatabaseDialog::~OpenDatabaseDialog() = default;

void OpenDatabaseDialog::Browse() {
    const QString path = ChooseFileToOpen(this, tr("Файл базы SQLite"),
                                          tr("Базы SQLite (*.db *.sqlite);;Все файлы (*)"));
    if (!path.isEmpty())
        SetFile(path);
}

void OpenDatabaseDialog::SetFile(const QString& path) {
    ui_->sqliteFile->setText(path);
    ui_->sqliteChoice->setChecked(true);
}

void OpenDatabaseDialog::SetLine(const QString& line) {
    ui_->connectionLine->setText(line);
    ui_->lineChoice->setChecked(true);
}

std::string OpenDatabaseDialog::Line() const {
    if (ui_->sqliteChoice->isChecked()) {
        // A path of blanks counts as nothing given; passed on, it would be made absolute and yield
        // a line that is not empty.
        const QString file = ui_->sqliteFile->text().trimmed();
        return file.isEmpty() ? std::string() : SqliteConnectionLine(file.toStdString());
    }
    return ui_->connectionLine->text().trimmed().toStdString();
}

}  // namespace kiosk::journal
