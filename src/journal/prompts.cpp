/*
 * Ask is the one place that chooses between an installed hook and a modal QMessageBox; Inform and
 * ShowError go through it, and Guarded turns what a handler throws into a ShowError. The hook is
 * one object for the whole process and has no lock around it.
 */
#include "journal/prompts.h"

#include <QCoreApplication>
#include <exception>

#include "journal/error_text.h"

namespace kiosk::journal {

namespace {

// Built on the first call, so a hook can be installed even while another file's statics are being
// initialised.
PromptHook& Hook() {
    static PromptHook hook;
    return hook;
}

}  // namespace

PromptHook SetPromptHook(PromptHook hook) {
    PromptHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

QMessageBox::StandardButton Ask(QWidget* parent, const Prompt& prompt) {
    if (Hook())
        return Hook()(parent, prompt);
    QMessageBox box(prompt.icon, QCoreApplication::translate("JournalWindow", "Журнал продаж"),
                    prompt.text, prompt.buttons, parent);
    // Left at NoButton, the choice of default button stays with Qt.
    if (prompt.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(prompt.defaultButton);
    if (!prompt.details.isEmpty())
        box.setDetailedText(prompt.details);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Inform(QWidget* parent, const QString& text) {
    Ask(parent, {QMessageBox::Information, text});
}

void ShowError(QWidget* parent, const QString& text) noexcept {
    try {
        Ask(parent, {QMessageBox::Critical, text});
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

void Guarded(QWidget* parent, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(parent, ErrorText(error));
    } catch (...) {
        ShowError(parent, QCoreApplication::translate("JournalWindow", "Неизвестная ошибка"));
    }
}

}  // namespace kiosk::journal
