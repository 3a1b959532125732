#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/store/store.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/ui/unreadable_page.h"
#include "tests/harness/harness.h"
#include "tests/main/main_game_fixture.h"

namespace milfos::test {

// The built asset tree, with Talk/ and Note/ as folders of their own so a
// test can add a file of its own next to the shipped ones.
inline const std::filesystem::path& storyAssets() {
    static const TempDir dir;
    static const bool made = [] {
        const std::filesystem::path built = MILFOS_ASSET_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
            if (name == "Talk" || name == "Note") {
                std::filesystem::create_directory(dir.path() / name);
                for (const auto& file : std::filesystem::directory_iterator(entry.path())) {
                    std::filesystem::create_symlink(file.path(),
                                                    dir.path() / name / file.path().filename());
                }
            } else {
                std::filesystem::create_symlink(entry.path(), dir.path() / name);
            }
        }
        return true;
    }();
    (void)made;
    return dir.path();
}

inline Harness::Options storyOptions() {
    Harness::Options o;
    o.assetRoot = storyAssets();
    return o;
}

// The main scene over the story asset tree, outside the tutorial, with
// every story event of a test counted. The ending has been seen, so the
// scene stays whatever the talks ask for.
class StoryScreens : public ::testing::Test {
protected:
    StoryScreens() : harness(storyOptions()) {
        store().setInt(save::tutorialConditions.name, 6);
        store().setBool(save::ending.name, true);
        game = runMainGame(harness);
        for (const char* name : {game_event::endingOpen, game_event::storyTalkCloseButtonPushed}) {
            game_event::listen(name,
                               [this, name](const kiln::EventCustom&) { events.push_back(name); });
        }
    }

    // A story file of the test's own, replacing any earlier one of that name.
    static void writeAsset(const std::string& name, const std::string& text) {
        const std::filesystem::path path = storyAssets() / name;
        std::filesystem::remove(path);
        std::ofstream(path) << text;
    }

    kiln::Store& store() { return harness.store(); }
    ScreenStack& screens() { return game->getScreens(); }
    int counter() { return store().getInt(save::scenarioCompleteFlag.name, 0); }
    void setCounter(int value) { store().setInt(save::scenarioCompleteFlag.name, value); }

    template <class T>
    T* open(std::shared_ptr<T> screen) {
        T* raw = screen.get();
        screens().push(screen);
        harness.step();
        return raw;
    }

    // The cards over the main scene saying that a page could not be read.
    long unreadableCards() {
        const auto& children = game->getChildren();
        return std::count_if(children.begin(), children.end(), [](const auto& child) {
            return child->getName() == kUnreadablePageName;
        });
    }

    long played(const std::string& effect) {
        const auto files = harness.audio().filesOf("playEffect");
        return std::count(files.begin(), files.end(), effect);
    }

    Harness harness;
    MainGame* game = nullptr;
    std::vector<std::string> events;
};

}  // namespace milfos::test
