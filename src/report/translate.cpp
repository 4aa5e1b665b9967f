#include "report/translate.h"

#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <mutex>
#include <string_view>

namespace kiosk::report {

namespace {

QTranslator& Translator() {
    static QTranslator translator;
    return translator;
}

}  // namespace

void LoadTranslations() {
    // "ru_RU.UTF-8" or "ru_RU@..." name the language before the code set and modifier. An
    // uninstalled locale was refused by setlocale() and reads "C": its texts could not be shown.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    std::string_view name = current ? current : "C";
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX")
        return;
    const QLocale locale(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    // The .qm files are built into the program; a language without one stays English.
    (void)Translator().load(locale, QStringLiteral("kiosk-report"), QStringLiteral("_"),
                            QStringLiteral(":/i18n"));
}

QString Tr(const char* context, const char* source) {
    // Kiosks are computed on worker threads, and a translator is not documented as safe to
    // share between threads.
    static std::mutex mutex;
    QString translated;
    {
        const std::lock_guard lock(mutex);
        translated = Translator().translate(context, source);
    }
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

}  // namespace kiosk::report
