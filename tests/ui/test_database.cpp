/*
 * Makes a scratch SQLite database by feeding SQL to the sqlite3 command-line program. The
 * constructor does all the work: each step that fails leaves its reason in error_ and returns
 * early, so a caller checks Ok() before using ConnectionString().
 */
#include "test_database.h"

#include <QFile>
#include <QProcess>

namespace kiosk::test {

const QByteArray kWorkedExampleSql = R"sql(
CREATE TABLE Tab1 (ID INTEGER, Obiom INTEGER, Chisl_pravda INTEGER, Chisl_spid INTEGER);
CREATE TABLE tab2 (Id INTEGER, Gaz VARCHAR(50), Chena_prod DECIMAL(18,1),
                   Chena_zak DECIMAL(18,1), Chena_vozv DECIMAL(18,1));
INSERT INTO Tab1 VALUES (1, 1, 2, 1), (2, 2, 3, 1), (3, 3, 1, 4);
INSERT INTO tab2 VALUES (1, 'Правда', 4.0, 2.5, 0.5), (2, 'SPID-инфо', 4.0, 2.5, 0.5);
)sql";

TestDatabase::TestDatabase(const QByteArray& sql) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder: ") + dir_.errorString();
        return;
    }
    QProcess sqlite;
    // With -bail the program stops at the first failing statement and exits with a non-zero code,
    // which the check below relies on.
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), DatabasePath()});
    if (!sqlite.waitForStarted()) {
        error_ = QStringLiteral("sqlite3 did not start: ") + sqlite.errorString();
        return;
    }
    sqlite.write(sql);
    // Ends the program's input; without it sqlite3 would wait for more SQL until the timeout.
    sqlite.closeWriteChannel();
    if (!sqlite.waitForFinished(120000) || sqlite.exitStatus() != QProcess::NormalExit ||
        sqlite.exitCode() != 0) {
        error_ =
            QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(sqlite.readAllStandardError());
        return;
    }
    ok_ = true;
}

QByteArray TestDatabase::ConnectionString() const {
    return "Driver=SQLite3;Database=" + DatabasePath().toUtf8() + ";NoCreat=1";
}

bool TestDatabase::WritePutTxt(const QByteArray& firstLine) const {
    QFile file(dir_.filePath(QStringLiteral("Put.txt")));
    // The 2 counts CR LF: a line of 10 bytes must write 12.
    return file.open(QIODevice::WriteOnly) &&
           file.write(firstLine + "\r\n") == firstLine.size() + 2;
}

}  // namespace kiosk::test
