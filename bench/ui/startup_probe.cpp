// The whole program as main.cpp runs it, watched from outside the product's code: the first
// paint of the main window is reported on stdout ("shown"), then the window is closed as a user
// would, so the run ends through the normal path.

#include <QApplication>

#include "first_paint.h"
#include "ui/Unit1.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qt(qtArgc, argv);
    kiosk::bench::FirstPaintReporter reporter([] { return kiosk::Form1; },
                                              [] { kiosk::Form1->close(); });
    qt.installEventFilter(&reporter);
    return kiosk::ProgramEntry();
}
