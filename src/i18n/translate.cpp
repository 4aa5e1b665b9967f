#include "i18n/translate.h"

#include <QCoreApplication>
#include <QTranslator>
#include <clocale>
#include <deque>
#include <mutex>

namespace kiosk::i18n {

namespace {

// A translator is not documented as safe to share between threads, and kiosks are computed on
// worker threads: every use goes through this lock.
std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

// A deque keeps each translator where it is as more are added.
std::deque<QTranslator>& Catalogues() {
    static std::deque<QTranslator> catalogues;
    return catalogues;
}

}  // namespace

std::optional<QLocale> MessagesLocale() {
    // "ru_RU.UTF-8" or "ru_RU@..." name the language before the code set and modifier. An
    // uninstalled locale was refused by setlocale() and reads "C": its texts could not be shown.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    std::string_view name = current ? current : "C";
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX")
        return std::nullopt;
    return QLocale(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

bool LoadCatalogue(std::string_view name, const QLocale& locale) {
    const std::lock_guard lock(Lock());
    QTranslator& translator = Catalogues().emplace_back();
    // The .qm files are built into the program; a language without one stays as written.
    if (translator.load(locale,
                        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                        QStringLiteral("_"), QStringLiteral(":/i18n")))
        return true;
    Catalogues().pop_back();
    return false;
}

QString Tr(const char* context, const char* source) {
    {
        const std::lock_guard lock(Lock());
        for (const QTranslator& translator : Catalogues())
            if (QString translated = translator.translate(context, source); !translated.isEmpty())
                return translated;
    }
    if (QCoreApplication::instance())
        return QCoreApplication::translate(context, source);
    return QString::fromUtf8(source);
}

}  // namespace kiosk::i18n
