/*
 * Runs the main scene through whole invasions in simulated time: the wait, the rounds of damage,
 * the leaving or the beam, and the wait after it. Tests fill the store, call start(), step with
 * waitForUkon() or the harness, then read the outcome from the store, the tagged and named nodes
 * and the sound log. The stage holds the ukon and its damage label, while the beam's nodes hang on
 * the game itself. Many waits run slightly past a due time, such as 5.05 s for a 5 s round, so
 * that the step has surely happened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "engine/store/store.h"
#include "game/collection/collection_index_layer.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "tests/harness/harness.h"
#include "tests/main/stand_in_screen.h"

namespace {

// The main scene over the game's own assets, so the ukon pictures and the beam
// animation are the real ones. Set the store, then start().
class Invasion : public ::testing::Test {
protected:
    // Call it once the store is filled, since the scene is created here. It sets game, a plain
    // pointer into the scene that ends with the harness, so a new harness needs a new start().
    void start() {
        store().setInt("openningDoneFlg", 1);
        harness->run(MainGame::createScene());
        harness->step();
        game = harness->scene()->getChildByTag<MainGame>(MainGame::kTag);
        ASSERT_NE(game, nullptr);
    }

    kiln::Store& store() { return harness->store(); }
    double stock() { return store().getDouble("_chinsuko", 0); }
    kiln::Node* ukon() { return game->getStage()->getChildByTag(MainGame::kUkonTag); }

    // Steps until an ukon is on the stage; the seconds it took, or -1.
    double waitForUkon(double atMost) {
        // Counts 60 frames to the second and looks before it steps: a ukon already there gives 0,
        // one first seen after 2700 steps gives 45.
        for (int frame = 0; frame < atMost * 60; ++frame) {
            if (ukon()) {
                return frame / 60.0;
            }
            harness->step();
        }
        // Catches a ukon that came with the very last step. As absence is -1, tests ask for a
        // result of at least 0 or below 0.
        return ukon() ? atMost : -1;
    }

    // Searches depth first, the node itself included, so the marks are found wherever in the
    // game's tree they hang.
    static bool hasTag(kiln::Node& node, int tag) {
        if (node.getTag() == tag) {
            return true;
        }
        for (const auto& child : node.getChildren()) {
            if (hasTag(*child, tag)) {
                return true;
            }
        }
        return false;
    }
    bool ukonMark() { return hasTag(*game, MainGame::kUkonMarkTag); }
    bool collectionMark() { return hasTag(*game, MainGame::kCollectionMarkTag); }

    // Either picture, whichever the blink shows.
    bool tapUkon() { return harness->tap("ukon") || harness->tap("ukonBlink"); }

    // Taps the ukon and lets the beam play out.
    void repel() {
        ASSERT_TRUE(tapUkon());
        // Longer than the beam: the tap test below finds it still playing 1.0 s after the tap and
        // gone after 2.2 s.
        harness->stepSeconds(2.2);
    }

    // Held by pointer so that a test can destroy the harness and build another within one run.
    std::unique_ptr<milfos::test::Harness> harness = std::make_unique<milfos::test::Harness>();
    MainGame* game = nullptr;
};

TEST_F(Invasion, AnUkonComesAfter45SecondsAndTakesItsShareEvery5) {
    // With so small a stock kind 0 comes, whose share is 0.12. The first round takes 12 and leaves
    // 88, the second takes 10.56 and leaves 77.44, and the broken total is 22.56.
    store().setDouble("_chinsuko", 100);
    start();
    EXPECT_NEAR(waitForUkon(50), 45, 0.1);
    EXPECT_TRUE(ukonMark());
    EXPECT_EQ(store().getInt("_visitUkon", 0), 1);
    EXPECT_EQ(dynamic_cast<kiln::Button*>(ukon())->getPosition(), kiln::Vec2(20, 2595));

    harness->stepSeconds(5.05);
    auto* damage = dynamic_cast<kiln::Label*>(game->getStage()->getChildByName("ukonDamage"));
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->getString(), "-12");
    EXPECT_NEAR(stock(), 88, 1e-4);

    harness->stepSeconds(5.05);
    EXPECT_NEAR(stock(), 77.44, 1e-4);
    EXPECT_NEAR(store().getDouble("_breakChinsuko", 0), 22.56, 1e-4);
    // The stock label shows whole units, 77 for 77.44, and gets a few frames to follow the store.
    harness->step(5);
    EXPECT_EQ(dynamic_cast<kiln::Label*>(harness->find("stockLabel"))->getString(),
              "77 ちんすこう");
}

TEST_F(Invasion, TheUkonBlinksBetweenItsTwoPictures) {
    store().setDouble("_chinsuko", 100);
    start();
    ASSERT_GE(waitForUkon(50), 0);
    kiln::Node* second = game->getStage()->getChildByTag(MainGame::kUkonBlinkTag);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(ukon()->isVisible());
    EXPECT_FALSE(second->isVisible());
    // The pictures swap every half second. The checks fall at 0.55 s and 1.05 s, just after a
    // swap, with the first picture back at the second check.
    harness->stepSeconds(0.55);
    EXPECT_FALSE(ukon()->isVisible());
    EXPECT_TRUE(second->isVisible());
    harness->stepSeconds(0.5);
    EXPECT_TRUE(ukon()->isVisible());
}

TEST_F(Invasion, AnUntappedUkonDoesAtMostNineRoundsAndLeavesAt45Seconds) {
    store().setDouble("_chinsuko", 1e6);
    start();
    ASSERT_GE(waitForUkon(50), 0);
    int rounds = 0;
    double last = stock();
    // 44 s frame by frame, one round counted for each fall. Taking the new stock every frame keeps
    // a rise from hiding a later fall.
    for (int frame = 0; frame < 44 * 60; ++frame) {
        harness->step();
        if (stock() < last) {
            ++rounds;
        }
        last = stock();
    }
    EXPECT_NE(ukon(), nullptr) << "still there at 44 s";
    harness->stepSeconds(1.1);
    EXPECT_EQ(ukon(), nullptr) << "gone at 45 s";
    EXPECT_FALSE(ukonMark());
    // ukon() looks by tag and finds nothing, yet the tap looks by name and still hits the fading
    // picture. The tag goes when the leaving starts, the name only when the node is removed.
    ASSERT_TRUE(tapUkon()) << "still fading out";
    EXPECT_EQ(game->getChildByName("animation"), nullptr) << "a leaving ukon takes no beam";
    harness->stepSeconds(1.0);
    // A round in the last two seconds is added here. The ninth is due at 45 s, the moment of
    // leaving, so 8 and 9 are both accepted.
    rounds += stock() < last ? 1 : 0;
    EXPECT_GE(rounds, 8);
    EXPECT_LE(rounds, 9);
    EXPECT_EQ(game->getStage()->getChildByName("ukon"), nullptr) << "faded out and removed";
    EXPECT_EQ(store().getInt("_beatOffUkon", 0), 0);

    // About a second of the 120 has passed. None within 100 s and then one within 25 s puts the
    // wait between those bounds.
    EXPECT_LT(waitForUkon(100), 0) << "the next one waits the kind's 120 s";
    EXPECT_GE(waitForUkon(25), 0);
}

TEST_F(Invasion, AStockOf11TakesNoDamage) {
    // 11 is enough for a ukon to come but not for it to take anything. The 40 s cover the time of
    // eight rounds.
    store().setDouble("_chinsuko", 11);
    start();
    ASSERT_GE(waitForUkon(50), 0);
    harness->stepSeconds(40);
    EXPECT_DOUBLE_EQ(stock(), 11);
    EXPECT_EQ(store().getDouble("_breakChinsuko", 0), 0);
}

TEST_F(Invasion, NoneStartsWhileTheStockIs10OrLess) {
    // 10 is the limit itself and still too little, so 60 s pass with no ukon although 45 would do
    // otherwise.
    store().setDouble("_chinsuko", 10);
    start();
    EXPECT_LT(waitForUkon(60), 0);
    store().setDouble("_chinsuko", 11);
    EXPECT_NEAR(waitForUkon(50), 45, 0.2) << "the wait starts when the stock is enough";
}

TEST_F(Invasion, AnOpenStoryPutsTheInvasionOffForAWholeInterval) {
    store().setDouble("_chinsuko", 100);
    start();
    game_event::send(game_event::talkNoteEventFlagChange, true);
    // One second past the due time: the timer ran out at 45 s with the story open and started
    // over. The next ukon is due at 90 s, which is 44 s from here.
    harness->stepSeconds(46);
    EXPECT_EQ(ukon(), nullptr);
    game_event::send(game_event::talkNoteEventFlagChange, false);
    EXPECT_NEAR(waitForUkon(50), 44, 0.2) << "the timer restarted at 45 s";
}

TEST_F(Invasion, TheOfflineEventBringsTheInvasionForward) {
    store().setDouble("_chinsuko", 100);
    start();
    harness->stepSeconds(15);
    game_event::send(game_event::fromAppShellFormationUkon);
    EXPECT_NEAR(waitForUkon(10), 2, 0.1) << "30 s were left";
}

// Arming the timer during an invasion would let the next ukon form over the
// one still on the line; the advance is for the wait only.
TEST_F(Invasion, TheOfflineEventLeavesAnInvasionUnderWayAlone) {
    store().setDouble("_chinsuko", 1e6);
    start();
    ASSERT_GE(waitForUkon(50), 0);
    // An armed timer would run out about 2 s later, far inside the 44 s stepped below, and those
    // end before the ukon leaves at 45 s.
    for (int i = 0; i < 3; ++i) {
        game_event::send(game_event::fromAppShellFormationUkon);
    }
    harness->stepSeconds(44);
    EXPECT_EQ(store().getInt("_visitUkon", 0), 1) << "no second ukon while the first stays";
    EXPECT_TRUE(ukonMark()) << "the mark toggles once per ukon";
}

TEST_F(Invasion, ATapFiresOneBeamThatBlocksTheStageAndRepels) {
    store().setDouble("_chinsuko", 100);
    start();
    ASSERT_GE(waitForUkon(50), 0);
    // Proves that a tap here counts while no beam plays; without it the unchanged count further
    // down would say nothing about blocking.
    ASSERT_TRUE(harness->tap("submarine"));
    ASSERT_EQ(store().getInt("_tapSubmarine", 0), 1) << "the submarine takes taps";
    harness->audio().clearLog();
    ASSERT_TRUE(tapUkon());
    EXPECT_NE(game->getChildByName("animation"), nullptr);
    EXPECT_NE(game->getChildByName("animeLayer"), nullptr);
    EXPECT_NE(game->getChildByName("camera"), nullptr);
    // The second tap still lands on the ukon. The single "beam.ogg" below shows that it fired no
    // second beam.
    ASSERT_TRUE(tapUkon());
    // Counted before the camera is tapped, so a node added by the picture-taking would show.
    const std::size_t children = game->getChildrenCount();
    ASSERT_TRUE(harness->tap("camera"));
    EXPECT_EQ(harness->engine().director().takeCaptureRequests().size(), 1u)
        << "the beam's camera takes a picture";
    EXPECT_EQ(game->getChildrenCount(), children);
    EXPECT_EQ(harness->audio().filesOf("playEffect"), std::vector<std::string>{"beam.ogg"});

    const double before = stock();
    const int taps = store().getInt("_tapSubmarine", 0);
    ASSERT_TRUE(harness->tap("submarine"));
    harness->stepSeconds(1.0);
    EXPECT_EQ(store().getInt("_tapSubmarine", 0), taps) << "the stage is blocked";
    EXPECT_DOUBLE_EQ(stock(), before) << "no damage while the beam plays";
    EXPECT_NE(ukon(), nullptr);

    harness->stepSeconds(1.2);
    EXPECT_EQ(game->getChildByName("animation"), nullptr);
    EXPECT_EQ(game->getChildByName("animeLayer"), nullptr);
    EXPECT_EQ(game->getChildByName("camera"), nullptr);
    EXPECT_EQ(ukon(), nullptr);
    EXPECT_FALSE(ukonMark());
    EXPECT_EQ(store().getInt("_beatOffUkon", 0), 1);
    // The beaten state is stored as text and the new flag as a bool, the same two keys the
    // collection screen reads.
    EXPECT_EQ(store().getString("collectionOn0", ""), "true");
    EXPECT_TRUE(store().getBool("CollectionNewFlagForUkon0", false));
    EXPECT_EQ(store().getInt("CollectionNewCount", 0), 1);
    EXPECT_TRUE(collectionMark());
    EXPECT_LT(waitForUkon(100), 0) << "waiting again, for the kind's 120 s";
}

// What a repel of kind 0 does to the collection, by what was known before.
TEST_F(Invasion, RepellingAKindMarksItNewOnlyTheFirstTime) {
    // Only an unknown kind raises the count, and the mark is expected only when the count leaves
    // 0: from 0 to 1 shows it, from 2 to 3 does not.
    struct Case {
        bool known;
        int countBefore;
        int countAfter;
        bool mark;
    };
    for (const Case c : {Case{false, 0, 1, true}, Case{false, 2, 3, false}, Case{true, 0, 0, false},
                         Case{true, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "known " << c.known << ", count " << c.countBefore);
        // Assigning the new harness alone would build it while the old one still lives. From here
        // until start() the game pointer is stale and must not be used.
        harness.reset();  // one engine at a time
        harness = std::make_unique<milfos::test::Harness>();
        store().setDouble("_chinsuko", 100);
        store().setString("collectionOn0", c.known ? "true" : "false");
        store().setInt("CollectionNewCount", c.countBefore);
        start();
        // Takes the mark off after the start, so one seen after the repel was put there by the
        // repel.
        game->menuMarkCollectionOff();
        ASSERT_GE(waitForUkon(50), 0);
        repel();
        EXPECT_EQ(store().getInt("CollectionNewCount", 0), c.countAfter);
        EXPECT_EQ(store().getBool("CollectionNewFlagForUkon0", false), !c.known);
        EXPECT_EQ(collectionMark(), c.mark);
        EXPECT_EQ(store().getInt("_beatOffUkon", 0), 1);
    }
}

// Item 5 writes "rewriteParam5" = "2"; read as ukon kind 5's fraction it
// would make that kind harmless.
TEST_F(Invasion, BuyingItem5LeavesKind5Harmful) {
    // A record of 1e7 opens the band of kinds 0 to 5, the smallest that holds kind 5.
    store().setDouble("_chinsuko", 1e7);
    store().setDouble("_maxPossessionChinsuko", 1e7);
    store().setString("rewriteParam5", "2");
    for (int kind = 0; kind < 9; ++kind) {
        // One second in place of 120 keeps the many invasions short; only the first waits the full
        // 45 s.
        store().setString("nextWaitingTime" + std::to_string(kind), "1");
    }
    start();
    bool metKind5 = false;
    // Stops at the first kind 5. With six equally likely kinds, the chance of missing it in 60
    // draws is (5/6)^60, about 1 in 56,000.
    for (int invasion = 0; invasion < 60 && !metKind5; ++invasion) {
        // Refilled each time, so that the share below is measured against exactly 1e7.
        store().setDouble("_chinsuko", 1e7);
        ASSERT_GE(waitForUkon(50), 0);
        harness->stepSeconds(5.05);
        const double share = 1 - stock() / 1e7;
        EXPECT_GT(share, 0.1) << "every kind of the band does damage";
        // One round of kind 5 leaves 6.7e6, a share of 0.33. The nearest other kind of the band
        // takes 0.30, far outside the tolerance.
        metKind5 = std::abs(share - 0.33) < 1e-4;
        repel();
    }
    EXPECT_TRUE(metKind5);
}

TEST_F(Invasion, TheCollectionButtonOpensAndClosesTheCollection) {
    start();
    harness->audio().clearLog();
    ASSERT_TRUE(harness->tap("collectionButton"));
    EXPECT_EQ(harness->audio().filesOf("playEffect"), std::vector<std::string>{"menubtn.ogg"});
    auto* collection = game->getChildByTag<CollectionIndexLayer>(MainGame::kCollectionTag);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->getLocalZOrder(), 10);
    ASSERT_TRUE(harness->tap("collectionButton"));
    EXPECT_EQ(game->getChildByTag(MainGame::kCollectionTag), nullptr);

    // Over the shop or the history it takes their place.
    for (int other : {MainGame::kShopTag, MainGame::kHistoryTag}) {
        game->getScreens().push(milfos::test::StandInScreen::create({10, other}));
        ASSERT_TRUE(harness->tap("collectionButton"));
        EXPECT_EQ(game->getChildByTag(other), nullptr) << other;
        EXPECT_NE(game->getChildByTag<CollectionIndexLayer>(MainGame::kCollectionTag), nullptr)
            << other;
        // Closes the collection again, so the next round starts with no screen open.
        ASSERT_TRUE(harness->tap("collectionButton"));
        EXPECT_EQ(game->getChildByTag(MainGame::kCollectionTag), nullptr) << other;
    }
}

}  // namespace
