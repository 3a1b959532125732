#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;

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

TEST_P(Throttle, FollowsTheRateOfThePreviousTick) {
    store().setFloat(save::productRate.name, GetParam().rate);
    start();
    tick();
    EXPECT_EQ(game->getBeltThrottle(), GetParam().throttle);
}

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
    harness.stepSeconds(21);
    EXPECT_FLOAT_EQ(belt(1)->getPositionX(), -720);
    EXPECT_EQ(belt(2), nullptr);
}

TEST_F(Belts, BeltTwoArrivingMovesBeltOneOnFromWhereItIs) {
    own(4, 2000);
    start();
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
    harness.step(10);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(belt(n), nullptr) << n;
        EXPECT_TRUE(built(n)) << n;
    }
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
    harness.step(4 * 5);
    EXPECT_EQ(overflow(), 1) << "on the fifth";
    harness.step(4 * 5);
    EXPECT_EQ(overflow(), 1);
    harness.step(5);
    EXPECT_EQ(overflow(), 2);
}

TEST_F(Belts, ReenteringBelowOneHundredMillionShowsBeltOneHalfWayAtRest) {
    store().setBool(save::beltConveyorOn[0].name, true);
    store().setFloat(save::productRate.name, 2e5);
    own(4, 4000);
    start();
    ASSERT_NE(belt(1), nullptr);
    EXPECT_EQ(belt(1)->getPositionX(), -720);
    EXPECT_TRUE(game->isBelt1Waiting());
    EXPECT_EQ(belt(1)->getNumberOfRunningActions(), 1u) << "only the bobbing";
    EXPECT_EQ(belt(2), nullptr);
}

TEST_F(Belts, ReenteringAboveOneHundredMillionShowsBeltsInPlace) {
    for (int n = 0; n < 2; ++n) {
        store().setBool(save::beltConveyorOn[n].name, true);
    }
    store().setFloat(save::productRate.name, 2e8);
    start();
    EXPECT_EQ(belt(1)->getPositionX(), 0);
    EXPECT_EQ(belt(2)->getPositionX(), 0);
    EXPECT_EQ(belt(2)->getOpacity(), 255);
    EXPECT_FALSE(game->isBelt1Waiting());
}

TEST_F(Belts, TheSubmarineShrinksOnceBeltThreeIsBuilt) {
    store().setBool(save::beltConveyorOn[2].name, true);
    start();
    kiln::Node* submarine = harness.find("submarine");
    EXPECT_FLOAT_EQ(submarine->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(submarine->getPositionX(), 720);
}

TEST_F(Belts, PrefillSpawnsThirtyPerRunningBelt) {
    store().setFloat(save::productRate.name, 2e11);
    start();
    // Types 1 to 4 ride at z 29-30, 25-26, 22-23 and 19-20.
    const std::set<int> rideZ{19, 20, 22, 23, 25, 26, 29, 30};
    int sprites = 0;
    for (const auto& child : game->getStage()->getChildren()) {
        if (dynamic_cast<kiln::Sprite*>(child.get()) && child->getName().empty() &&
            rideZ.contains(child->getLocalZOrder())) {
            ++sprites;
        }
    }
    EXPECT_EQ(sprites, 120);
}

}  // namespace
