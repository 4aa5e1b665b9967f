#pragma once

#include <QWidget>

namespace kiosk {

// A top-level window with the form settings that Qt widgets lack as properties, so that the
// .ui files can hold them: the title bar's buttons and the position on first show.
// Closing a form runs its Closing signal; closing the application's main form then ends the
// application, closing any other form hides it.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(BorderIcons borderIcons READ borderIcons WRITE setBorderIcons)
    Q_PROPERTY(Position position READ position WRITE setPosition)

  public:
    enum BorderIcon {
        biNone = 0x0,
        biSystemMenu = 0x1,  // the close box comes with the system menu
        biMinimize = 0x2,
        biMaximize = 0x4,
    };
    Q_DECLARE_FLAGS(BorderIcons, BorderIcon)
    Q_FLAG(BorderIcons)

    enum Position { poDesigned, poScreenCenter };
    Q_ENUM(Position)

    explicit TForm(QWidget* parent = nullptr);

    BorderIcons borderIcons() const noexcept { return borderIcons_; }
    void setBorderIcons(BorderIcons icons);
    Position position() const noexcept { return position_; }
    void setPosition(Position position) { position_ = position; }

  signals:
    void Shown();    // each time the form becomes visible
    void Closing();  // the form is being closed

  protected:
    // Gives the palette set on the form to every widget in it, to call once its .ui has made
    // them: Qt hands no palette down to widgets under a style sheet, and each form has one.
    void ShareOwnPalette();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    BorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
    Position position_ = poDesigned;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::BorderIcons)

}  // namespace kiosk
