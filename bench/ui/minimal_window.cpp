// The baseline: a Qt program that only shows an empty window, reporting its first paint.

#include <QApplication>
#include <QWidget>
#include <cstdio>

namespace {

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        if (!reported_) {
            reported_ = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }

  private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qt(qtArgc, argv);
    Window window;
    window.resize(579, 326);
    window.show();
    return QApplication::exec();
}
