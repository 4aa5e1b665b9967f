#pragma once

// A spreadsheet's file read for the import, by the window and the command line alike: only a
// regular file, and only up to a size that the import can hold in memory.

#include <QString>
#include <stdexcept>
#include <string>

namespace kiosk::journal {

// Bytes of a file the import reads at most.
inline constexpr qint64 kImportFileMegabytes = 256;

// Why a file was not read; what() is the translated text, naming the file.
class ImportFileError : public std::runtime_error {
  public:
    enum class Kind {
        NotAFile,    // missing, a folder, a device, a pipe
        TooBig,      // over kImportFileMegabytes
        Unreadable,  // the system refused to read it
    };
    ImportFileError(Kind kind, const QString& text);
    Kind kind() const noexcept { return kind_; }

  private:
    Kind kind_;
};

std::string ReadImportFile(const QString& path);

}  // namespace kiosk::journal
