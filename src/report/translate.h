#pragma once

#include "i18n/translate.h"

namespace kiosk::report {

// Chooses the language of the report's texts, and of the rooms it shows texts of, from the C
// library's LC_MESSAGES: Russian under a Russian locale, English (the texts as written)
// otherwise. Call after setlocale().
void LoadTranslations();

using i18n::Tr;

}  // namespace kiosk::report
