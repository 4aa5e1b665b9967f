// The window's database menu: a new database, another one opened, a backup of the one open.

#include <QFileInfo>
#include <memory>

#include "data/backup.h"
#include "journal/background.h"
#include "journal/file_dialogs.h"
#include "journal/journal_window.h"
#include "journal/new_database.h"
#include "journal/open_database_dialog.h"
#include "journal/papers_tab.h"
#include "journal/prompts.h"
#include "odbc/connection.h"
#include "ui_journal_window.h"

namespace kiosk::journal {

// The file dialog opens inside the callback given to MayLeave, so nothing is chosen or created
// before that callback runs. An empty path creates nothing.
void JournalWindow::ChooseNewDatabase() {
    MayLeave([this] {
        // An existing file is refused below rather than asked about: it is never replaced.
        const QString path = ChooseFileToSave(this, tr("Новая база"), QStringLiteral("kiosk.db"),
                                              tr("Базы SQLite (*.db);;Все файлы (*)"),
                                              QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            CreateDatabase(path);
    });
}

// Creates the file first and switches the journal over afterwards. An existing file returns false
// before the menu's file or the connection has been touched; any other exception leaves the
// function at that same point, with the journal still on its old database.
bool JournalWindow::CreateDatabase(const QString& path) {
    std::string line;
    try {
        line = CreateNewDatabase(path.toStdString());
    } catch (const FileExists&) {
        ShowError(this, tr("Файл %1 уже есть, и он не заменяется. Выберите другое имя.").arg(path));
        return false;
    }
    const QString put = MenuPutFile();
    // Without a menu file there is nothing to replace, so it is written without asking. With one,
    // the owner decides, and any answer but Yes keeps it as it is.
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
    connection_.SetConnected(false);
    // The order matters: the old connection is closed before its string changes, and Start comes
    // last, when the new string is in place. This happens whatever the answer about the menu's
    // file was.
    connection_.SetConnectionString(line);
    Start();
    ui_->tabs->setCurrentWidget(papers_);  // the newspapers come first
    Inform(this, replace ? tr("Создана база %1. Журнал и программы, запущенные из меню, "
                              "работают с ней. Начните с газет и цен.")
                               .arg(path)
                         : tr("Создана база %1. Журнал работает с ней; чтобы программы из "
                              "меню открывали её, сделайте первой строкой %2:\n%3")
                               .arg(path, put, QString::fromStdString(line)));
    return true;
}

// An accepted dialog with an empty connection line is treated like a cancelled one.
void JournalWindow::ChooseDatabase() {
    MayLeave([this] {
        OpenDatabaseDialog dialog(this);
        if (dialog.exec() == QDialog::Accepted && !dialog.Line().empty())
            OpenDatabase(dialog.Line());
    });
}

// Tries the line on a separate connection in the background, so the journal keeps its present
// database until the new one has proved reachable. The returned step then does the switch; the
// error handler leaves connection_ and the menu's file as they were.
void JournalWindow::OpenDatabase(const std::string& line) {
    // Run gets only the raw pointer, so the copy of this shared pointer captured by the work
    // function is what keeps the candidate alive after this method returns.
    auto candidate = std::make_shared<Connection>("ADOConnection1");
    candidate->SetConnectionString(line);
    background_->Run(
        tr("Подключаюсь к базе…"), true,
        [this, candidate, line](Connection&, const CancelFlag&) -> Background::Then {
            // Connected already: the database is there.
            return [this, line] {
                const QString put = MenuPutFile();
                // As with a new database, the question comes up only if the menu's file exists. It
                // is asked after the connection succeeded, so a line that does not connect is
                // never written there.
                const bool replace =
                    !QFileInfo(put).exists() ||
                    Ask(this, {QMessageBox::Question,
                               tr("kiosk и kiosk-report, запущенные из меню, открывают базу, "
                                  "указанную в %1. Открывать им эту базу вместо неё?")
                                   .arg(put),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) ==
                        QMessageBox::Yes;
                if (replace)
                    WritePutFile(put, line);
                // The candidate only served as a trial: the window's own connection is closed and
                // given the same line, and Start goes on from there.
                connection_.SetConnected(false);
                connection_.SetConnectionString(line);
                Start();
            };
        },
        [this](std::exception_ptr error) {
            // Rethrowing is the way to get at the type and text inside an exception_ptr. The
            // driver's own words go in as the message's last part, below the general heading.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                Ask(this, {QMessageBox::Critical, tr("База не найдена!"), QMessageBox::Ok,
                           QMessageBox::NoButton, QString::fromUtf8(failure.what())});
            }
        },
        candidate.get());
}

// Suggests a name with today's date, such as kiosk-2024-05-31.db, so that backups of different
// days get different names and sort by age. Unlike for a new database, the option that skips the
// overwrite question is not passed.
void JournalWindow::ChooseBackup() {
    const QString name =
        QStringLiteral("kiosk-%1.db").arg(QDate::currentDate().toString(Qt::ISODate));
    const QString path = ChooseFileToSave(this, tr("Резервная копия базы"), name,
                                          tr("Базы SQLite (*.db);;Все файлы (*)"));
    if (!path.isEmpty())
        BackUp(path);
}

// Copies through the connection that Run hands to the work function, not through connection_. The
// status bar is touched only in the returned step, after the copy is complete.
void JournalWindow::BackUp(const QString& path) {
    background_->Run(
        tr("Делаю резервную копию…"), false,
        [this, path](Connection& connection, const CancelFlag&) -> Background::Then {
            BackUpDatabase(connection, path.toStdString());
            return [this, path] { statusBar()->showMessage(tr("Резервная копия: %1").arg(path)); };
        },
        [this](std::exception_ptr error) {
            // Only a database that cannot be copied this way is answered here, with a pointer to
            // its server's tool. Any other exception passes out of this handler.
            try {
                std::rethrow_exception(error);
            } catch (const BackupNotSupported&) {
                Inform(this, tr("Копию этой базы делает её сервер: используйте его средство "
                                "выгрузки (pg_dump для PostgreSQL, mariadb-dump для MariaDB)."));
            }
        });
}

}  // namespace kiosk::journal
