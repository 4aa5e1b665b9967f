#include "journal/new_database.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "data/sales_journal.h"
#include "files/save_file.h"
#include "journal/value_texts.h"
#include "odbc/connection.h"
#include "odbc/connection_string.h"

namespace kiosk::journal {

namespace {

// Moves `from` to `to` unless `to` exists; false when it does.
bool MoveIntoPlace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        throw std::system_error(errno, std::generic_category(), to);
    // A file system without the exclusive rename: a link fails rather than overwrite too.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST)
            return false;
        throw std::system_error(errno, std::generic_category(), to);
    }
    ::unlink(from.c_str());
    return true;
}

}  // namespace

std::string CreateNewDatabase(const std::string& file) {
    namespace fs = std::filesystem;
    const std::string target = fs::absolute(file).lexically_normal().string();
    std::error_code error;
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found)
        throw FileExists(target);

    std::string temporary = target + ".new-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), target);
    ::close(fd);
    struct Remove {
        const std::string& path;
        ~Remove() { ::unlink(path.c_str()); }  // gone already once moved into place
    } remove{temporary};
    {
        Connection connection("NewDatabase");
        connection.SetConnectionString(SQLiteConnectionString(temporary, true));
        connection.SetConnected(true);
        SalesJournal(connection).CreateMissingTables(true);
    }
    if (!MoveIntoPlace(temporary, target))
        throw FileExists(target);
    return SQLiteConnectionString(target, false);
}

std::string SqliteConnectionLine(const std::string& path) {
    return SQLiteConnectionString(std::filesystem::absolute(path).lexically_normal().string(), false);
}

QString MenuPutFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kiosk/Put.txt");
}

void WritePutFile(const QString& path, const std::string& line) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(info.absolutePath().toStdString() + ": cannot make the folder");
    try {
        files::SaveFile(path, QByteArray::fromStdString(line + "\n"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const files::WriteError& error) {
        throw std::runtime_error(path.toStdString() + ": " + WriteFailureText(error).toStdString());
    }
}

}  // namespace kiosk::journal
