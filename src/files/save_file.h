#pragma once

// Every file the programs write (an order sheet, a chart, a report) is written here: to a
// temporary file beside the target, which replaces the target only once all of it is on disk.
// A failure leaves the old file as it was and no temporary file behind.

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

class QIODevice;

namespace kiosk::files {

// The file could not be written; the target is as it was. what() is "cannot write <path>:
// <reason>"; a program words it in its own language from path(), kind() and reason().
class WriteError : public std::runtime_error {
  public:
    enum class Kind {
        Failed,      // the system's reason
        Link,        // the target is a symbolic link, dangling or not
        NotAFile,    // the target is a pipe, a socket or a folder
    };
    WriteError(QString path, QString reason, Kind kind = Kind::Failed);
    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }
    Kind kind() const { return kind_; }

  private:
    QString path_, reason_;
    Kind kind_;
};

// Calls `write` with a device open for writing and then puts what it wrote in place at `path`.
// A device (a terminal, /dev/null, /dev/full) is written to directly, never replaced. A
// symbolic link, a pipe, a socket or a folder is refused before anything is written: a link
// could lead the write to someone else's file, and a pipe with no reader would never return.
// Throws WriteError, or what `write` throws; either way nothing is left half-written.
// `permissions`, when given, are the new file's from the start (a file that holds a password is
// never readable by others, not even while it is written).
void SaveFile(const QString& path, const std::function<void(QIODevice&)>& write,
              std::optional<QFileDevice::Permissions> permissions = std::nullopt);
void SaveFile(const QString& path, QByteArrayView content,
              std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Under a file-size limit a write past it then fails with EFBIG, which SaveFile reports,
// instead of ending the program on the spot. Each program calls it once at start.
void IgnoreFileSizeSignal();

}  // namespace kiosk::files
