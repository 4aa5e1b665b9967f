#pragma once

#include <QString>

namespace kiosk::report {

// Chooses the language of the report's own texts from the C library's LC_MESSAGES: Russian
// under a Russian locale, English (the texts as written) otherwise. Call after setlocale().
void LoadTranslations();

// The text in the chosen language. Written as Tr("Context", "text") so that lupdate finds it.
QString Tr(const char* context, const char* source);

}  // namespace kiosk::report
