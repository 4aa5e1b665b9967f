#pragma once

// What the start-up probes tell startup_bench: one line, "shown", at the first paint of their
// window, then an end of the run that the event loop makes.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <utility>

namespace kiosk::bench {

// An event filter that reports window()'s first paint and then calls end once, from the event
// loop. window() is asked at each event: the program may make its window after the filter.
class FirstPaintReporter : public QObject {
  public:
    FirstPaintReporter(std::function<QWidget*()> window, std::function<void()> end)
        : window_(std::move(window)), end_(std::move(end)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Paint && watched == window_()) {
            reported_ = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, this, end_);
        }
        return false;
    }

  private:
    std::function<QWidget*()> window_;
    std::function<void()> end_;
    bool reported_ = false;
};

}  // namespace kiosk::bench
