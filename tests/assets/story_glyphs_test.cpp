// A character the talk font lacks is drawn as an empty box on the talk and note
// screens, so every character of the story files in both languages, and of the
// names those screens add, must have a glyph in the font they are drawn with.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/harness/code_points.h"

namespace {

using milfos::test::codePoints;

const std::filesystem::path kAssetDir = MILFOS_ASSET_DIR;

std::string readAsset(const std::string& name) {
    std::ifstream in(kAssetDir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoryGlyphs, TheTalkFontDrawsEveryCharacterOfTheStory) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();  // counted: pairs with TTF_Quit below
    const auto fontPath = kAssetDir / "fonts/GenShinGothic-P-Bold.ttf";
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 31);
    ASSERT_NE(font, nullptr) << fontPath << ": " << TTF_GetError();

    std::map<std::string, std::string> texts = {
        {"the talk and history labels", "艦長？？？会話日誌0123456789The End...Congratulations!!"},
        {"the English talk and history labels", "Captain???Talk Note"}};
    for (const std::string folder : {"", "en/"}) {
        for (int n = 1; n <= 47; ++n) {
            const std::string name = folder + "Talk/talk_" + std::to_string(n) + ".txt";
            texts[name] = readAsset(name);
        }
        for (int n = 1; n <= 21; ++n) {
            const std::string name = folder + "Note/note_" + std::to_string(n) + ".txt";
            texts[name] = readAsset(name);
        }
    }
    for (const auto& [name, text] : texts) {
        EXPECT_FALSE(text.empty()) << name << " is missing or empty";
        for (const char32_t code : codePoints(text)) {
            if (code != '\n' && !TTF_GlyphIsProvided32(font, code)) {
                ADD_FAILURE() << name << ": no glyph for U+" << std::hex << std::uppercase
                              << static_cast<unsigned>(code);
            }
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// The talk font is proportional, as the name it is opened by says: its small
// kana and its punctuation are narrower than a kanji, which a font of full
// squares (or a renderer that never applied the widths) would draw alike.
TEST(StoryGlyphs, TheTalkFontSetsKanaAndPunctuationNarrow) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();  // counted: pairs with TTF_Quit below
    const auto fontPath = kAssetDir / "fonts/GenShinGothic-P-Bold.ttf";
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 32);
    ASSERT_NE(font, nullptr) << fontPath << ": " << TTF_GetError();
    const auto advance = [&](char32_t code) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, width = 0;
        EXPECT_EQ(TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &width), 0);
        return width;
    };
    const int square = advance(U'周');
    EXPECT_GE(square, 30);
    const std::pair<char32_t, double> narrow[] = {
        {U'、', 0.6}, {U'。', 0.6}, {U'「', 0.6}, {U'っ', 0.9}, {U'ッ', 0.9}};
    for (const auto& [code, atMost] : narrow) {
        EXPECT_LE(advance(code), square * atMost)
            << "U+" << std::hex << static_cast<unsigned>(code);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
