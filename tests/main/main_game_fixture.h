/*
 * Builds a small asset tree on disk and starts the main scene over it, for tests that need the
 * whole game running without real pictures. The tree is made the first time its path is asked for
 * and then shared by the tests of the process. Tests derived from MainGameFixture fill the store
 * first and call start() after, since the scene is created there. Tests that keep a harness of
 * their own use runMainGame() for the same launch.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/factories/factory.h"
#include "game/main/main_game.h"
#include "tests/harness/harness.h"

namespace milfos::test {

// An asset tree for the main scene, made once per test run: the pictures the
// tests tap, at plausible sizes, the fonts of the built tree, and a progress
// table whose thresholds are easy to reason about (100, 200, ... 44500).
inline const std::filesystem::path& mainGameAssets() {
    // The order of these two statics matters: the lambda below writes into dir, so dir has to
    // exist first. Static locals are initialized once, and as the function is inline, every source
    // file that includes it shares the same pair.
    static const TempDir dir;
    static const bool made = [] {
        // Writes a flat picture with four bytes per pixel, each byte 200; a 170 by 170 button
        // takes 115600 bytes. Parent folders are created first because names such as
        // "Factories/icon1.png" lie in a subfolder.
        auto picture = [](const std::string& name, int width, int height) {
            const std::filesystem::path path = dir.path() / name;
            std::filesystem::create_directories(path.parent_path());
            kiln::Image image{
                width, height,
                std::vector<uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
            kiln::savePng(image, path.string());
        };
        for (const char* button : {"icon_bg_home.png", "icon_bg_shop.png", "icon_bg_collection.png",
                                   "icon_bg_story.png"}) {
            picture(button, 170, 170);
        }
        picture("res/submarine.png", 200, 120);
        picture("res/buyButton.png", 300, 100);
        picture("button_ex.png", 90, 90);
        picture("story_icon.png", 100, 100);
        picture("talk_icon.png", 100, 100);
        picture("config/configIcon.png", 80, 80);
        picture("camera_icon.png", 80, 80);
        picture("factory_bg_notyet.png", 640, 160);
        picture("factory_bg_obi.png", 720, 40);
        for (int n = 1; n <= 11; ++n) {
            // The popup pictures have two-digit numbers and the icons and backgrounds do not: for
            // n = 3 the names are maingamePopupBg03.png and icon3.png.
            const std::string two = (n < 10 ? "0" : "") + std::to_string(n);
            picture("Factories/icon" + std::to_string(n) + ".png", 40, 40);
            picture("Factories/factory_bg_" + std::to_string(n) + ".png", 640, 160);
            picture("Factories/maingamePopupBg" + two + ".png", 560, 800);
            picture("Factories/maingamePopupBg-before" + two + ".png", 560, 800);
        }
        for (int n = 1; n <= 4; ++n) {
            picture("beltConveyor" + std::to_string(n) + ".png", 1440, 60);
        }
        for (const char* small : {"res/chinsuko.png",
                                  "res/chinsuko2.png",
                                  "res/chinsuko3.png",
                                  "res/chinsuko4.png",
                                  "shop_new.png",
                                  "mark.png",
                                  "bg_gray.png",
                                  "bottomUIsupport.png",
                                  "bg_opacity.png",
                                  "progressBar/progressBar.png",
                                  "progressBar/loadingbar.png",
                                  "progressBar/shinko_submarine.png",
                                  "mainGameBackground/MainGameBackground.png",
                                  "mainGameBackground/meteor.png",
                                  "mainGameBackground/earth.png",
                                  "mainGameBackground/mars.png",
                                  "mainGameBackground/jupiter.png",
                                  "mainGameBackground/saturn.png",
                                  "mainGameBackground/uranus.png",
                                  "mainGameBackground/neptune.png",
                                  "mainGameBackground/pluto.png",
                                  "mainGameBackground/elise.png",
                                  "mainGameBackground/superEarth.png",
                                  "mainGameBackground/saturn2.png",
                                  "mainGameBackground/turmeric.png"}) {
            picture(small, 8, 8);
        }
        // An output stream does not create folders, so the folder must be there before the table
        // is opened. Creating one that already exists does no harm.
        std::filesystem::create_directories(dir.path() / "progressBar");
        std::ofstream csv(dir.path() / "progressBar/ProgressConst.csv");
        // The 445 lines set the highest stage: the hostile save test expects a stage beyond the
        // table to come back as 445, so changing this count changes that test.
        for (int k = 1; k <= 445; ++k) {
            csv << k * 100 << "\n";
        }
        // The fonts are linked, not copied. Where the built tree has none, the link is left out
        // and the rest of the tree still serves.
        const std::filesystem::path fonts = std::filesystem::path(MILFOS_ASSET_DIR) / "fonts";
        if (std::filesystem::exists(fonts)) {
            std::filesystem::create_directory_symlink(fonts, dir.path() / "fonts");
        }
        return true;
    }();
    (void)made;
    return dir.path();
}

// The main scene over the harness's asset tree, with the opening already
// seen, run and past its first frame.
inline MainGame* runMainGame(Harness& harness) {
    // Written before createScene(), so that the scene already finds the flag when it is built. It
    // overwrites any value set earlier, unlike MainGameFixture::start().
    save::write(save::openningDoneFlg, 1);
    harness.run(MainGame::createScene());
    harness.step();
    // The scene is looked up by its tag and not handed over: the caller does not own it, and
    // should check for null before using it.
    return harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
}

// The main scene on the null backend. Set the store first (the given values
// stand for the save data at launch), then start().
class MainGameFixture : public ::testing::Test {
protected:
    // With no folder given, the save folder option stays an empty path. The other constructor lets
    // a derived test name a folder of its own.
    MainGameFixture() : harness(options({})) {}
    explicit MainGameFixture(std::filesystem::path saveDir)
        : harness(options(std::move(saveDir))) {}

    // Static because it runs in the constructor's initializer list, before the harness exists.
    // Asking for the asset root here is also what builds the tree on first use.
    static Harness::Options options(std::filesystem::path saveDir) {
        Harness::Options o;
        o.assetRoot = mainGameAssets();
        o.saveDir = std::move(saveDir);
        return o;
    }

    kiln::Store& store() { return harness.store(); }

    // The opening has been seen, so nothing lies over the stage.
    void start() {
        // A flag that the test has stored itself is kept, even a 0, so a derived test can still
        // start with the opening unseen.
        if (!store().contains(save::openningDoneFlg.name)) {
            store().setInt(save::openningDoneFlg.name, 1);
        }
        harness.run(MainGame::createScene());
        harness.step();
        game = harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
        // A failed assertion leaves only start(); the calling test goes on with a null game unless
        // it checks for the failure itself.
        ASSERT_NE(game, nullptr);
    }

    // Owned units of a kind, in the store, before start().
    void own(int kind, int units) { store().setInt(save::factoryCount(kind).name, units); }

    // These read the store directly and fall back to the key's own default when nothing has been
    // written under its name.
    double stored(const SaveKey<double>& key) { return store().getDouble(key.name, key.def); }
    int stored(const SaveKey<int>& key) { return store().getInt(key.name, key.def); }

    // Valid only after start(), as game is null until then. The kind counts from 0 and is not
    // checked against the number of factories.
    Factory& factory(int kind) { return *game->getFactories()[kind]; }

    Harness harness;
    // Points into the running scene and is not owned. Once a test replaces the scene, it must no
    // longer be used.
    MainGame* game = nullptr;
};

}  // namespace milfos::test
