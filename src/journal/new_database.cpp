#include "journal/new_database.h"

#include <fcntl.h>
#include <sys/file.h>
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
    // Only EINVAL and ENOSYS go on to the link below; any other error ends the attempt.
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

// What a run killed while it made the database left beside it: "<file>.new-XXXXXX" and
// SQLite's journal of it. A file that a run still making it holds (its flock) is left.
void RemoveLeftovers(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path path(target);
    const std::string prefix = path.filename().string() + ".new-";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
            !entry.is_regular_file(error))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fs::remove(entry.path().string() + "-journal", error);
            ::unlink(entry.path().c_str());
        }
        ::close(fd);
    }
}

}  // namespace

std::string CreateNewDatabase(const std::string& file) {
    namespace fs = std::filesystem;
    const std::string target = fs::absolute(file).lexically_normal().string();
    std::error_code error;
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found)
        throw FileExists(target);

    RemoveLeftovers(target);
    std::string temporary = target + ".new-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), target);
    // Held while the file is made, so that a later run tells a file being made from one left
    // by a run that was killed.
    ::flock(fd, LOCK_EX);
    struct Remove {
        const std::string& path;
        int fd;
        ~Remove() {
            ::unlink(path.c_str());  // gone already once moved into place
            ::unlink((path + "-journal").c_str());
            ::close(fd);
        }
    } remove{temporary, fd};
    {
        Connection connection("NewDatabase");
        connection.SetConnectionString(SQLiteConnectionString(temporary, true));
        connection.SetConnected(true);
        kiosk::data::SalesJournal(connection).CreateMissingTables(true);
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
