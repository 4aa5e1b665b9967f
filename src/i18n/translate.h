#pragma once

// The programs' own texts in the user's language. Each room with texts compiles its catalogues
// in under :/i18n as <name>_<language>.qm; a program loads those it shows.

#include <QLocale>
#include <QString>
#include <optional>
#include <string_view>

namespace kiosk::i18n {

// The language the C library's LC_MESSAGES names (call after setlocale()); empty under "C" and
// "POSIX", where the texts are shown as written.
std::optional<QLocale> MessagesLocale();

// Adds the catalogue `name` in the language of `locale`; false when there is none, and the
// texts stay as written.
bool LoadCatalogue(std::string_view name, const QLocale& locale);

// The text in the first loaded catalogue that has it, else in the application's installed
// translators, else as written. Written as Tr("Context", "text") so that lupdate finds it.
// Safe to call from any thread once the catalogues are loaded.
QString Tr(const char* context, const char* source);

}  // namespace kiosk::i18n
