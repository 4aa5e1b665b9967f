#include "ui/Unit1.h"

#include <QGuiApplication>

#include "data/purchase_inputs.h"
#include "optimisation/optimal_purchase.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui_Unit1.h"

namespace kiosk {

TForm1* Form1 = nullptr;

namespace {

// The hourglass while a handler computes; restored before any error is shown.
class BusyCursor {
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      data_(std::make_unique<MainWindowData>()) {
    ui_->setupUi(this);
    ShareOwnPalette();
    // The data components are not widgets, so the .ui cannot name them as the grids' sources.
    ui_->DBGrid1->SetDataSource(&data_->DataSource1);
    ui_->DBGrid2->SetDataSource(&data_->DataSource2);

    ConnectHandler(this, &TForm::Shown, this, &TForm1::FormShow);
    ConnectHandler(this, &TForm::Closing, this, &TForm1::FormClose);
    ConnectHandler(ui_->SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
}

TForm1::~TForm1() {
    // Qt deletes the grids after this body, when the data sets are already gone.
    ui_->DBGrid1->SetDataSource(nullptr);
    ui_->DBGrid2->SetDataSource(nullptr);
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::FormShow() {
    ui_->DBGrid1->setColumnWidth(0, 43);
    ui_->DBGrid1->setColumnWidth(1, 113);
    ui_->DBGrid1->setColumnWidth(2, 190);
    ui_->DBGrid1->setColumnWidth(3, 207);
    ui_->DBGrid2->setColumnWidth(0, 38);
    ui_->DBGrid2->setColumnWidth(1, 118);
    ui_->DBGrid2->setColumnWidth(2, 89);
    ui_->DBGrid2->setColumnWidth(3, 82);
    ui_->DBGrid2->setColumnWidth(4, 88);
}

void TForm1::FormClose() {
    if (Form2 != nullptr) {
        Form2->close();
    }
}

void TForm1::SpeedButton1Click() {
    const BusyCursor busy;
    MainWindowData& d = *data_;
    const PurchaseInputs inputs = ReadPurchaseInputs(d.R1, d.Zapros, d.R2, d.R2Id);
    const PurchaseChoice choice = OptimalPurchase(inputs.rows, inputs.queryVolumes, inputs.paper);
    ui_->StaticText1->setText(QString::number(choice.BestTotal));
    d.R1.SetRecNo(choice.ChosenRow);
    ui_->StaticText2->setText(QString::number(d.R1Obiom.AsInteger()));
}

}  // namespace kiosk
