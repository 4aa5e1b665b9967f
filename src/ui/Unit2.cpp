#include "ui/Unit2.h"

#include <iostream>

#include "data/connect_database.h"
#include "text/visible_text.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/messages.h"
#include "ui_Unit2.h"

namespace kiosk {

TForm2* Form2 = nullptr;

namespace {

// How many ticks wait for the window's first paint before the handler runs regardless.
constexpr int kMaxTicksHeld = 50;

}  // namespace

TForm2::TForm2(QWidget* parent) : TForm(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    ShareOwnPalette();
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, &TForm2::DeliverTick);
    Timer1.start();
}

TForm2::~TForm2() {
    if (Form2 == this) {
        Form2 = nullptr;
    }
}

void TForm2::paintEvent(QPaintEvent* event) {
    painted_ = true;
    TForm::paintEvent(event);
}

// The wait text must be on screen before the connection holds the loop, but Qt may deliver a
// tick that fell due during the show before the window's first paint. Such a tick is held back
// until the window has painted (for a window that is never exposed, a few ticks at most).
void TForm2::DeliverTick() {
    if (!painted_ && ++ticksHeld_ <= kMaxTicksHeld) {
        return;
    }
    RunHandler([this] { Timer1Timer(); });
}

void TForm2::Timer1Timer() {
    Timer1.stop();
    Application->CreateForm(Form1);
    // The message box stays as it always was; whoever started the program from a terminal or
    // a service log also learns why. The window stays responsive while connecting waits, and
    // closing it ends the run without the message.
    const bool connected = ConnectDatabase(
        Form1->Data(), [](const std::string& text) { ShowMessage(QString::fromStdString(text)); },
        [](const std::string& cause) { std::cerr << text::VisibleText(cause) << std::endl; },
        RunResponsively);
    if (!connected) {
        close();
        return;
    }
    Form1->show();
    setVisible(false);
}

}  // namespace kiosk
