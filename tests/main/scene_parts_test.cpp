// The main scene's parts on their own, without the scene around them: the
// belts' throttle across the rates, the invasion's timers at frame lengths a
// scene at 60 frames a second never takes, and an item's booster for a
// factory a scene always has.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/save_data.h"
#include "engine/scene/scroll_view.h"
#include "game/main/belts.h"
#include "game/main/invasion.h"
#include "game/main/item_effects.h"
#include "tests/harness/harness.h"

namespace {

using milfos::test::Harness;

// The harness is declared first, so it exists before the nodes are created and outlives them.
class ScenePart : public ::testing::Test {
protected:
    Harness harness;
    std::shared_ptr<kiln::Node> root = kiln::Node::create();
    std::shared_ptr<kiln::ScrollView> stage = kiln::ScrollView::create();
};

class BeltsPart : public ScenePart {
protected:
    // Takes the belts by value and hands them back, so each rate starts with fresh ones. The stage
    // is shared by all of them.
    Belts ready(Belts belts) {
        belts.load();
        belts.addBatches(*root);
        belts.setStage(stage);
        return belts;
    }

    // Of so many calls that each ask for two sprites on belt 1, the ones that lay them.
    std::vector<int> layingCalls(Belts& belts, int calls) {
        // Compares the number of children before and after each call, so sprites left by earlier
        // belts on the same stage do not matter.
        std::vector<int> laying;
        for (int call = 0; call < calls; ++call) {
            const std::size_t before = stage->getChildren().size();
            belts.carry(2, 1, 0);
            if (stage->getChildren().size() == before + 2) {
                laying.push_back(call);
            }
        }
        return laying;
    }
};

TEST_F(BeltsPart, AfterATickOnlyEveryThrottlePlusOnethCallLaysSprites) {
    struct Case {
        double rate;
        int throttle;
    };
    // The throttle does not simply rise with the rate: it drops from 4 to 2 between 999.9 and
    // 1000, then climbs again to 10.
    for (const Case c : {Case{0, 4}, Case{999.9, 4}, Case{1000, 2}, Case{100000, 4}, Case{1e8, 6},
                         Case{1e10, 8}, Case{1e11, 10}}) {
        SCOPED_TRACE(c.rate);
        Belts belts = ready(Belts());
        belts.feed(c.rate);
        ASSERT_EQ(belts.throttle(), c.throttle);
        // Long enough for four layings: a throttle of 4 gives 20 calls with one laying in every 5.
        // Only the gaps are checked, not which call is the first to lay.
        const std::vector<int> laying = layingCalls(belts, 4 * (c.throttle + 1));
        ASSERT_GE(laying.size(), 3u);
        for (std::size_t i = 1; i < laying.size(); ++i) {
            EXPECT_EQ(laying[i] - laying[i - 1], c.throttle + 1);
        }
    }
}

TEST_F(BeltsPart, TheFirstPlayLaysOnEveryCallAtAnyRate) {
    for (double rate : {0.0, 1e5, 1e11}) {
        SCOPED_TRACE(rate);
        Belts belts = ready(Belts(Belts::Style{.prefill = 50}));
        // The ordinary feed comes first and sets a throttle, so the 0 expected below has to come
        // from feedFirstPlay.
        belts.feed(rate);
        belts.feedFirstPlay(rate);
        EXPECT_EQ(belts.throttle(), 0);
        EXPECT_EQ(layingCalls(belts, 5).size(), 5u);
    }
}

class InvasionPart : public ScenePart {
protected:
    Invasion ready(Invasion::Style style = {}) {
        Invasion invasion(style);
        invasion.setStage(stage);
        // The hooks capture the fixture, not the local invasion, so they remain valid after it is
        // returned.
        invasion.setHooks({[this] { ++marks; }, [this] { ++beams; }});
        return invasion;
    }
    void setStock(double stock) { save::write(save::chinsuko, stock); }
    bool ukonShown() const { return stage->getChildByTag(Invasion::kUkonTag) != nullptr; }
    // Counts the damage labels now on the stage; one that had been removed would no longer be
    // included.
    int bites() const {
        int count = 0;
        for (const auto& child : stage->getChildren()) {
            count += child->getName() == "ukonDamage";
        }
        return count;
    }

    int marks = 0;
    int beams = 0;
};

TEST_F(InvasionPart, TheWaitRunsOnlyOverTheFloorAndAStoryMakesItStartOver) {
    Invasion invasion = ready();
    // Exactly at the floor counts as too little, so even a frame of 100 s starts nothing.
    setStock(Invasion::kStockFloor);
    invasion.frame(100, false);
    EXPECT_TRUE(invasion.isArmed()) << "no wait runs with 10 in stock";

    setStock(11);
    invasion.frame(45, false);
    EXPECT_TRUE(invasion.isArmed()) << "45 s is not yet over the first wait";
    // The wait now stands at 46 s, which would be enough, but the open story sends it back to
    // zero. The 44 s that follow would otherwise bring the total to 90; only the last 2 s make a
    // new 46 and start the invasion.
    invasion.frame(1, true);
    EXPECT_TRUE(invasion.isArmed()) << "a story open when it falls due";
    invasion.frame(44, false);
    EXPECT_TRUE(invasion.isArmed()) << "the wait started over";
    invasion.frame(2, false);
    EXPECT_FALSE(invasion.isArmed());
    EXPECT_TRUE(invasion.isBattle());
    EXPECT_TRUE(ukonShown());
    EXPECT_EQ(marks, 1);
}

TEST_F(InvasionPart, OneLongFrameTakesOneBiteAndTheStayEndsItAt45Seconds) {
    Invasion invasion = ready();
    setStock(1000);
    invasion.start();
    // Several strikes 5 s apart would fit into this frame, yet only one is dealt: missed strikes
    // are not made up.
    invasion.frame(30, false);
    EXPECT_EQ(bites(), 1) << "the count-down came due once";
    EXPECT_LT(save::read(save::chinsuko), 1000);
    invasion.frame(5, false);
    EXPECT_TRUE(invasion.isBattle());
    // 30 + 5 + 10.5 makes 45.5 s, just past the stay, while the 35 s before it were not enough.
    invasion.frame(10.5f, false);
    EXPECT_FALSE(invasion.isBattle()) << "past 45 s on the line";
    EXPECT_TRUE(invasion.isArmed());
    EXPECT_EQ(marks, 2) << "the mark came and went";
    invasion.frame(1, false);
    EXPECT_TRUE(invasion.isArmed()) << "the next wait starts from zero";
}

TEST_F(InvasionPart, TheFirstPlaysUkonComesOnlyWhenCalledAndStaysUntilRepelled) {
    // With timed off neither clock runs: 1000 s bring no ukon here, and another 1000 s do not send
    // it away once start has called it.
    Invasion invasion = ready({.damageLabelY = 2675, .timed = false});
    setStock(1000);
    invasion.frame(1000, false);
    EXPECT_TRUE(invasion.isArmed());
    invasion.start();
    invasion.frame(1000, false);
    EXPECT_TRUE(invasion.isBattle()) << "it never times out";
    // The result tells whether this kind is new to the collection, not merely whether an ukon was
    // driven off.
    EXPECT_TRUE(invasion.repel()) << "the first kind in the collection";
    EXPECT_FALSE(invasion.isBattle());
    EXPECT_TRUE(invasion.isArmed());
    EXPECT_EQ(save::read(save::beatOffUkon), 1);
    // Repelling by a direct call still counts the victory but leaves the second hook alone.
    EXPECT_EQ(beams, 0) << "nothing tapped";
}

class ItemEffectsPart : public ScenePart {
protected:
    void SetUp() override {
        effects.setTargets({.boostFactory =
                                [this](int kind, int factor) {
                                    boosted.emplace_back(kind, factor);
                                    return factoryStands;
                                },
                            .setTapPower = [](int) {}});
    }
    void buyBooster(int kind, int factor) {
        effects.apply({{"rewriteParamName", kind}, {"rewriteParam", factor}});
    }

    ItemEffects effects;
    bool factoryStands = true;
    std::vector<std::pair<int, int>> boosted;
};

TEST_F(ItemEffectsPart, ABoosterForNoStandingFactoryIsNotKeptAsBought) {
    factoryStands = false;
    buyBooster(4, 20);
    EXPECT_EQ(save::read(save::factoryRate(4)), 0) << "or the factory, once built, would miss it";

    factoryStands = true;
    buyBooster(4, 20);
    EXPECT_EQ(save::read(save::factoryRate(4)), 20);
    buyBooster(4, 10);
    EXPECT_EQ(save::read(save::factoryRate(4)), 20);
    // Two entries for three purchases: the first was asked for and refused, the second accepted,
    // and the booster of 10 never reached the factory because 20 was already saved.
    EXPECT_EQ(boosted, (std::vector<std::pair<int, int>>{{4, 20}, {4, 20}}))
        << "a weaker booster is not put on the factory";
}

}  // namespace
