#pragma once

// What "Экспорт…" writes: the log for a range of days, or the order shown.

#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui {
class ExportDialog;
}

namespace kiosk::journal {

class ExportDialog : public QDialog {
    Q_OBJECT

  public:
    // The range proposed: the month up to `day`.
    ExportDialog(const QDate& day, QWidget* parent = nullptr);
    ~ExportDialog() override;

    bool LogChosen() const;
    QDate From() const;
    QDate To() const;

  private:
    std::unique_ptr<Ui::ExportDialog> ui_;
};

}  // namespace kiosk::journal
