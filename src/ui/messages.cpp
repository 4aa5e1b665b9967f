/*
 * Sends every message through one replaceable hook, whose default builds a QMessageBox and blocks
 * until it is dismissed. The exception overload of ShowException turns what() into text and hands
 * it to the other overload, which adds the full stop and swallows whatever the hook throws.
 */
#include "ui/messages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kiosk {

namespace {

void ShowDefault(const MessageBoxRequest& request) {
    auto box = MakeMessageBox(request);
    box->exec();
}

MessageBoxHook& Hook() {
    // Built on first use, so it is ready even for a call made during static initialization.
    static MessageBoxHook hook = ShowDefault;
    return hook;
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = std::move(Hook());
    Hook() = hook ? std::move(hook) : MessageBoxHook(ShowDefault);
    return previous;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request) {
    auto box =
        std::make_unique<QMessageBox>(request.icon, request.caption, request.text, QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    // Without a parent Qt already centres a dialog on the primary screen.
    return box;
}

QString ApplicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    // For example, "/opt/KIOSK.v2.bin" is cut to "KIOSK" and becomes "Kiosk"; a name of one
    // character or none stays as it is.
    if (name.size() > 1) {
        name = name.first(1) + name.sliced(1).toLower();
    }
    return name;
}

QString ApplicationTitle() {
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

QString ErrorDisplayText(const QString& message) {
    // "Failed" gains a full stop; "Failed!" does not, as '!' is 0x21 and '.' is 0x2E.
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + u'.';
    }
    return message;
}

void ShowMessage(const QString& text) {
    Hook()({QMessageBox::NoIcon, ApplicationTitle(), text});
}

void ShowException(const QString& message) noexcept {
    try {
        Hook()({QMessageBox::Critical, ApplicationTitle(), ErrorDisplayText(message)});
    } catch (...) {
        // Nothing is left to report a failing error display with.
    }
}

void ShowException(const std::exception& error) noexcept {
    QString message;
    try {
        message = QString::fromUtf8(error.what());
    } catch (...) {
    }
    // If the conversion threw, the box still appears, with an empty text.
    ShowException(message);
}

}  // namespace kiosk
