/*
 * Checks how the production rate governs the conveyor belts: when each one is built, how it slides
 * into place, how often sprites are fed onto it, and what a scene entered again shows at once. The
 * rate comes in two ways, from the stored productRate, which the first tick runs on, and from the
 * factories, out of which a tick works out the rate for the next one. A change made through the
 * factories therefore takes two ticks to show. Store values and owned factories are set before
 * start(), which builds the scene from them. Belt 1 slides from x -1440 by way of a halt at -720
 * to 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;

// Belts are numbered from 1 but the stored flags are indexed from 0, hence the n - 1 in built().
// belt() is null until the node is on the stage, while built() reads the saved flag, false when
// the key is absent.
class Belts : public MainGameFixture {
protected:
    kiln::Node* belt(int n) { return game->getStage()->getChildByName("belt" + std::to_string(n)); }
    bool built(int n) { return store().getBool(save::beltConveyorOn[n - 1].name, false); }
    // Until the next production tick has run.
    void tick() { harness.step(5); }
};

struct ThrottleCase {
    float rate;
    int throttle;
};

class Throttle : public Belts, public ::testing::WithParamInterface<ThrottleCase> {};

// Exactly one tick is run: it uses the stored rate, whereas a second would use the rate worked out
// from the factories, and none are set up here.
TEST_P(Throttle, FollowsTheRateOfThePreviousTick) {
    store().setFloat(save::productRate.name, GetParam().rate);
    start();
    tick();
    EXPECT_EQ(game->getBeltThrottle(), GetParam().throttle);
}

// The throttle does not simply grow with the rate: it drops from 4 to 2 at 1,000 and is back at 4
// from 100,000. The first four cases sit on either side of those two edges.
INSTANTIATE_TEST_SUITE_P(Rates, Throttle,
                         ::testing::Values(ThrottleCase{999.9f, 4}, ThrottleCase{1000, 2},
                                           ThrottleCase{99999, 2}, ThrottleCase{100000, 4},
                                           ThrottleCase{1e8, 6}, ThrottleCase{1e10, 8},
                                           ThrottleCase{2e11, 10}));

TEST_F(Belts, WithThrottleTwoOnlyEveryThirdCallSpawns) {
    store().setFloat(save::productRate.name, 1000);
    start();
    tick();
    ASSERT_EQ(game->getBeltThrottle(), 2);
    // A throttle of 2 skips two calls and lets the third through, so nine calls spawn three times
    // wherever the counter stood after the tick. That is why the gaps are compared and not the
    // call numbers. No frame runs between the calls, so no tick can add sprites of its own. A call
    // that spawns adds two children.
    std::vector<int> spawning;
    for (int call = 0; call < 9; ++call) {
        const std::size_t before = game->getStage()->getChildren().size();
        game->beltOn(2, 1, 0);
        if (game->getStage()->getChildren().size() == before + 2) {
            spawning.push_back(call);
        }
    }
    ASSERT_EQ(spawning.size(), 3u);
    EXPECT_EQ(spawning[1] - spawning[0], 3);
    EXPECT_EQ(spawning[2] - spawning[1], 3);
}

TEST_F(Belts, BeltOneArrivesAtOneHundredThousandAndWaitsHalfWay) {
    // Kind 4 makes 50 a second each, so 2,000 of them give exactly the 100,000 at which belt 1
    // comes.
    own(4, 2000);  // 100,000 a second from the second tick on
    start();
    tick();
    EXPECT_EQ(belt(1), nullptr) << "the first tick still ran on the stored rate 0";
    tick();
    ASSERT_NE(belt(1), nullptr);
    EXPECT_TRUE(built(1));
    EXPECT_TRUE(game->isBelt1Waiting());
    EXPECT_NEAR(belt(1)->getPositionX(), -1440, 10);
    EXPECT_EQ(belt(1)->getTag(), MainGame::kBelt1Tag);
    // The slide from -1440 to -720 takes 20 s, so after 21 s the belt has stopped there, and it
    // goes no further until belt 2 comes.
    harness.stepSeconds(21);
    EXPECT_FLOAT_EQ(belt(1)->getPositionX(), -720);
    EXPECT_EQ(belt(2), nullptr);
}

TEST_F(Belts, BeltTwoArrivingMovesBeltOneOnFromWhereItIs) {
    own(4, 2000);
    start();
    // Ten frames are two ticks: one on the stored rate 0, one on the rate of the factories.
    harness.step(10);
    ASSERT_NE(belt(1), nullptr);
    harness.stepSeconds(10);  // half-way through its arrival
    const float from = belt(1)->getPositionX();
    EXPECT_GT(from, -1440);
    EXPECT_LT(from, -720);

    factory(1).setNumbers(200'000'000);  // 100,000,000 a second more
    tick();                              // the rate is recomputed
    tick();                              // and belt 2 comes
    ASSERT_NE(belt(2), nullptr);
    EXPECT_TRUE(built(2));
    EXPECT_EQ(belt(2)->getOpacity(), 0);
    harness.stepSeconds(10);
    EXPECT_GT(belt(1)->getPositionX(), from) << "gliding on";
    // 20.5 s have now passed since belt 2 came, just over the 20 s in which belt 1 covers the rest
    // of its way, from wherever it was, to 0.
    harness.stepSeconds(10.5);
    EXPECT_FLOAT_EQ(belt(1)->getPositionX(), 0);
    EXPECT_EQ(belt(2)->getOpacity(), 255) << "faded in over 15 s";
    harness.stepSeconds(20);
    EXPECT_FLOAT_EQ(belt(2)->getPositionX(), 0) << "40 s to arrive";
    EXPECT_FLOAT_EQ(belt(1)->getPositionX(), 0) << "and belt 1 stays";
}

TEST_F(Belts, HighRatesBringTheUpperBelts) {
    own(10, 4546);  // just over 1e11 a second
    start();
    // One jump of the rate past all the thresholds builds all four belts within these two ticks,
    // not one belt per tick.
    harness.step(10);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(belt(n), nullptr) << n;
        EXPECT_TRUE(built(n)) << n;
    }
    // Long enough for the slowest of the four arrivals to end.
    harness.stepSeconds(56);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FLOAT_EQ(belt(n)->getPositionX(), 0) << n;
    }
}

TEST_F(Belts, BeltThreeAtTenBillionButNotFourAndOverflowEveryFifthTick) {
    own(4, 200'000'000);  // 1e10 a second
    start();
    harness.step(10);
    EXPECT_NE(belt(3), nullptr);
    EXPECT_EQ(belt(4), nullptr);
    EXPECT_FALSE(built(4));

    // Overflow sprites fall from the line at z 10 or 11, with the first texture.
    auto overflow = [this] {
        int n = 0;
        for (const auto& child : game->getStage()->getChildren()) {
            auto* sprite = dynamic_cast<kiln::Sprite*>(child.get());
            n += sprite && child->getLocalZOrder() <= 11 && sprite->getTexture() &&
                 sprite->getTexture()->name() == "res/chinsuko.png";
        }
        return n;
    };
    EXPECT_EQ(overflow(), 0) << "one tick at 1e10 so far";
    // Only the second of the ten frames' two ticks ran at 1e10. Four more make five, which gives
    // the first overflow sprite; another four make nine and add none; the tenth brings the second.
    harness.step(4 * 5);
    EXPECT_EQ(overflow(), 1) << "on the fifth";
    harness.step(4 * 5);
    EXPECT_EQ(overflow(), 1);
    harness.step(5);
    EXPECT_EQ(overflow(), 2);
}

// The farther belts' feeds: from a rate of 100,000 two type-2 sprites every
// tick; from 1e10 two type-3 every tenth tick and three type-4 every
// fifteenth, each type in its own band and ride. The belt throttle may skip a
// call, so a feed shows on a multiple of its period. No type shows below its
// rate. (The type-2 timer of rates 1,000 to 100,000 and the type-3 timer
// below 1e10 fall on calls the throttle always skips, from a fresh start.)
struct FeedCase {
    int type;
    int units;  // of kind 4, 50 a second each
    int everyTicks;
    // A 5 switches this check off, because the loop over the higher types ends at 4.
    int lowestAbsent;  // no sprite of this type or higher at this rate
    // Inclusive bounds for the height, the z order and the ride's length in seconds.
    int yLo, yHi, zLo, zHi, tLo, tHi;
    float startX, endX;
};

class Feed : public Belts, public ::testing::WithParamInterface<FeedCase> {
protected:
    // The first type's file has no number: type 1 is res/chinsuko.png, type 2 res/chinsuko2.png.
    static std::string texture(int type) {
        return "res/chinsuko" + (type == 1 ? std::string() : std::to_string(type)) + ".png";
    }
    // Returns shared pointers so that a caller can still read a sprite's position and z order
    // after the stage has dropped it.
    std::vector<std::shared_ptr<kiln::Node>> spritesOf(int type) {
        std::vector<std::shared_ptr<kiln::Node>> found;
        for (const auto& child : game->getStage()->getChildren()) {
            auto* sprite = dynamic_cast<kiln::Sprite*>(child.get());
            if (sprite && sprite->getTexture() && sprite->getTexture()->name() == texture(type)) {
                found.push_back(child);
            }
        }
        return found;
    }
};

TEST_P(Feed, EachFarBeltIsFedOnItsTimerInItsBand) {
    const FeedCase c = GetParam();
    own(4, c.units);
    // The stored rate equals what the factories give, 4,000 units being 200,000 a second, so the
    // first tick already runs at the rate under test.
    store().setFloat(save::productRate.name, 50.0f * static_cast<float>(c.units));
    start();
    std::set<kiln::Node*> seen;
    for (const auto& sprite : spritesOf(c.type)) {
        seen.insert(sprite.get());  // the prefill
    }
    struct Spawn {
        int tick;
        std::shared_ptr<kiln::Node> sprite;
        kiln::Vec2 at;
    };
    std::vector<Spawn> spawns;
    constexpr int kTicksASecond = 12;
    for (int tick = 1; tick <= 40 * kTicksASecond; ++tick) {
        harness.step(5);
        for (const auto& sprite : spritesOf(c.type)) {
            // insert() reports true only for a pointer not met before, so each sprite is recorded
            // once, on the tick it first appears. The prefill is already in the set and never
            // counts as a spawn.
            if (seen.insert(sprite.get()).second) {
                spawns.push_back({tick, sprite, sprite->getPosition()});
            }
        }
        for (const Spawn& spawn : spawns) {
            // Exactly twelve ticks after the spawn, so the distance covered is the speed in points
            // a second. Sprites spawned in the last second of the run are not measured.
            if (spawn.tick + kTicksASecond != tick) {
                continue;
            }
            // A second later: the ride's speed tells its length and its end.
            const float speed = spawn.sprite->getPositionX() - spawn.at.x;
            // A type-2 sprite has 760 points to go; at 38 points a second that makes 20 s, within
            // its 16 to 25. Type 4 rides leftwards, so both its distance and its speed are
            // negative, and their product and quotient are still positive.
            const float toEnd = c.endX - c.startX;
            EXPECT_GT(speed * toEnd, 0) << "rides towards " << c.endX;
            EXPECT_GE(toEnd / speed, c.tLo - 0.5f);
            EXPECT_LE(toEnd / speed, c.tHi + 0.5f);
            EXPECT_FLOAT_EQ(spawn.sprite->getPositionY(), spawn.at.y) << "level";
        }
        for (int higher = c.lowestAbsent; higher <= 4; ++higher) {
            ASSERT_TRUE(spritesOf(higher).empty()) << "type " << higher << " at tick " << tick;
        }
    }
    ASSERT_GE(spawns.size(), 2u);
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        const Spawn& spawn = spawns[i];
        // The position was taken after the tick that spawned the sprite, so it may have moved a
        // little: the fastest type-2 ride, 760 points in 16 s, covers about 4 in one tick.
        EXPECT_NEAR(spawn.at.x, c.startX, 5);
        EXPECT_GE(spawn.at.y, c.yLo);
        EXPECT_LE(spawn.at.y, c.yHi);
        EXPECT_GE(spawn.sprite->getLocalZOrder(), c.zLo);
        EXPECT_LE(spawn.sprite->getLocalZOrder(), c.zHi);
        if (i > 0) {
            // Sprites of one tick are 0 apart, which passes. A call skipped by the throttle
            // stretches a gap to 20 or 30 ticks for a period of 10, and the remainder is still 0.
            EXPECT_EQ((spawn.tick - spawns[i - 1].tick) % c.everyTicks, 0)
                << "fed at ticks " << spawns[i - 1].tick << " and " << spawn.tick;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, Feed,
    ::testing::Values(FeedCase{2, 4000, 1, 3, 2465, 2575, 25, 26, 16, 25, -10, 750},
                      FeedCase{2, 4'000'000, 1, 4, 2465, 2575, 25, 26, 16, 25, -10, 750},
                      FeedCase{3, 200'000'000, 10, 5, 2585, 2615, 22, 23, 26, 35, -10, 750},
                      FeedCase{4, 200'000'000, 15, 5, 2615, 2645, 19, 20, 36, 45, 730, -10}),
    [](const auto& testCase) {
        // Two cases share type 2, so the rate is needed to keep the names unique. LL makes the
        // product 64 bits wide: 50 times 200,000,000 is 10,000,000,000, too large for a 32-bit
        // int.
        return "type" + std::to_string(testCase.param.type) + "_at_" +
               std::to_string(50LL * testCase.param.units);
    });

TEST_F(Belts, ReenteringBelowOneHundredMillionShowsBeltOneHalfWayAtRest) {
    store().setBool(save::beltConveyorOn[0].name, true);
    store().setFloat(save::productRate.name, 2e5);
    // 4,000 units make the same 200,000 a second as the stored rate, so both sources agree on a
    // value between the thresholds of belts 1 and 2.
    own(4, 4000);
    start();
    ASSERT_NE(belt(1), nullptr);
    EXPECT_EQ(belt(1)->getPositionX(), -720);
    EXPECT_TRUE(game->isBelt1Waiting());
    EXPECT_EQ(belt(1)->getNumberOfRunningActions(), 1u) << "only the bobbing";
    EXPECT_EQ(belt(2), nullptr);
}

// Back in the scene below 1e8, belt 1 waits half-way; when the rate then
// reaches 1e8 it glides on from there to its place in 20 s as belt 2 comes.
TEST_F(Belts, BeltOneGlidesOnFromHalfWayWhenTheRateReachesOneHundredMillionAfterReentry) {
    store().setBool(save::beltConveyorOn[0].name, true);
    store().setFloat(save::productRate.name, 2e5);
    own(4, 4000);
    start();
    ASSERT_EQ(belt(1)->getPositionX(), -720);
    tick();
    harness.stepSeconds(5);
    EXPECT_EQ(belt(1)->getPositionX(), -720) << "still waiting at 200,000 a second";

    factory(1).setNumbers(200'000'000);  // 100,000,000 a second more
    tick();
    tick();
    ASSERT_NE(belt(2), nullptr);
    EXPECT_FALSE(game->isBelt1Waiting());
    harness.stepSeconds(10);
    // Ten of the twenty seconds cover half of the 720 points left: -720 + 360 = -360.
    EXPECT_NEAR(belt(1)->getPositionX(), -360, 10) << "half-way through its glide";
    harness.stepSeconds(10.1);
    EXPECT_FLOAT_EQ(belt(1)->getPositionX(), 0);
    harness.stepSeconds(5);
    EXPECT_FLOAT_EQ(belt(1)->getPositionX(), 0) << "and stays";
}

TEST_F(Belts, ReenteringAboveOneHundredMillionShowsBeltsInPlace) {
    for (int n = 0; n < 2; ++n) {
        store().setBool(save::beltConveyorOn[n].name, true);
    }
    // No factories are needed, because the belts are placed from the stored rate and flags before
    // the test runs any tick.
    store().setFloat(save::productRate.name, 2e8);
    start();
    EXPECT_EQ(belt(1)->getPositionX(), 0);
    EXPECT_EQ(belt(2)->getPositionX(), 0);
    EXPECT_EQ(belt(2)->getOpacity(), 255);
    EXPECT_FALSE(game->isBelt1Waiting());
}

TEST_F(Belts, TheSubmarineShrinksOnceBeltThreeIsBuilt) {
    // Only belt 3's flag is set and no rate is stored, so the smaller size follows from the saved
    // flag, not from current production.
    store().setBool(save::beltConveyorOn[2].name, true);
    start();
    kiln::Node* submarine = harness.find("submarine");
    EXPECT_FLOAT_EQ(submarine->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(submarine->getPositionX(), 720);
}

TEST_F(Belts, PrefillSpawnsThirtyPerRunningBelt) {
    // No belt flag is set, so the prefill goes by the stored rate alone; 2e11 is enough for all
    // four types, and 4 times 30 makes the 120.
    store().setFloat(save::productRate.name, 2e11);
    start();
    // Types 1 to 4 ride at z 29-30, 25-26, 22-23 and 19-20.
    const std::set<int> rideZ{19, 20, 22, 23, 25, 26, 29, 30};
    int sprites = 0;
    for (const auto& child : game->getStage()->getChildren()) {
        // Unnamed sprites at one of the ride heights are the riders; the name and z order tests
        // leave the stage's other nodes out of the count.
        if (dynamic_cast<kiln::Sprite*>(child.get()) && child->getName().empty() &&
            rideZ.contains(child->getLocalZOrder())) {
            ++sprites;
        }
    }
    EXPECT_EQ(sprites, 120);
}

}  // namespace
