/*
 * Opens the file choosers in the folder used last. Both start from LastFolder and pass their
 * result through Remember, so a folder chosen for saving is also where the next opening begins,
 * even after a restart, since it is kept in QSettings.
 */
#include "journal/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace kiosk::journal {

namespace {

const QString kLastFolderKey = QStringLiteral("files/lastFolder");

QString Remember(const QString& path) {
    // A cancelled dialog gives an empty path; the stored folder is then left alone, and the caller
    // still receives the empty path.
    if (!path.isEmpty())
        QSettings(QStringLiteral("kiosk"), QStringLiteral("kiosk-journal"))
            .setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    return path;
}

}  // namespace

QString LastFolder() {
    const QString last = QSettings(QStringLiteral("kiosk"), QStringLiteral("kiosk-journal"))
                             .value(kLastFolderKey)
                             .toString();
    // The remembered folder may have been deleted or be on a drive no longer attached, so it is
    // checked at each use; the documents folder is next and the home folder last.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& name,
                         const QString& filter, QFileDialog::Options options) {
    return Remember(QFileDialog::getSaveFileName(parent, title, QDir(LastFolder()).filePath(name),
                                                 filter, nullptr, options));
}

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& filter) {
    return Remember(QFileDialog::getOpenFileName(parent, title, LastFolder(), filter));
}

}  // namespace kiosk::journal
