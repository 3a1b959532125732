#pragma once

#include <optional>
#include <string_view>

namespace kiln {

// The languages the game speaks. Its assets are written in Japanese; another
// language reads its own copy of an asset first, from a folder named by its code.
enum class Language { Japanese, English };

// "ja" or "en".
std::string_view languageCode(Language language);
// The language of exactly that code; nothing for any other text.
std::optional<Language> parseLanguage(std::string_view code);
// The language of a locale as the system or a browser names it ("ja_JP.UTF-8",
// "ja-JP", "ja", "en_GB", "C"): Japanese for a name whose language part is
// "ja", English for any other.
Language languageOfLocale(std::string_view locale);

}  // namespace kiln
