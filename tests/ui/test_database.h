#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kiosk::test {

// A scratch folder holding an SQLite database made from SQL and, on request, a Put.txt.
// Failing to make the database fails the test: nothing is skipped.
class TestDatabase {
  public:
    explicit TestDatabase(const QByteArray& sql);

    bool Ok() const noexcept { return ok_; }
    const QString& Error() const noexcept { return error_; }
    QString Folder() const { return dir_.path(); }
    QString DatabasePath() const { return dir_.filePath(QStringLiteral("test.db")); }
    // An ODBC connection string for the database; NoCreat keeps a wrong path from making one.
    QByteArray ConnectionString() const;
    // Writes Put.txt with the given first line.
    bool WritePutTxt(const QByteArray& firstLine) const;

  private:
    QTemporaryDir dir_;
    bool ok_ = false;
    QString error_;
};

// Tab1 and tab2 of the worked example: volumes 1, 2, 3; two newspapers with prices 4.0, 2.5,
// 0.5. Id 1 gives 20 at row 2, Id 2 gives 31 at row 3.
extern const QByteArray kWorkedExampleSql;

}  // namespace kiosk::test
