#pragma once

#include <QGuiApplication>
#include <memory>

namespace kiosk::charts_test {

// The font metrics need the GUI; the platform is the offscreen one (set by CTest). Made once
// for the whole program, by whichever test comes first.
inline void NeedGui() {
    static int argc = 1;
    static char name[] = "charts_tests";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> app =
        QGuiApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace kiosk::charts_test
