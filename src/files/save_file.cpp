#include "files/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

namespace kiosk::files {

namespace {

// QFile takes a short write (as at a file-size limit or on a full disk) for a success, and its
// own buffer then fails without a reason. The file is opened unbuffered and the writer's bytes
// are buffered here instead, and written on until all are written or a write fails.
class WholeWrites : public QIODevice {
  public:
    explicit WholeWrites(QFileDevice& file) : file_(file) { open(WriteOnly | Unbuffered); }
    // Writes out what is buffered; false when this or any write before failed.
    bool Drain() {
        for (qint64 done = 0; !failed_ && done < buffer_.size();) {
            const qint64 n = file_.write(buffer_.constData() + done, buffer_.size() - done);
            if (n <= 0) {
                failed_ = true;
                setErrorString(file_.errorString());
            }
            done += n;
        }
        buffer_.clear();
        return !failed_;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        buffer_.append(data, size);
        if (buffer_.size() >= kBufferSize && !Drain())
            return -1;
        return failed_ ? -1 : size;
    }

  private:
    static constexpr qsizetype kBufferSize = 64 * 1024;
    QFileDevice& file_;
    QByteArray buffer_;
    bool failed_ = false;
};

// Runs the writer over the file and checks what it wrote; throws WriteError.
void WriteAll(const QString& path, QFileDevice& file,
              const std::function<void(QIODevice&)>& write) {
    WholeWrites device(file);
    try {
        write(device);
    } catch (...) {
        // A writer that gave up because its writes failed: the reason is the file's.
        if (!device.Drain())
            throw WriteError(path, device.errorString());
        throw;
    }
    if (!device.Drain())
        throw WriteError(path, device.errorString());
}

[[noreturn]] void ThrowErrno(const QString& path, int error) {
    throw WriteError(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Closes the descriptor it owns, and removes the temporary file unless it was put in place.
struct Temporary {
    int fd = -1;
    QByteArray name;
    ~Temporary() {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }
};

// Writes through a QFile over the descriptor, which stays open for the caller.
void WriteToDescriptor(const QString& path, int fd, const std::function<void(QIODevice&)>& write) {
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw WriteError(path, file.errorString());
    WriteAll(path, file, write);
    if (!file.flush())
        throw WriteError(path, file.errorString());
}

// A device is not a file to replace: renaming over /dev/full would put a plain file in its
// place. It is opened without following a link and without waiting, and checked to be a device
// once open, so that nothing swapped in meanwhile is written to. Every write is still checked.
void WriteDirectly(const QString& path, const QByteArray& native,
                   const std::function<void(QIODevice&)>& write) {
    Temporary device;
    device.fd = ::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (device.fd < 0) {
        if (errno == ELOOP)
            throw WriteError(path, QStringLiteral("the target is a symbolic link"),
                             WriteError::Kind::Link);
        ThrowErrno(path, errno);
    }
    struct stat st {};
    if (::fstat(device.fd, &st) != 0)
        ThrowErrno(path, errno);
    if (!S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode))
        throw WriteError(path, QStringLiteral("the target is not a regular file or a device"),
                         WriteError::Kind::NotAFile);
    const int flags = ::fcntl(device.fd, F_GETFL);
    if (flags < 0 || ::fcntl(device.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        ThrowErrno(path, errno);
    WriteToDescriptor(path, device.fd, write);
    const int fd = std::exchange(device.fd, -1);
    if (::close(fd) != 0)
        ThrowErrno(path, errno);
}

// The mode a new file gets from open(): 0666 less the process's umask, read without changing
// it (umask() would, for a moment, for every thread).
mode_t NewFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    // A file of /proc has no size to read up to: read it whole.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~static_cast<mode_t>(mask);
            }
    return 0644;
}

mode_t ModeOf(QFileDevice::Permissions permissions) {
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR},
        {QFileDevice::ExeOwner, S_IXUSR},  {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [permission, bit] : bits)
        if (permissions.testFlag(permission))
            mode |= bit;
    return mode;
}

}  // namespace

WriteError::WriteError(QString path, QString reason, Kind kind)
    : std::runtime_error(("cannot write " + path + ": " + reason).toStdString()),
      path_(std::move(path)),
      reason_(std::move(reason)),
      kind_(kind) {}

void SaveFile(const QString& path, const std::function<void(QIODevice&)>& write,
              std::optional<QFileDevice::Permissions> permissions) {
    const QByteArray native = QFile::encodeName(path);
    struct stat target {};
    const bool exists = ::lstat(native.constData(), &target) == 0;
    if (!exists && errno != ENOENT)
        ThrowErrno(path, errno);
    if (exists) {
        if (S_ISLNK(target.st_mode))
            throw WriteError(path, QStringLiteral("the target is a symbolic link"),
                             WriteError::Kind::Link);
        if (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode)) {
            WriteDirectly(path, native, write);
            return;
        }
        if (!S_ISREG(target.st_mode))
            throw WriteError(path,
                             S_ISDIR(target.st_mode)
                                 ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                 : QStringLiteral("the target is not a regular file or a device"),
                             WriteError::Kind::NotAFile);
    }
    // A temporary file beside the target, made by this process alone (O_EXCL follows no link),
    // renamed over the target once complete. rename() replaces whatever the path then names
    // without following it, so a link planted meanwhile is replaced, never written through.
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    Temporary temporary;
    temporary.name = folder + '/' + QFile::encodeName(info.fileName()) + ".XXXXXX";
    temporary.fd = ::mkostemp(temporary.name.data(), O_CLOEXEC);
    if (temporary.fd < 0) {
        const int error = errno;
        temporary.name.clear();
        ThrowErrno(path, error);
    }
    // The old file's permissions, or the ones asked for, or a new file's; until the rename the
    // file is the owner's alone, so a password is never readable by others.
    const mode_t mode = permissions ? ModeOf(*permissions)
                        : exists    ? (target.st_mode & 07777)
                                    : NewFileMode();
    WriteToDescriptor(path, temporary.fd, write);
    if (::fsync(temporary.fd) != 0 || ::fchmod(temporary.fd, mode) != 0)
        ThrowErrno(path, errno);
    if (::close(std::exchange(temporary.fd, -1)) != 0)
        ThrowErrno(path, errno);
    if (::rename(temporary.name.constData(), native.constData()) != 0)
        ThrowErrno(path, errno);
    temporary.name.clear();
    // The rename itself is on disk once the folder is.
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void SaveFile(const QString& path, QByteArrayView content,
              std::optional<QFileDevice::Permissions> permissions) {
    SaveFile(
        path, [content](QIODevice& device) { device.write(content.data(), content.size()); },
        permissions);
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace kiosk::files
