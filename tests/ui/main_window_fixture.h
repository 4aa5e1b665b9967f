#pragma once

#include <QDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "data/connect_database.h"
#include "message_recorder.h"
#include "test_support.h"
#include "ui/Unit1.h"
#include "ui/dbgrid.h"

namespace kiosk::test {

// A main window over its own SQLite database, connected the way the start-up connects it and
// shown, with message boxes recorded instead of shown.
class MainWindowFixture {
  public:
    // Returns an empty string on success, else what went wrong.
    QString Open(std::string_view sql) {
        QString error;
        database_ = MakeSqliteDatabase(sql, error);
        if (database_ == nullptr) {
            return error;
        }
        if (!database_->WritePutTxt(database_->ConnectionString())) {
            return QStringLiteral("cannot write Put.txt");
        }
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(Folder(*database_));
        form_ = std::make_unique<TForm1>();
        widgets_.emplace(*form_);
        const bool connected = ConnectDatabase(form_->Data(), [this](const std::string& text) {
            recorder.messages.append({QMessageBox::NoIcon, {}, QString::fromStdString(text)});
        });
        if (!connected) {
            return QStringLiteral("the test database did not connect");
        }
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get())) {
            return QStringLiteral("the main window was not exposed");
        }
        QCoreApplication::processEvents();
        return {};
    }

    ~MainWindowFixture() {
        form_.reset();
        if (!previousDir_.isEmpty()) {
            QDir::setCurrent(previousDir_);
        }
    }

    TForm1& Form() { return *form_; }
    MainWindowWidgets& Ui() { return *widgets_; }
    MainWindowData& Data() { return form_->Data(); }

    // A mouse click on a row of a grid, as the user makes a row current.
    void ClickRow(DBGrid* grid, int row) {
        grid->scrollTo(grid->model()->index(row, 1));
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }

    void Press() {
        QTest::mouseClick(Ui().SpeedButton1, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    MessageRecorder recorder;

  private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<TForm1> form_;
    std::optional<MainWindowWidgets> widgets_;
    QString previousDir_;
};

}  // namespace kiosk::test
