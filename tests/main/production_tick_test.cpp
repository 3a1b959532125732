/*
 * Checks what the main game screen does on its production tick: it pays out stock by frame count,
 * refreshes the labels, raises the record, shows story icons and moves the progress bar. A test
 * writes its starting values into the store, calls start() to build the scene, then steps frames
 * and reads the results from the store and the nodes. start() itself uses up the first frame, so
 * step(5) after it lands on frame 6, where the first tick falls. The store keeps its values across
 * start(), so a loop can rebuild the scene with new ones.
 */
#include <gtest/gtest.h>

#include "core/game_events.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scroll_view.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;

class ProductionTick : public MainGameFixture {
protected:
    // 50 craftsmen make 5 chinsuko a second.
    void startAtRateFive() {
        own(0, 50);
        store().setFloat(save::productRate.name, 5);
        start();
    }

    std::string stockText() {
        return static_cast<kiln::Label*>(harness.find("stockLabel"))->getString();
    }
};

TEST_F(ProductionTick, CountsFramesTicksOnTheSixthThenEveryFifth) {
    startAtRateFive();
    harness.step(4);
    EXPECT_EQ(stockText(), "0 ちんすこう") << "frame 5: no tick yet";
    harness.step(1);
    EXPECT_EQ(stockText(), "0 ちんすこう") << "the first tick adds 0.5, nothing whole";
    EXPECT_FLOAT_EQ(store().getDouble(save::productRate.name, 0), 5) << "rate written each tick";
    EXPECT_EQ(static_cast<kiln::Label*>(harness.find("productRateLabel"))->getString(), "5.0/秒");
    harness.step(4);
    EXPECT_EQ(stored(save::chinsuko), 0) << "frame 10: no second tick yet";
    harness.step(1);
    EXPECT_EQ(stored(save::chinsuko), 1) << "frame 11: the second half carries over";
    EXPECT_EQ(stored(save::grossChinsuko), 1);
    EXPECT_EQ(stockText(), "1 ちんすこう");
    EXPECT_EQ(stored(save::maxPossessionChinsuko), 1) << "the record follows the stock";
}

TEST_F(ProductionTick, RateFiveMakesSixASecond) {
    startAtRateFive();
    harness.step(5);  // through the first tick
    const double before = stored(save::chinsuko);
    // Sixty frames hold twelve ticks of 0.5 each, so a rate of 5 yields 6. With the half left from
    // the first tick the total is 6.5, which reads back as 6.
    harness.step(60);
    EXPECT_EQ(stored(save::chinsuko) - before, 6);
    EXPECT_EQ(stored(save::grossChinsuko) - before, 6);
}

TEST_F(ProductionTick, NothingAccruesWhileAStoryIsOpen) {
    startAtRateFive();
    // Frames 6 to 66 hold 13 ticks, so 6.5 has been made and the label already shows a whole
    // number that could change.
    harness.step(65);
    const double before = stored(save::chinsuko);
    const std::string label = stockText();
    game_event::send(game_event::talkNoteEventFlagChange, true);
    // At this rate 600 frames would otherwise add 60.
    harness.step(600);
    EXPECT_EQ(stored(save::chinsuko), before);
    EXPECT_EQ(stockText(), label);
    game_event::send(game_event::talkNoteEventFlagChange, false);
    harness.step(60);
    EXPECT_EQ(stored(save::chinsuko) - before, 6) << "not made up afterwards";
}

TEST_F(ProductionTick, PicksUpStockChangedInTheStoreByOtherScreens) {
    // Nothing is owned, so the tick itself adds nothing. The label can reach 1,234 only if the
    // tick reads the stock from the store and not from a copy kept since start().
    start();
    store().setDouble(save::chinsuko.name, 1234);
    harness.step(5);
    EXPECT_EQ(stockText(), "1,234 ちんすこう");
    EXPECT_EQ(static_cast<kiln::Label*>(harness.find("productRateLabel"))->getString(), "0.0/秒");
}

// The record only ever rises: a tick writes the stock as the record when it
// is at least the record, and leaves a higher record alone.
TEST_F(ProductionTick, TheRecordKeepsTheHighestStock) {
    struct Case {
        double stock;
        double record;
        double after;
    };
    const Case cases[] = {{800, 1000, 1000}, {1000, 1000, 1000}, {1500, 1000, 1500}};
    for (const Case& c : cases) {
        store().setDouble(save::chinsuko.name, c.stock);
        store().setDouble(save::maxPossessionChinsuko.name, c.record);
        // The values must be in the store before the scene is built. With no factory owned the
        // tick leaves the stock as set, so exactly c.stock is compared with the record.
        start();
        harness.step(5);
        EXPECT_EQ(stored(save::maxPossessionChinsuko), c.after)
            << "stock " << c.stock << ", record " << c.record;
    }
    // Paying from the stock, as the shop does through the store.
    store().setDouble(save::chinsuko.name, 200);
    harness.step(5);
    EXPECT_EQ(stored(save::chinsuko), 200);
    EXPECT_EQ(stored(save::maxPossessionChinsuko), 1500) << "a stock that fell keeps the record";
}

// counter is the stored story progress; talk and note say which icon must show. number is compared
// only when one of them does, so the 0 in the other rows is filler.
struct StoryCase {
    int counter;
    double gross;
    int round;
    bool talk;
    bool note;
    int number;
};

class StorySchedule : public MainGameFixture, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(StorySchedule, ShowsTheIconOfTheStepReached) {
    const StoryCase c = GetParam();
    store().setInt(save::scenarioCompleteFlag.name, c.counter);
    store().setDouble(save::grossChinsuko.name, c.gross);
    store().setInt(save::gameRound.name, c.round);
    start();
    harness.step(5);
    EXPECT_EQ(game->getTalk_icon()->isVisible(), c.talk);
    EXPECT_EQ(game->getStory_icon()->isVisible(), c.note);
    EXPECT_EQ(game->getStory_newicon()->isVisible(), c.talk || c.note);
    if (c.talk) {
        EXPECT_EQ(game->getPendingTalk(), c.number);
    }
    if (c.note) {
        EXPECT_EQ(game->getPendingNote(), c.number);
    }
}

// At counter 7 a gross of 3499 shows nothing and 3500 does, so the bound is inclusive. At counter
// 67 the round counts too: 1e14 is not enough in round 1, while 2.03e13 is in round 2. Talks and
// notes have separate numbers: counter 25 gives note 9, counter 66 talk 46.
INSTANTIATE_TEST_SUITE_P(Steps, StorySchedule,
                         ::testing::Values(StoryCase{0, 0, 1, false, false, 0},
                                           StoryCase{0, 1, 1, true, false, 1},
                                           StoryCase{7, 3499, 1, false, false, 0},
                                           StoryCase{7, 3500, 1, false, true, 1},
                                           StoryCase{25, 5.3e10, 1, false, true, 9},
                                           StoryCase{66, 1.841e13, 1, true, false, 46},
                                           StoryCase{67, 1e14, 1, false, false, 0},
                                           StoryCase{67, 2.02e13, 2, false, false, 0},
                                           StoryCase{67, 2.03e13, 2, true, false, 47},
                                           StoryCase{68, 1e14, 2, false, false, 0}));

class Progress : public MainGameFixture {
protected:
    kiln::ProgressTimer& bar() {
        return *dynamic_cast<kiln::ProgressTimer*>(
            game->getStage()->getChildByTag(MainGame::kProgressTimerTag));
    }
    kiln::Node& marker() { return *game->getStage()->getChildByTag(MainGame::kProgressMarkerTag); }
};

// The test table's thresholds are 100, 200, ... 44500.
TEST_F(Progress, CheckAdvancesWhileGrossIsStrictlyAbove) {
    store().setDouble(save::grossChinsuko.name, 299);
    start();
    // The tap adds 1 and makes the gross 300, which is above 100 and 200 but not above 300: stage
    // 2. The second tap makes it 301 and passes the third threshold.
    ASSERT_TRUE(harness.tap("submarine"));
    harness.stepSeconds(5);
    EXPECT_EQ(stored(save::progressStage), 2) << "a gross of 300 is not above the third threshold";
    ASSERT_TRUE(harness.tap("submarine"));
    harness.stepSeconds(5);
    EXPECT_EQ(stored(save::progressStage), 3);
}

TEST_F(Progress, BarAndMarkerFollowTheStage) {
    store().setInt(save::progressStage.name, 89);  // 20 %
    start();
    EXPECT_FLOAT_EQ(bar().getPercentage(), 20);
    // 89 of 445 stages is 20 %, and 144 is 20 % of the width of 720. The marker thus starts at 740
    // and moves left as the stage rises.
    EXPECT_EQ(marker().getPositionX(), 720 - 144 + 20);
}

TEST_F(Progress, FullStageLeavesTheBarAlone) {
    store().setInt(save::progressStage.name, 100);
    store().setFloat(save::productRate.name, 100);
    own(0, 1000);
    start();
    store().setInt(save::progressStage.name, 445);
    // At 445 the tick skips the bar, which keeps the 100 stages it showed at start(). The stock
    // check below matters because a tick that never ran would leave the bar alone too.
    harness.step(5);
    EXPECT_GT(stored(save::chinsuko), 0) << "the tick ran";
    EXPECT_FLOAT_EQ(bar().getPercentage(), 100.0f / 445 * 100);
    store().setInt(save::progressStage.name, 444);
    harness.step(5);
    EXPECT_FLOAT_EQ(bar().getPercentage(), 444.0f / 445 * 100);
}

}  // namespace
