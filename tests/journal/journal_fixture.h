/*
 * Builds a throwaway SQLite file from an SQL script inside a temporary folder and hands out the
 * ways to reach it: a connection string, a Put.txt for the real programs, or an opened
 * MainWindowData. A test joins the script constants, adds rows of its own and passes the result to
 * the constructor.
 */
#pragma once

// A scratch SQLite database for the journal's tests: tab2 with three newspapers and, unless
// left out, an empty log.

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "data/main_window_data.h"
#include "support/schema_sql.h"
#include "support/test_database.h"

namespace kiosk::journal_test {

inline const std::string kPapers =
    testing::CreateTable(schema::kPapers) +
    "insert into tab2 values (1, 'Утро', 6.0, 3.0, 1.0), (2, 'Вечер', 12.0, 8.5, 3.0),"
    " (3, 'Неделя', 20.0, 14.0, 5.0);";
inline const std::string kEmptyLog = testing::CreateTable(schema::kSalesLog);

class ScratchDatabase {
  public:
    explicit ScratchDatabase(const std::string& sql) {
        path_ = dir_.filePath(QStringLiteral("journal.db")).toStdString();
        connectionString_ = testing::MakeSqliteFile(path_, sql);
    }
    const std::string& ConnectionString() const { return connectionString_; }
    QString Folder() const { return dir_.path(); }
    // Rewrites the same Put.txt on each call. A folder without one is therefore what a test sees
    // until it first calls this.
    QString PutFile() const {
        const QString put = dir_.filePath(QStringLiteral("Put.txt"));
        QFile file(put);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromStdString(connectionString_) + "\r\n");
        return put;
    }
    // A connection of its own, as another client's.
    std::unique_ptr<MainWindowData> Connect() const {
        auto data = std::make_unique<MainWindowData>();
        data->ADOConnection1.SetConnectionString(connectionString_);
        data->ADOConnection1.SetConnected(true);
        return data;
    }

  private:
    // Declared first, so the folder exists before the database is made and is removed with it.
    QTemporaryDir dir_;
    std::string path_;
    std::string connectionString_;
};

}  // namespace kiosk::journal_test
