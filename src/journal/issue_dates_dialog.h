#pragma once

// The preview of a distributor's issue dates read from a file: its rows and every problem with
// its line. It only shows; the rows are written by whoever opened it, once the owner confirms,
// and nothing can be confirmed while there is a problem.

#include <QDialog>
#include <QString>
#include <memory>

#include "import/issue_dates_import.h"

namespace Ui {
class IssueDatesDialog;
}

namespace kiosk::journal {

class IssueDatesDialog : public QDialog {
    Q_OBJECT

  public:
    IssueDatesDialog(const import::ParsedIssueDates& parsed, const QString& fileName,
                     QWidget* parent = nullptr);
    ~IssueDatesDialog() override;

    // Whether the rows may be written: a file with rows and no problem.
    bool Writable() const;

  private:
    std::unique_ptr<Ui::IssueDatesDialog> ui_;
    bool writable_ = false;
};

}  // namespace kiosk::journal
