#pragma once

// One newspaper's days drawn by the charts' own code, to the widget's size.

#include <QWidget>

#include "charts/history_chart.h"

namespace kiosk::journal {

class ChartView : public QWidget {
    Q_OBJECT

  public:
    explicit ChartView(QWidget* parent = nullptr);
    void SetPanel(charts::HistoryPanel panel);
    const charts::HistoryPanel& Panel() const noexcept { return panel_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    charts::HistoryPanel panel_;
};

}  // namespace kiosk::journal
