#include <QApplication>

#include "ui/application.h"

int main(int argc, char* argv[]) {
    // The program takes no arguments, Qt's own options included.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qt(qtArgc, argv);
    return kiosk::ProgramEntry();
}
