// Every asset name the game code (or an animation file) opens must resolve in
// the built tree through the engine's search paths, so a missing picture, sound
// or font is caught here and not by a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/files.h"

namespace fs = std::filesystem;

namespace {

// Names the code builds from a base, a number and a suffix, with their ranges.
struct Family {
    std::string prefix;
    int first;
    int last;
    int width;  // zero-padded to this many digits
    std::string suffix;
};

const std::vector<Family> kFamilies = {
    {"Factories/icon", 1, 11, 0, ".png"},
    {"Factories/factory_bg_", 1, 11, 0, ".png"},
    {"Factories/maingamePopupBg", 1, 11, 2, ".png"},
    {"Factories/maingamePopupBg-before", 1, 11, 2, ".png"},
    {"item/item", 1, 43, 2, ".png"},
    {"item/lockItem", 1, 43, 2, ".png"},
    {"item/soldOutItem", 1, 43, 2, ".png"},
    {"item/itemBook", 1, 43, 2, ".png"},
    {"item/itemBook-Get", 2, 43, 2, ".png"},   // the shooter unit (01) is never sold out
    {"item/itemBook-Lock", 6, 43, 2, ".png"},  // 01 is never locked, 02-05 share 06's page
    {"Talk/talk_", 1, 47, 0, ".txt"},
    {"Note/note_", 1, 21, 0, ".txt"},
    {"scenario/scenario_2_", 1, 4, 0, ".png"},
    {"scenario/scenario_ending", 1, 4, 0, ".png"},  // 3 and 4 are shown by replayed talks
    {"Talk/osret_face", 1, 9, 2, ".png"},
};

// Written by the game (or, in the usage text, by milfos --screenshot), not read from the tree.
const std::set<std::string> kNotAssets = {"screenshot.png", "save.db",   "shot.png",   "pace.csv",
                                          "pace.png",       "steps.csv", "summary.txt"};
// Ad unit ids have a slash too.
constexpr char kAdUnitPrefix[] = "ca-app-pub-";

struct SourceNames {
    std::vector<std::string> names;
    // Folder-qualified literals without an extension: the start of a name the
    // code completes with a number, such as "item/item" + "07" + ".png".
    std::vector<std::string> stems;
};

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's code, and the animation files, which name the pictures of their bones.
std::vector<fs::path> filesThatNameAssets() {
    std::vector<fs::path> files;
    for (const char* folder : {"app", "core", "game", "framework", "platform", "host"}) {
        fs::path root = fs::path(MILFOS_SOURCE_DIR) / folder;
        if (!fs::exists(root)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension();
            if (ext == ".cpp" || ext == ".h") {
                files.push_back(entry.path());
            }
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(MILFOS_ASSET_DIR)) {
        if (entry.path().extension() == ".ExportJson") {
            files.push_back(entry.path());
        }
    }
    return files;
}

SourceNames sourceNames() {
    static const std::regex name(
        R"re(([A-Za-z0-9_./%-]+\.(png|ogg|ttf|otf|txt|csv|ExportJson)))re");
    static const std::regex stem(R"re("([A-Za-z][A-Za-z0-9_-]*/[A-Za-z0-9_-]*)")re");
    std::set<std::string> names;
    std::set<std::string> stems;
    for (const fs::path& file : filesThatNameAssets()) {
        const std::string source = readText(file);
        for (std::sregex_iterator it(source.begin(), source.end(), name), end; it != end; ++it) {
            std::string found = (*it)[1];
            if (found.front() != '.' && found.front() != '/' && !kNotAssets.count(found)) {
                names.insert(found);
            }
        }
        for (std::sregex_iterator it(source.begin(), source.end(), stem), end; it != end; ++it) {
            if (!std::string((*it)[1]).starts_with(kAdUnitPrefix)) {
                stems.insert((*it)[1]);
            }
        }
    }
    return {{names.begin(), names.end()}, {stems.begin(), stems.end()}};
}

bool isFamily(const std::string& prefix) {
    for (const Family& f : kFamilies) {
        if (f.prefix == prefix) {
            return true;
        }
    }
    return false;
}

kiln::Files treeFiles() {
    kiln::Files files(MILFOS_ASSET_DIR, fs::temp_directory_path());
    files.addSearchPath("SE");
    files.addSearchPath("BGM");
    return files;
}

TEST(AssetNames, EveryLiteralNameInTheCodeResolves) {
    kiln::Files files = treeFiles();
    std::vector<std::string> missing;
    std::vector<std::string> patterns;
    const SourceNames found = sourceNames();
    const auto& names = found.names;
    for (const std::string& n : names) {
        if (n.find('%') != std::string::npos) {
            patterns.push_back(n);
        } else if (!files.isFileExist(n)) {
            missing.push_back(n);
        }
    }
    EXPECT_FALSE(names.empty()) << "the scan found nothing: is MILFOS_SOURCE_DIR right?";
    EXPECT_TRUE(missing.empty()) << "missing from " << MILFOS_ASSET_DIR << ": "
                                 << ::testing::PrintToString(missing);
    for (const std::string& p : patterns) {
        EXPECT_TRUE(isFamily(p.substr(0, p.find('%'))))
            << "the code formats the name \"" << p
            << "\": add its range to kFamilies so the test can check it";
    }
    for (const std::string& stem : found.stems) {
        EXPECT_TRUE(isFamily(stem)) << "the code builds names from \"" << stem
                                    << "\": add its range to kFamilies so the test can check it";
    }
}

TEST(AssetNames, EveryNumberedFamilyResolves) {
    kiln::Files files = treeFiles();
    std::vector<std::string> missing;
    for (const Family& f : kFamilies) {
        for (int i = f.first; i <= f.last; ++i) {
            std::string number = std::to_string(i);
            if (static_cast<int>(number.size()) < f.width) {
                number.insert(0, static_cast<std::size_t>(f.width) - number.size(), '0');
            }
            std::string n = f.prefix + number + f.suffix;
            if (!files.isFileExist(n)) {
                missing.push_back(n);
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
