#include "ui/Unit2.h"

#include "data/connect_database.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/messages.h"
#include "ui_Unit2.h"

namespace kiosk {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : TForm(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(10);
    ConnectHandler(&Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer1.start();
}

TForm2::~TForm2() {
    if (Form2 == this) {
        Form2 = nullptr;
    }
}

void TForm2::Timer1Timer() {
    Timer1.stop();
    Application->CreateForm(Form1);
    const bool connected = ConnectDatabase(
        Form1->Data(), [](const std::string& text) { ShowMessage(QString::fromStdString(text)); });
    if (!connected) {
        close();
        return;
    }
    Form1->show();
    setVisible(false);
}

}  // namespace kiosk
