/*
 * Converts between the game's languages and their codes, and picks a language from a locale name.
 */
#include "engine/base/language.h"

namespace kiln {

std::string_view languageCode(Language language) {
    return language == Language::Japanese ? "ja" : "en";
}

std::optional<Language> parseLanguage(std::string_view code) {
    for (Language language : {Language::Japanese, Language::English}) {
        if (code == languageCode(language)) {
            return language;
        }
    }
    return std::nullopt;
}

Language languageOfLocale(std::string_view locale) {
    // With no separator, find_first_of gives npos and the whole name is compared, as for "C".
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    return code == "ja" ? Language::Japanese : Language::English;
}

}  // namespace kiln
