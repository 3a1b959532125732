/*
 * Checks what a tap on the submarine does: it adds the tap power to the stored totals, throws
 * chinsuko sprites, raises a "+n" label, plays a sound and counts toward the shop mark. Tests
 * write their settings to the store first and then call startWithPower, which builds the scene and
 * plants a hidden probe sprite on its stage. They tap through the harness or call the game's
 * handlers directly, then read the stage's children, the store and the audio log. Labels and
 * sprites remove themselves, so the time stepped before a check matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
        // Sprites are recognised by sharing the probe's texture object, not by name. The probe
        // matches itself, so an otherwise empty stage gives 1.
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
        // Needs startWithPower to have run: the probe is looked up by name and used without a null
        // test.
        return dynamic_cast<kiln::Sprite*>(game->getStage()->getChildByName("probe"))->getTexture();
    }
    std::vector<std::string> tapLabels() {
        std::vector<std::string> texts;
        // Takes every label directly on the stage, so it relies on the tap's labels being the only
        // ones there.
        for (const auto& child : game->getStage()->getChildren()) {
            if (auto* label = dynamic_cast<kiln::Label*>(child.get())) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
    void startWithPower(int power) {
        // The power must be stored before start() builds the scene, and the probe can only be
        // added afterwards, when there is a stage to hold it.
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
    // Sprites thrown by one tap, without the probe. The number does not simply grow with the
    // power: 50 throws 21, 100000000 only 6.
    int sprites;
};

// Tap is already a gtest Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class TapPower : public Tap, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(TapPower, ShowsTheLabelAndThrowsSprites) {
    const PowerCase c = GetParam();
    startWithPower(c.power);
    ASSERT_TRUE(harness.tap("submarine"));
    EXPECT_EQ(tapLabels(), std::vector<std::string>{c.label});
    EXPECT_EQ(chinsukoSprites() - 1, c.sprites) << "the probe aside";
    // The totals start at zero, so equality with the power shows that one tap is credited exactly
    // once to each.
    EXPECT_EQ(stored(save::chinsuko), c.power);
    EXPECT_EQ(stored(save::grossChinsuko), c.power);
    EXPECT_EQ(stored(save::tapChinsuko), c.power);
    EXPECT_EQ(stored(save::tapSubmarine), 1);

    // The label's rise lasts about a second; the extra tenth lets its removal happen.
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
    // Two short of the mark at 100, so the taps below bring the counter to 99, 100 and 101.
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
    // The same node, not a new one in its place, though the counter goes on past the threshold.
    EXPECT_EQ(hud->getChildByTag(MainGame::kItemMarkTag), mark) << "101st: not set again";
    EXPECT_EQ(stored(save::tapItems[0]), 101);
    EXPECT_EQ(stored(save::tapItems[1]), 0);
}

// Each counted tap power offers the next tap item after so many taps at it;
// the strongest power counts nothing.
TEST_F(Tap, EachPowerCountsItsOwnTapsAndMarksTheShopAtItsThreshold) {
    struct Case {
        int power;
        // The strongest power has -1, which no index matches, so all five counters start at 0 and
        // must stay there.
        int counter;  // into save::tapItems, or -1 for none
        int markAfter;
    };
    const Case cases[] = {{1, 0, 100},      {20, 1, 500},       {400, 2, 1200},
                          {10000, 3, 2000}, {1000000, 4, 3500}, {100000000, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.power));
        for (int i = 0; i < 5; ++i) {
            // Starting two below the threshold puts the first tap one short and the second right
            // on it, for example 498, 499, 500 at power 20. The zeros elsewhere would reveal a tap
            // counted under the wrong power.
            store().setInt(save::tapItems[i].name, i == c.counter ? c.markAfter - 2 : 0);
        }
        startWithPower(c.power);
        // Looked up again for each case, as startWithPower has just built a new scene.
        kiln::Node* hud = harness.find("homeButton")->getParent();
        ASSERT_TRUE(harness.tap("submarine"));
        EXPECT_EQ(hud->getChildByTag(MainGame::kItemMarkTag), nullptr) << "one tap short";
        ASSERT_TRUE(harness.tap("submarine"));
        // For the strongest power both sides are false: no mark may appear.
        EXPECT_EQ(hud->getChildByTag(MainGame::kItemMarkTag) != nullptr, c.counter >= 0)
            << "at the threshold";
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(stored(save::tapItems[i]), i == c.counter ? c.markAfter : 0)
                << "counter " << i + 1;
        }
    }
}

// The sprites of a tap leave the submarine's hatch, further right once the
// third belt has pushed the submarine aside, jump onto the line in a second
// and ride off to the right.
TEST_F(Tap, SpritesJumpFromTheHatchOntoTheLine) {
    for (bool beltThree : {false, true}) {
        SCOPED_TRACE(beltThree ? "belt 3 built" : "no belt 3");
        // Index 2 is the third belt; it is stored before the start because the scene reads it
        // while being built.
        store().setBool(save::beltConveyorOn[2].name, beltThree);
        startWithPower(1);
        // Whatever is on the stage beforehand, so that the thrown sprites can be told apart as the
        // children not in this list. Holding shared pointers keeps an old node's address from
        // being reused by a new one.
        std::vector<std::shared_ptr<kiln::Node>> before;
        for (const auto& child : game->getStage()->getChildren()) {
            before.push_back(child);
        }
        game->productChinsuko(6);
        std::vector<std::shared_ptr<kiln::Node>> thrown;
        for (const auto& child : game->getStage()->getChildren()) {
            if (std::find(before.begin(), before.end(), child) == before.end()) {
                thrown.push_back(child);
            }
        }
        ASSERT_EQ(thrown.size(), 6u);
        for (const auto& sprite : thrown) {
            EXPECT_EQ(sprite->getPosition(), kiln::Vec2(beltThree ? 600 : 550, 2615));
            EXPECT_GE(sprite->getLocalZOrder(), 27);
            EXPECT_LE(sprite->getLocalZOrder(), 28);
        }
        harness.stepSeconds(1.0);
        std::vector<kiln::Vec2> landed;
        for (const auto& sprite : thrown) {
            const kiln::Vec2 at = sprite->getPosition();
            // The right bound has 5 points of slack; the height has none, since riding the line
            // leaves it unchanged.
            EXPECT_TRUE(at.x >= 0 && at.x <= 350 + 5 && at.y >= 2415 && at.y <= 2545)
                << "landed at " << at.x << ", " << at.y;
            landed.push_back(at);
        }
        harness.stepSeconds(1.0);
        for (std::size_t i = 0; i < thrown.size(); ++i) {
            EXPECT_GT(thrown[i]->getPositionX(), landed[i].x) << "riding right";
            EXPECT_FLOAT_EQ(thrown[i]->getPositionY(), landed[i].y) << "along the line";
        }
    }
}

// "+p" rises from over the submarine in white, fading in half a second.
TEST_F(Tap, ThePowerLabelRisesAndFades) {
    startWithPower(400);
    // No frame is stepped before the checks below, so they see the label at its starting place and
    // fully opaque.
    game->onTouchSubMarin();
    // Plain pointers are enough here: the test steps only half a second, and the label is still on
    // the stage then.
    std::vector<kiln::Label*> labels;
    for (const auto& child : game->getStage()->getChildren()) {
        if (auto* label = dynamic_cast<kiln::Label*>(child.get())) {
            labels.push_back(label);
        }
    }
    ASSERT_EQ(labels.size(), 1u);
    kiln::Label& label = *labels.front();
    EXPECT_EQ(label.getString(), "+400");
    EXPECT_EQ(label.getPosition(), kiln::Vec2(500, 2675));
    EXPECT_EQ(label.getLocalZOrder(), 27);
    EXPECT_EQ(label.getFontFile(), "fonts/mplus-1p-bold.ttf");
    EXPECT_FLOAT_EQ(label.getFontSize(), 36);
    EXPECT_EQ(label.getTextColor(), (kiln::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(label.getOpacity(), 255);
    harness.stepSeconds(0.5);
    EXPECT_EQ(label.getOpacity(), 0) << "faded out in half a second";
    // The rise takes twice as long as the fade: 2675 + 50 = 2725 after half a second, give or take
    // a frame's movement.
    EXPECT_NEAR(label.getPositionY(), 2725, 2) << "half-way up its rise of 100";
    EXPECT_FLOAT_EQ(label.getPositionX(), 500);
}

TEST_F(Tap, CountsTapsPerPowerAndSounds) {
    store().setInt(save::tapItems[3].name, 1999);
    startWithPower(10000);
    // Drops whatever the start played, so the log holds the tap's sound alone.
    harness.audio().clearLog();
    // Tapping this area must work just as the submarine does: the 2000th tap counts and sets the
    // mark.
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
    // Only the sound is left out; the tap itself still counts.
    EXPECT_EQ(stored(save::tapSubmarine), 1);
}

}  // namespace
