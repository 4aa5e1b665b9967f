// The baseline: a Qt program that only shows an empty window, reporting its first paint.

#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qt(qtArgc, argv);
    QWidget window;
    kiosk::bench::FirstPaintReporter reporter([&window] { return &window; },
                                              &QCoreApplication::quit);
    window.installEventFilter(&reporter);
    window.resize(579, 326);
    window.show();
    return QApplication::exec();
}
