#pragma once

// The journal's file dialogs: they open in the folder last used, at first the user's documents
// folder, and remember the folder of the file chosen.

#include <QFileDialog>
#include <QString>

class QWidget;

namespace kiosk::journal {

// The folder the next dialog opens in.
QString LastFolder();

// Empty when the owner cancelled. `name` is the file's proposed name, in the last folder.
QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& name,
                         const QString& filter, QFileDialog::Options options = {});
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& filter);

}  // namespace kiosk::journal
