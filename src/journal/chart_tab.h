#pragma once

// The chart's tab: a newspaper's sold and delivered copies over the days of the log, the
// sell-outs marked and the order for the day after, read as a background job.

#include <QDate>
#include <QWidget>

class QShowEvent;
#include <memory>
#include <vector>

#include "charts/history_chart.h"

namespace Ui {
class ChartTab;
}

namespace kiosk::journal {

class Background;

class ChartTab : public QWidget {
    Q_OBJECT

  public:
    ChartTab(Background& background, QWidget* parent = nullptr);
    ~ChartTab() override;

    // Reads the log and the order for `orderDay` afresh: at once while the tab is shown,
    // otherwise when it is next shown, so that opening the journal reads the log once.
    void Load(const QDate& orderDay);
    const std::vector<charts::HistoryPanel>& Panels() const noexcept { return panels_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Read();
    void ShowPaper(int index);

    std::unique_ptr<Ui::ChartTab> ui_;
    Background& background_;
    std::vector<charts::HistoryPanel> panels_;
    QDate orderDay_;
    bool stale_ = false;  // Load asked for while the tab was hidden
};

}  // namespace kiosk::journal
