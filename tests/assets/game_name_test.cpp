// The game goes by one name in its own words: ミルフォス, the 宇宙ちんすこう工場.
// The splash, the title, the house ads and the movies once each called it
// something else; the ship of the story, ミルフォス号, is a ship, not the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(GameName, OurOwnTextsNameTheGameOneWay) {
    const char* others[] = {"ちんすこう宇宙工場", "宇宙のちんすこう工場", "チンスコウ",
                            "ちんすこう工場 ミルフォス"};
    int read = 0;
    for (const char* folder : {"assets/generators", "host", "game", "app", "packaging"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(MILFOS_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".py" && ext != ".cpp" && ext != ".h" &&
                                             ext != ".in" && ext != ".xml" && ext != ".desktop")) {
                continue;
            }
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            ++read;
            for (const char* other : others) {
                EXPECT_EQ(text.str().find(other), std::string::npos)
                    << entry.path().string() << " calls the game " << other;
            }
        }
    }
    EXPECT_GT(read, 100) << "the scan found too little: is MILFOS_SOURCE_DIR right?";
}

}  // namespace
