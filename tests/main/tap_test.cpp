#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;

class Tap : public MainGameFixture {
protected:
    // The stage's chinsuko sprites and "+n" labels, counted by kind.
    int chinsukoSprites() {
        int n = 0;
        for (const auto& child : game->getStage()->getChildren()) {
            auto* sprite = dynamic_cast<kiln::Sprite*>(child.get());
            if (sprite && sprite->getTexture() && sprite->getTexture() == chinsukoTexture()) {
                ++n;
            }
        }
        return n;
    }
    const std::shared_ptr<kiln::Texture>& chinsukoTexture() {
        return dynamic_cast<kiln::Sprite*>(game->getStage()->getChildByName("probe"))->getTexture();
    }
    std::vector<std::string> tapLabels() {
        std::vector<std::string> texts;
        for (const auto& child : game->getStage()->getChildren()) {
            if (auto* label = dynamic_cast<kiln::Label*>(child.get())) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
    void startWithPower(int power) {
        store().setInt(save::shotShell.name, power);
        start();
        auto probe = kiln::Sprite::create("res/chinsuko.png");
        probe->setVisible(false);
        game->getStage()->addChild(probe, 0, "probe");
    }
};

struct PowerCase {
    int power;
    const char* label;
    int sprites;
};

class TapPower : public Tap, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(TapPower, ShowsTheLabelAndThrowsSprites) {
    const PowerCase c = GetParam();
    startWithPower(c.power);
    ASSERT_TRUE(harness.tap("submarine"));
    EXPECT_EQ(tapLabels(), std::vector<std::string>{c.label});
    EXPECT_EQ(chinsukoSprites() - 1, c.sprites) << "the probe aside";
    EXPECT_EQ(stored(save::chinsuko), c.power);
    EXPECT_EQ(stored(save::grossChinsuko), c.power);
    EXPECT_EQ(stored(save::tapChinsuko), c.power);
    EXPECT_EQ(stored(save::tapSubmarine), 1);

    harness.stepSeconds(1.1);
    EXPECT_TRUE(tapLabels().empty()) << "the label removes itself";
    harness.stepSeconds(16);
    EXPECT_EQ(chinsukoSprites(), 1) << "so do the sprites";
}

INSTANTIATE_TEST_SUITE_P(Powers, TapPower,
                         ::testing::Values(PowerCase{1, "+1", 1}, PowerCase{20, "+20", 2},
                                           PowerCase{10000, "+10,000", 4},
                                           PowerCase{100000000, "+100,000,000", 6},
                                           PowerCase{50, "+50", 21}, PowerCase{7, "+7", 7}));

TEST_F(Tap, TheHundredthTapAtPowerOneMarksTheShopOnce) {
    store().setInt(save::tapItems[0].name, 98);
    startWithPower(1);
    kiln::Node* hud = harness.find("homeButton")->getParent();
    ASSERT_TRUE(harness.tap("submarine"));
    EXPECT_EQ(hud->getChildByTag(MainGame::kItemMarkTag), nullptr) << "99th";
    ASSERT_TRUE(harness.tap("submarine"));
    kiln::Node* mark = hud->getChildByTag(MainGame::kItemMarkTag);
    ASSERT_NE(mark, nullptr) << "100th";
    EXPECT_EQ(mark->getPosition(), kiln::Vec2(295, 190));
    ASSERT_TRUE(harness.tap("submarine"));
    EXPECT_EQ(hud->getChildByTag(MainGame::kItemMarkTag), mark) << "101st: not set again";
    EXPECT_EQ(stored(save::tapItems[0]), 101);
    EXPECT_EQ(stored(save::tapItems[1]), 0);
}

TEST_F(Tap, CountsTapsPerPowerAndSounds) {
    store().setInt(save::tapItems[3].name, 1999);
    startWithPower(10000);
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("tapArea"));
    EXPECT_EQ(stored(save::tapItems[3]), 2000);
    EXPECT_NE(harness.find("homeButton")->getParent()->getChildByTag(MainGame::kItemMarkTag),
              nullptr);
    EXPECT_EQ(harness.audio().filesOf("playEffect"), std::vector<std::string>{"chinsukou.ogg"});
}

TEST_F(Tap, SilentWithEffectsOff) {
    store().setBool(save::seOn.name, false);
    startWithPower(1);
    ASSERT_TRUE(harness.tap("submarine"));
    EXPECT_TRUE(harness.audio().filesOf("playEffect").empty());
    EXPECT_EQ(stored(save::tapSubmarine), 1);
}

}  // namespace
