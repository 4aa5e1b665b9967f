#include "files/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <csignal>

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

// A device or a pipe is not a file to replace: renaming over /dev/full would put a plain file
// in its place. Every write to it is still checked.
void WriteDirectly(const QString& path, const std::function<void(QIODevice&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw WriteError(path, file.errorString());
    WriteAll(path, file, write);
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw WriteError(path, file.errorString());
}

}  // namespace

WriteError::WriteError(QString path, QString reason)
    : std::runtime_error(("cannot write " + path + ": " + reason).toStdString()),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

void SaveFile(const QString& path, const std::function<void(QIODevice&)>& write,
              std::optional<QFileDevice::Permissions> permissions) {
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && !target.isFile()) {
        WriteDirectly(path, write);
        return;
    }
    // An unfinished QSaveFile removes its temporary file when it goes, also when `write` throws.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw WriteError(path, file.errorString());
    if (permissions && !file.setPermissions(*permissions))
        throw WriteError(path, file.errorString());
    WriteAll(path, file, write);
    // commit() flushes, syncs and renames, and fails when any write before it failed.
    if (!file.commit())
        throw WriteError(path, file.errorString());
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
