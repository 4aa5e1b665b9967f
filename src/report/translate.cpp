/*
 * Loads the report's message catalogues for the locale that i18n::MessagesLocale() gives, and none
 * when it gives no locale.
 */
#include "report/translate.h"

#include <optional>
#include <string_view>

namespace kiosk::report {

void LoadTranslations() {
    const std::optional<QLocale> locale = i18n::MessagesLocale();
    if (!locale)
        return;
    for (const std::string_view catalogue :
         {"kiosk-report", "kiosk-output", "kiosk-charts", "kiosk-command-line"})
        (void)i18n::LoadCatalogue(catalogue, *locale);
}

}  // namespace kiosk::report
