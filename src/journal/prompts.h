#pragma once

// Every message and question of the journal goes through one hook, so that tests answer them
// and nothing blocks; and every handler runs guarded, so no exception crosses the event loop.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace kiosk::journal {

struct Prompt {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString details = {};  // behind the box's "Show details"
};

// Returns the button pressed.
using PromptHook = std::function<QMessageBox::StandardButton(QWidget* parent, const Prompt&)>;

// Installs a hook (an empty one restores the message box) and returns the previous one.
PromptHook SetPromptHook(PromptHook hook);

QMessageBox::StandardButton Ask(QWidget* parent, const Prompt& prompt);
void Inform(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text) noexcept;

// Runs a handler; an exception it throws is shown as an error and stops there.
void Guarded(QWidget* parent, const std::function<void()>& handler) noexcept;

}  // namespace kiosk::journal
