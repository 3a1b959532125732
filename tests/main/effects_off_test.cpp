/*
 * Switches sound effects off in the save, leads one main scene through the shop, the collection
 * and the beam, and after each half looks for playEffect entries in the audio log. The settings
 * are written before the scene starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/audio/audio.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "tests/harness/harness.h"
#include "tests/main/main_game_fixture.h"

namespace {

// With sound effects off, a tour through the screens that sound the most
// (the item book, the ukon popup, the beam) plays nothing at all.
TEST(EffectsOff, TheItemBookTheUkonPopupAndTheBeamPlayNothing) {
    milfos::test::Harness harness;
    save::write(save::seOn, false);
    save::write(save::chinsuko, 100.0);
    harness.store().setString("collectionOn0", "true");
    MainGame* game = milfos::test::runMainGame(harness);
    ASSERT_NE(game, nullptr);
    // Drops what the start of the scene logged, so the entries checked at the end come from the
    // tour itself.
    harness.audio().clearLog();
    auto played = [&harness] { return harness.audio().filesOf("playEffect"); };

    ASSERT_TRUE(harness.tap("shopButton"));
    ASSERT_TRUE(harness.tap("itemCell5"));
    harness.stepSeconds(0.3);
    ASSERT_TRUE(harness.tap("itemCloseButton"));
    ASSERT_TRUE(harness.tap("collectionButton"));
    ASSERT_TRUE(harness.tap("collectionUkon0"));
    harness.stepSeconds(0.3);
    ASSERT_NE(harness.find("ukonBook"), nullptr);
    ASSERT_TRUE(harness.tap("ukonBookClose"));
    ASSERT_EQ(harness.find("ukonBook"), nullptr);
    ASSERT_TRUE(harness.tap("homeButton"));
    EXPECT_EQ(played(), std::vector<std::string>{}) << "book and popup";

    kiln::Node* ukon = nullptr;
    // Waits up to 3,000 frames, 50 s at 60 frames a second, and stops on the first frame with an
    // ukon on the stage.
    for (int frame = 0; frame < 50 * 60 && !ukon; ++frame) {
        harness.step();
        ukon = game->getStage()->getChildByTag(MainGame::kUkonTag);
    }
    ASSERT_NE(ukon, nullptr);
    // The node may go by either name at this moment; the second tap is tried only if the first
    // finds nothing.
    ASSERT_TRUE(harness.tap("ukon") || harness.tap("ukonBlink"));
    ASSERT_NE(game->getChildByName("animation"), nullptr) << "the beam runs";
    harness.stepSeconds(2.2);
    EXPECT_EQ(played(), std::vector<std::string>{}) << "the beam";
    EXPECT_FALSE(harness.audio().log().empty()) << "the music still went through the log";
}

}  // namespace
