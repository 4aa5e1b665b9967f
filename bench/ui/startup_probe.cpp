// The whole program as main.cpp runs it, watched from outside the product's code: the first
// paint of the main window is reported on stdout ("shown"), then the window is closed as a user
// would, so the run ends through the normal path.

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "ui/Unit1.h"
#include "ui/application.h"

namespace {

class PaintWatcher : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Paint && watched == kiosk::Form1) {
            reported_ = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, kiosk::Form1, [] { kiosk::Form1->close(); });
        }
        return false;
    }

  private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qt(qtArgc, argv);
    PaintWatcher watcher;
    qt.installEventFilter(&watcher);
    return kiosk::ProgramEntry();
}
