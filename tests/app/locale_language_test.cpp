/*
 * Checks how localeLanguage picks a language from locale variables. Each case fills a map that
 * fakeGetenv reads in place of the process's environment, and the answer is compared with the
 * expected language: LC_ALL goes before LC_MESSAGES, which goes before LANG, and with none of them
 * set the answer is English.
 */
#include "app/locale_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using kiln::Language;

// The environment a case sees; getenv has no room for a capture.
std::map<std::string, std::string> environment;

// Answers as getenv does, with nullptr for a name that is not set. The pointer leads into the
// global map, so it holds only until the map changes.
const char* fakeGetenv(const char* name) {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
}

TEST(LocaleLanguage, TheFirstSetVariableDecidesAndOnlyJaIsJapanese) {
    struct Case {
        std::map<std::string, std::string> set;
        Language language;
    };
    const Case cases[] = {
        {{{"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
        {{{"LANG", "ja"}}, Language::Japanese},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "C.UTF-8"}}, Language::English},
        {{{"LANG", "fr_FR.UTF-8"}}, Language::English},
        {{{"LANG", "ja-JP"}}, Language::Japanese},  // as a browser writes it
        {{{"LANG", "ja@euro"}}, Language::Japanese},
        {{{"LANG", "jam_JM.UTF-8"}}, Language::English},  // Jamaican, not Japanese
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, Language::English},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US"}}, Language::Japanese},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Japanese},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
        {{}, Language::English},
    };
    for (const Case& c : cases) {
        // Replaces the whole map, so no variable of the case before is left over.
        environment = c.set;
        std::string said;
        for (const auto& [name, value] : c.set) {
            said += name + "=" + value + " ";
        }
        EXPECT_EQ(milfos::app::localeLanguage(fakeGetenv), c.language) << said;
    }
    environment.clear();
}

}  // namespace
