/*
 * Picks the start language through a lookup function passed in, so a caller can supply its own
 * variables.
 */
#include "app/locale_language.h"

namespace milfos::app {

kiln::Language localeLanguage(Getenv getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = getenv(name); value && *value) {
            return kiln::languageOfLocale(value);
        }
    }
    return kiln::Language::English;
}

}  // namespace milfos::app
