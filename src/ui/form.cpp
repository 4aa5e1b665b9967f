/*
 * Turns a form's settings into Qt window flags and a position, and its show and close events into
 * the Shown and Closing signals. Closing the main form also ends the application's event loop.
 */
#include "ui/form.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>

#include "ui/application.h"

namespace kiosk {

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setBorderIcons(borderIcons_);
}

void TForm::setBorderIcons(BorderIcons icons) {
    borderIcons_ = icons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The minimize and maximize buttons depend on the system menu: biMinimize alone gives a title
    // bar without buttons.
    if (icons.testFlag(biSystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons.testFlag(biMinimize)) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (icons.testFlag(biMaximize)) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    // setWindowFlags hides a visible window, so visibility is read first and restored after.
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible) {
        show();
    }
}

void TForm::ShareOwnPalette() {
    if (!testAttribute(Qt::WA_SetPalette)) {
        return;
    }
    // Before the widgets are first polished, so that their style sheets build on this palette
    // and Qt keeps it as theirs; roles a widget has set itself stay.
    const QPalette own = palette();
    for (QWidget* widget : findChildren<QWidget*>()) {
        QPalette shared = widget->palette().resolve(own);
        // Marks the roles taken from the form as explicitly set too; the widget's own roles
        // already won in resolve.
        shared.setResolveMask(shared.resolveMask() | own.resolveMask());
        widget->setPalette(shared);
    }
}

void TForm::showEvent(QShowEvent* event) {
    // Spontaneous events come from the window system, such as a restore after minimizing; they
    // neither move the form nor emit Shown.
    if (!event->spontaneous()) {
        if (position_ == poScreenCenter) {
            if (const QScreen* screen = this->screen()) {
                QRect frame = frameGeometry();
                frame.moveCenter(screen->availableGeometry().center());
                move(frame.topLeft());
            }
        }
        emit Shown();
    }
    QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    emit Closing();
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
    }
    event->accept();
}

}  // namespace kiosk
