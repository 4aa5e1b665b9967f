#pragma once

// The order's tab: the sheet for a date, either copy, printed or saved as a PDF. The sheet is
// computed as a background job.

#include <QDate>
#include <QWidget>
#include <memory>

#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"

namespace Ui {
class OrderTab;
}

namespace kiosk::journal {

class Background;

class OrderTab : public QWidget {
    Q_OBJECT

  public:
    OrderTab(Background& background, QWidget* parent = nullptr);
    ~OrderTab() override;

    QDate Date() const;
    void Show(const QDate& date);
    const OrderSheet& Order() const noexcept { return order_; }
    // The owner's copy, with profit and notes, when the tab's choice asks for it.
    SheetCopy Copy() const;
    void Print();
    void ChoosePdf();
    void SavePdf(const QString& path);
    // The name a PDF of the copy shown is proposed under.
    QString PdfName() const;

  private:
    void Render();

    std::unique_ptr<Ui::OrderTab> ui_;
    Background& background_;
    OrderSheet order_;
};

}  // namespace kiosk::journal
