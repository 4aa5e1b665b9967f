#pragma once

// Helpers for the windows' tests: SQLite databases from the shared test support, and the main
// window's widgets found by their object names (the forms' generated classes are private).

#include <QByteArray>
#include <QLabel>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <string_view>

#include "support/test_database.h"
#include "support/worked_example.h"
#include "ui/dbgrid.h"

namespace kiosk::test {

using kiosk::testing::TestDatabase;

// An SQLite database made from SQL; on failure nullptr, with the reason in error.
inline std::unique_ptr<TestDatabase> MakeSqliteDatabase(std::string_view sql, QString& error) {
    try {
        return TestDatabase::Create(kiosk::testing::Engine::SQLite, sql);
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
        return nullptr;
    }
}

inline QString Folder(const TestDatabase& database) {
    return QString::fromStdString(database.Folder());
}

// The main window's widgets that tests act on.
struct MainWindowWidgets {
    explicit MainWindowWidgets(const QWidget& form)
        : DBGrid1(form.findChild<DBGrid*>(QStringLiteral("DBGrid1"))),
          DBGrid2(form.findChild<DBGrid*>(QStringLiteral("DBGrid2"))),
          SpeedButton1(form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))),
          StaticText1(form.findChild<QLabel*>(QStringLiteral("StaticText1"))),
          StaticText2(form.findChild<QLabel*>(QStringLiteral("StaticText2"))) {}

    DBGrid* DBGrid1;
    DBGrid* DBGrid2;
    QToolButton* SpeedButton1;
    QLabel* StaticText1;
    QLabel* StaticText2;
};

}  // namespace kiosk::test
