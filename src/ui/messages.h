#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace kiosk {

// One modal message box: ShowMessage's (no icon) or the default error display's (error icon).
// Both have a single OK button.
struct MessageBoxRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
};

// Every message box of the program goes through this hook; tests replace it so nothing blocks.
// The hook returns once the message has been dismissed.
using MessageBoxHook = std::function<void(const MessageBoxRequest&)>;

// Installs a hook (an empty one restores the default) and returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// The default hook's box, built but not shown.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request);

// The application's title: the executable's file name without its directory, cut at its first
// full stop, every character after the first in lower case. No title of our own is ever set.
QString ApplicationTitle(const QString& executablePath);
QString ApplicationTitle();  // of the running executable

// The error display's text: a full stop is added when the text is not empty and its last
// character's code is above that of the full stop.
QString ErrorDisplayText(const QString& message);

// A modal box with the text, no icon, one OK button, centred on the screen.
void ShowMessage(const QString& text);

// The default error display: error icon, one OK button, the text by ErrorDisplayText.
// Never throws.
void ShowException(const std::exception& error) noexcept;
void ShowException(const QString& message) noexcept;

}  // namespace kiosk
