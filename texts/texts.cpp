/*
 * Chooses the table for a language and fills the patterns it holds.
 */
#include "texts/texts.h"

#include <algorithm>

#include "texts/english.h"
#include "texts/japanese.h"

const Texts& textsFor(kiln::Language language) {
    return language == kiln::Language::Japanese ? kJapanese : kEnglish;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto value = values.begin();
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t mark = pattern.find("{}", at);
        if (mark == std::string_view::npos || value == values.end()) {
            break;
        }
        // With "{} h {} min" and the values 2 and 5 this builds "2 h 5", and the rest, " min", is
        // appended after the loop. Inserted values are not searched for marks.
        out.append(pattern.substr(at, mark - at)).append(*value++);
        at = mark + 2;
    }
    out.append(pattern.substr(std::min(at, pattern.size())));
    return out;
}
