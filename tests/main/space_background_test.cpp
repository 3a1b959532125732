/*
 * Checks the background layer's three moving parts: planets chosen and placed by the gross, two
 * star field copies drifting right, and meteors that spawn and leave. The planet tests write the
 * gross to the harness's store, then step frames until the layer's next periodic check reads it,
 * so a written value shows nothing until those frames have run. The star field and meteor tests
 * step time or call the layer directly. The test over all planet rows builds its own harness and
 * layer; the others share the fixture's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/save_data.h"
#include "engine/base/random.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/main/space_background.h"
#include "tests/harness/harness.h"

namespace {

using milfos::test::Harness;

// The layer alone over the shipped pictures (the star field is its real
// width), with the gross set before its first frame.
class SpaceBackground : public ::testing::Test {
protected:
    SpaceBackground() {
        auto scene = kiln::Scene::create();
        background = MainGameBackGround::create(0);
        scene->addChild(background);
        harness.run(scene);
    }
    void setGross(double gross) { harness.store().setDouble(save::grossChinsuko.name, gross); }
    // Sets the gross and steps past the next planet check (every 59 frames
    // from the 60th on: 60 frames always reach one).
    void checkWithGross(double gross) {
        // Successive calls are not in step with the checks: the first ends right on the check at
        // frame 60, the second covers frames 61 to 120 and meets the one at 119. Stepping fewer
        // than 59 frames could miss the new gross altogether.
        setGross(gross);
        harness.step(60);
    }
    kiln::Sprite* planet(int i) { return background->planetSprite(i); }
    // A null sprite means the planet is not on show. Indices come out in ascending order, so tests
    // can compare the result with a literal list.
    std::vector<int> shownPlanets() {
        std::vector<int> shown;
        for (int i = 0; i < MainGameBackGround::kPlanets; ++i) {
            if (planet(i)) {
                shown.push_back(i);
            }
        }
        return shown;
    }

    // Declared before the layer, so it is built first and destroyed last; the layer must not
    // outlive the engine it runs in.
    Harness harness;
    std::shared_ptr<MainGameBackGround> background;
};

// Both ends of a range belong to it, and each row's hi is the next row's lo, so two planets are
// shown when the gross is exactly on a shared boundary.
struct PlanetRow {
    const char* picture;
    double lo;
    double hi;
    // Height of the picture's top edge, as the sprites are anchored at their top left corner (0,
    // 1).
    float y;
};

const PlanetRow kRows[MainGameBackGround::kPlanets] = {
    {"mainGameBackground/earth.png", 0, 700000, 2695},
    {"mainGameBackground/mars.png", 700000, 7e7, 2845},
    {"mainGameBackground/jupiter.png", 7e7, 7e8, 2845},
    {"mainGameBackground/saturn.png", 7e8, 9e9, 2845},
    {"mainGameBackground/uranus.png", 9e9, 4e10, 2845},
    {"mainGameBackground/neptune.png", 4e10, 1.8e11, 2845},
    {"mainGameBackground/pluto.png", 1.8e11, 7e11, 2845},
    {"mainGameBackground/elise.png", 7e11, 1.7e12, 2845},
    {"mainGameBackground/superEarth.png", 1.7e12, 3.7e12, 2845},
    {"mainGameBackground/saturn2.png", 3.7e12, 1.1e13, 2845},
    {"mainGameBackground/turmeric.png", 1.1e13, 2.03e13, 2845},
};

// Each planet enters at -300 at its low end, is at 210 half-way (0.5 * 1020
// - 300) and at 720 at its high end, at its own height, with its picture.
// The gross only grows, so each row gets a fresh layer.
TEST(SpaceBackgroundPlanets, EveryRowEntersCrossesAndLeavesItsRange) {
    for (int i = 0; i < MainGameBackGround::kPlanets; ++i) {
        SCOPED_TRACE(kRows[i].picture);
        Harness harness;
        auto scene = kiln::Scene::create();
        auto background = MainGameBackGround::create(0);
        scene->addChild(background);
        harness.run(scene);
        const PlanetRow& row = kRows[i];
        const struct {
            double gross;
            // Runs from low to high, in keeping with a gross that grows; for Earth the three
            // values are 0, 350000 and 700000.
            float x;
        } steps[] = {{row.lo, -300}, {(row.lo + row.hi) / 2, 210}, {row.hi, 720}};
        for (const auto& step : steps) {
            harness.store().setDouble(save::grossChinsuko.name, step.gross);
            harness.step(60);
            kiln::Sprite* shown = background->planetSprite(i);
            ASSERT_NE(shown, nullptr) << step.gross;
            EXPECT_EQ(shown->getTexture()->name(), row.picture);
            EXPECT_EQ(shown->getPosition(), kiln::Vec2(step.x, row.y)) << step.gross;
            EXPECT_EQ(shown->getAnchorPoint(), kiln::Vec2(0, 1));
        }
        // The very next double above hi, which proves that the range ends exactly there and not a
        // little later.
        harness.store().setDouble(save::grossChinsuko.name, std::nextafter(row.hi, 1e300));
        harness.step(60);
        EXPECT_EQ(background->planetSprite(i), nullptr) << "gone once the gross is past it";
    }
}

TEST_F(SpaceBackground, EarthAndMarsMeetAt700000) {
    checkWithGross(0);
    EXPECT_EQ(shownPlanets(), std::vector<int>{0});
    EXPECT_EQ(planet(0)->getPositionX(), -300);
    checkWithGross(350000);
    EXPECT_EQ(planet(0)->getPositionX(), 210);
    // Both ranges hold 700000: Earth is at 1 * 1020 - 300 = 720, just beyond the 720-point width,
    // while Mars begins at 0 * 1020 - 300 = -300.
    checkWithGross(700000);
    EXPECT_EQ(shownPlanets(), (std::vector<int>{0, 1}));
    EXPECT_EQ(planet(0)->getPositionX(), 720);
    EXPECT_EQ(planet(1)->getPositionX(), -300);
    checkWithGross(700001);
    EXPECT_EQ(shownPlanets(), std::vector<int>{1});
}

TEST_F(SpaceBackground, NegativeFractionalPositionsTruncateTowardZero) {
    // 197167 / 700000 * 1020 - 300 = -12.6995...: -12, where rounding down gives -13.
    checkWithGross(197167);
    EXPECT_EQ(planet(0)->getPositionX(), -12);
}

TEST_F(SpaceBackground, FirstCheckOnFrame60ThenEvery59) {
    setGross(350000);
    harness.step(59);
    EXPECT_EQ(shownPlanets(), std::vector<int>{}) << "no check before frame 60";
    harness.step();
    ASSERT_NE(planet(0), nullptr);
    EXPECT_EQ(planet(0)->getPositionX(), 210);
    setGross(700000);
    // Stops on frame 118, one short of the next check, so Earth must still stand where the old
    // gross put it.
    harness.step(58);
    EXPECT_EQ(planet(0)->getPositionX(), 210);
    harness.step();
    EXPECT_EQ(planet(0)->getPositionX(), 720) << "frame 119";
    // Still within Earth's range, so the same planet moves back: each check places it from the
    // current gross, not from where it was.
    setGross(0);
    harness.step(58);
    EXPECT_EQ(planet(0)->getPositionX(), 720);
    harness.step();
    EXPECT_EQ(planet(0)->getPositionX(), -300) << "frame 178";
}

// Offline production can carry the gross over several ranges between two
// checks: only the planet of the range it lands in is shown.
TEST_F(SpaceBackground, AGrossThatSkipsRangesShowsOnlyItsPlanet) {
    checkWithGross(350000);
    // Earth is already up, so this jump must take it down as well as bring up the planet for 7e8
    // to 9e9, index 3.
    checkWithGross(5e9);
    EXPECT_EQ(shownPlanets(), std::vector<int>{3}) << "Saturn alone";
    checkWithGross(1.5e13);
    EXPECT_EQ(shownPlanets(), std::vector<int>{10});
}

TEST_F(SpaceBackground, TheLastRangeIncludesItsEnd) {
    checkWithGross(2.03e13);
    EXPECT_EQ(shownPlanets(), std::vector<int>{10});
    EXPECT_EQ(planet(10)->getPositionX(), 720);
    checkWithGross(2.0300001e13);
    EXPECT_EQ(shownPlanets(), std::vector<int>{});
}

TEST_F(SpaceBackground, NoPlanetWhenStartedPastTheLastRange) {
    checkWithGross(3e13);
    EXPECT_EQ(shownPlanets(), std::vector<int>{});
}

// After every one-point step of ten thousand seconds the two copies, one
// width apart, lie edge to edge over the whole width: no column is left black.
TEST_F(SpaceBackground, StarFieldCoversTheWidthAfterManyJumps) {
    kiln::Sprite& first = *background->starField(0);
    kiln::Sprite& second = *background->starField(1);
    const float width = first.getContentSize().width;
    ASSERT_EQ(width, 720);
    EXPECT_EQ(first.getPositionX(), 0);
    EXPECT_EQ(second.getPositionX(), -720);
    int wraps = 0;
    float lastLeft = -720;
    for (int step = 1; step <= 1000; ++step) {
        // Just over ten seconds in one call, for exactly one point of drift. The spare 0.01 s must
        // not add up: carried over 1000 calls it would come to ten seconds and a 1001st point.
        background->update(10.01f);
        const float left = std::min(first.getPositionX(), second.getPositionX());
        const float right = std::max(first.getPositionX(), second.getPositionX());
        ASSERT_EQ(right - left, width) << "after step " << step;
        ASSERT_LE(left, 0) << "after step " << step;
        ASSERT_GE(right + width, width) << "after step " << step;
        // The left edge creeps right by a point a step, so it can only fall when a copy has been
        // sent back to the left.
        wraps += left < lastLeft ? 1 : 0;
        lastLeft = left;
        EXPECT_EQ(first.getPositionY(), 2995);
    }
    EXPECT_EQ(wraps, 1) << "1000 points drift past one width once";
    // Adding 1440 keeps the dividend positive, since fmod takes its sign. Whichever copy is in
    // front, the result is the same: -440 + 1440 = 1000 and 280 + 1440 = 1720 both leave 280.
    EXPECT_EQ(std::fmod(first.getPositionX() + 1440, 720), 1000 % 720);
}

TEST_F(SpaceBackground, StarFieldDriftsOnePointAfterTenSeconds) {
    // 9.9 s and then 10.1 s bracket the jump, so the test does not hang on the exact frame it
    // falls on.
    harness.stepSeconds(9.9);
    EXPECT_EQ(background->starField(0)->getPositionX(), 0);
    harness.stepSeconds(0.2);
    EXPECT_EQ(background->starField(0)->getPositionX(), 1);
    EXPECT_EQ(background->starField(1)->getPositionX(), -719);
}

// x is drawn first, then y: one seed gives the same meteors whatever compiled the game.
TEST_F(SpaceBackground, MeteorSpawnsXThenYInsideItsRectangle) {
    for (uint32_t seed : {1u, 77u, 4096u}) {
        // Seeded right before the spawn, so earlier draws, such as those for the starting meteors,
        // cannot shift the sequence.
        harness.engine().random().seed(seed);
        background->spriteMeteor();
        kiln::Random expected(seed);
        // Two separate statements fix the order of the draws; as arguments of one call their order
        // would be up to the compiler.
        const float x = static_cast<float>(expected.next(0, 400));
        const float y = static_cast<float>(expected.next(2495, 2895));
        EXPECT_EQ(background->getChildren().back()->getPosition(), kiln::Vec2(x, y)) << seed;
    }
    for (int i = 0; i < 300; ++i) {
        background->spriteMeteor();
        const kiln::Vec2 at = background->getChildren().back()->getPosition();
        ASSERT_TRUE(at.x >= 0 && at.x <= 400 && at.y >= 2495 && at.y <= 2895)
            << at.x << ", " << at.y;
        // Positions are whole points, both bounds included.
        ASSERT_EQ(at.x, std::trunc(at.x));
        ASSERT_EQ(at.y, std::trunc(at.y));
    }
}

TEST_F(SpaceBackground, MeteorCrosses1000PointsIn100SecondsThenGoes) {
    EXPECT_EQ(background->getChildrenCount(), 2u + 7u) << "two star fields and seven meteors";
    background->spriteMeteor();
    // A weak pointer, so that the test does not itself keep the meteor alive and expiry shows that
    // the layer has let go of it.
    std::weak_ptr<kiln::Node> meteor = background->getChildren().back();
    const float x0 = meteor.lock()->getPositionX();
    const float y0 = meteor.lock()->getPositionY();
    harness.stepSeconds(50);
    EXPECT_NEAR(meteor.lock()->getPositionX(), x0 + 500, 0.5);
    EXPECT_EQ(meteor.lock()->getPositionY(), y0);
    // 99.9 s in all, still alive; the next 0.2 s carries it past 100 s.
    harness.stepSeconds(49.9);
    ASSERT_FALSE(meteor.expired());
    harness.stepSeconds(0.2);
    EXPECT_TRUE(meteor.expired());
}

TEST_F(SpaceBackground, AMeteorEveryTenSeconds) {
    const std::size_t atStart = background->getChildrenCount();
    // Spawns fall at 10, 20, 30, 40 and 50 s. Earth appears because the untouched gross counts as
    // 0, and the sum relies on no starting meteor leaving in this time.
    harness.stepSeconds(50.1);
    EXPECT_EQ(background->getChildrenCount(), atStart + 5 + 1) << "five meteors and Earth";
}

}  // namespace
