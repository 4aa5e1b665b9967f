/*
 * Reads a whole file into memory for the import, or throws an ImportFileError whose text can be
 * shown as it is. Path and size are checked before the file is opened, and the limit is checked
 * again as the chunks arrive, since the size may change in between.
 */
#include "journal/import_file.h"
#include "journal/translate.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

#include "journal/import_dialog.h"

namespace kiosk::journal {

ImportFileError::ImportFileError(Kind kind, const QString& text)
    : std::runtime_error(text.toStdString()), kind_(kind) {}

std::string ReadImportFile(const QString& path) {
    using Kind = ImportFileError::Kind;
    const QString name = QuotedValue(path.toStdString());
    const QFileInfo info(path);
    // A missing path is told apart from a folder or device by the message; the kind is the same.
    if (!info.exists())
        throw ImportFileError(Kind::NotAFile, Tr("ImportFile", "нет файла %1").arg(name));
    if (!info.isFile())
        throw ImportFileError(Kind::NotAFile,
                              Tr("ImportFile", "%1 — не файл (папка или устройство)").arg(name));
    constexpr qint64 kLimit = kImportFileMegabytes * 1024 * 1024;
    const auto tooBig = [&] {
        return ImportFileError(Kind::TooBig, Tr("ImportFile",
                                                "файл %1 больше %2 МБ: импорт читает файлы "
                                                "не больше %2 МБ, разделите его на части")
                                                 .arg(name)
                                                 .arg(kImportFileMegabytes));
    };
    // Exactly 256 MB, 268435456 bytes, is still accepted.
    if (info.size() > kLimit)
        throw tooBig();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileError(
            Kind::Unreadable,
            Tr("ImportFile", "не удалось прочесть %1: %2").arg(name, file.errorString()));
    std::string bytes;
    try {
        bytes.reserve(static_cast<std::size_t>(info.size()) + 1);
        // Read on past the size seen: a file that grows meanwhile is held to the limit too.
        constexpr qint64 kChunk = 1024 * 1024;
        for (;;) {
            const std::size_t at = bytes.size();
            bytes.resize(at + kChunk);
            const qint64 n = file.read(bytes.data() + at, kChunk);
            // Cuts off the part of the chunk that was not filled; a failed read returns -1 and
            // adds nothing. A file of 1.5 MB gives 1048576 bytes, then 524288, then 0, which ends
            // the loop.
            bytes.resize(at + static_cast<std::size_t>(std::max<qint64>(n, 0)));
            if (n < 0)
                throw ImportFileError(
                    Kind::Unreadable,
                    Tr("ImportFile", "не удалось прочесть %1: %2").arg(name, file.errorString()));
            if (n == 0)
                break;
            // Checked after each chunk, so the buffer passes the limit by one chunk at most.
            if (static_cast<qint64>(bytes.size()) > kLimit)
                throw tooBig();
        }
    } catch (const std::bad_alloc&) {
        throw ImportFileError(Kind::TooBig,
                              Tr("ImportFile", "не хватает памяти, чтобы прочесть %1").arg(name));
    }
    return bytes;
}

}  // namespace kiosk::journal
