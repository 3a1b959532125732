/*
 * Plays the tutorial with real taps and simulated time, and checks what is stored, drawn and
 * heard. The current step lives in save::tutorialConditions, so a test writes its save data first,
 * then runs the scene, then taps and reads the step back. The first test walks the whole way from
 * the title to the main game; the others jump to one step through runTutorialAt. Tests that loop
 * over cases build a new Harness per case, so nothing earned in one case reaches the next.
 */
#include "game/main/tutorial.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/factories/factory.h"
#include "game/screens/screen_stack.h"
#include "game/title/title_scene.h"
#include "platform/ad_manager.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::Harness;
using Tracks = std::vector<std::string>;

// A player who has seen the opening, at the given step.
Tutorial* runTutorialAt(Harness& harness, int step) {
    // Both flags are needed: with the first alone the tutorial stays at step 0 and waits for the
    // opening's end, as StepZeroWaitsForTheOpeningToEnd shows.
    save::write(save::openningDoneFlg, 1);
    save::write(save::openingEndFlag, true);
    save::write(save::tutorialConditions, step);
    save::flush();
    harness.run(Tutorial::createScene());
    harness.step();
    // Tutorial and MainGame stand under the same tag, so the type asked for tells them apart. The
    // result is null when the running scene holds no Tutorial.
    return harness.scene()->getChildByTag<Tutorial>(MainGame::kTag);
}

class TutorialTest : public ::testing::Test {
protected:
    // Save data a test needs from the start must be written before this call, which creates the
    // scene. A failed ASSERT ends this function, not the test that called it.
    void startAt(int step) {
        tutorial = runTutorialAt(harness, step);
        ASSERT_NE(tutorial, nullptr);
    }
    int step() { return save::read(save::tutorialConditions); }
    bool talkOpen() { return harness.find("storyTalk") != nullptr; }
    // Taps the talk's panel until it has gone.
    void readTalk() {
        // At most 60 taps 0.4 s apart, 24 s in total, so a talk that fails to close ends in the
        // assertion below and not in an endless loop.
        for (int taps = 0; taps < 60 && talkOpen(); ++taps) {
            harness.tapAt({100, 60});
            harness.stepSeconds(0.4);
        }
        ASSERT_FALSE(talkOpen());
    }
    // Needs tutorial to be set and at least one factory to exist; neither is checked here.
    kiln::Node& firstBuyButton() {
        return *tutorial->game().getFactories().front()->getChildByTag(Factory::kButtonTag);
    }

    Harness harness;
    // Not owned: the scene tree holds the node. Once the scene is replaced this pointer must not
    // be used, so the first test ends by searching the new scene.
    Tutorial* tutorial = nullptr;
};

// A new player, tapping as a player would, from the title to the main game.
TEST_F(TutorialTest, AFreshInstallPlaysFromTheTitleThroughTheTutorialIntoTheMainGame) {
    harness.run(TitleScene::createScene());
    // The extra 0.1 s here and after the fade carries the clock just past the end of the timed
    // phase.
    harness.stepSeconds(TitleScene::kSplashSeconds + 0.1);
    EXPECT_EQ(save::read(save::timeSpeed), 1);
    harness.tapAt({360, 640});
    harness.stepSeconds(TitleScene::kFadeSeconds + 0.1);
    tutorial = harness.scene()->getChildByTag<Tutorial>(MainGame::kTag);
    ASSERT_NE(tutorial, nullptr);

    // The opening first; the first talk waits for its end.
    auto* opening = dynamic_cast<kiln::ScrollView*>(harness.find("openingScroll"));
    ASSERT_NE(opening, nullptr);
    harness.stepSeconds(2);
    EXPECT_FALSE(talkOpen());
    // Moves the finger 800 units up the screen to bring the foot of the opening, where its button
    // stands, into reach. The second that follows lets the scroll come to rest before the tap.
    harness.drag({360, 200}, {360, 1000}, 20, 8);
    harness.stepSeconds(1);
    ASSERT_TRUE(harness.tap("openingNext"));
    harness.stepSeconds(0.2);
    ASSERT_TRUE(talkOpen()) << "talk 1 opens once the opening has ended";
    readTalk();
    harness.stepSeconds(0.2);
    // Reading talk 1 to its end is what moves the step from 0 to 1.
    ASSERT_EQ(step(), 1);

    // Step 1: fifteen taps on the submarine, under the arrow.
    EXPECT_NE(harness.find("tutorialArrow"), nullptr);
    for (int tap = 1; tap <= 15; ++tap) {
        ASSERT_TRUE(harness.tap("submarine")) << tap;
        // The step changes within the tap itself: after the 14th it is still 1, after the 15th it
        // is 2, with no frame run in between.
        EXPECT_EQ(step(), tap < 15 ? 1 : 2) << tap;
    }
    harness.stepSeconds(0.2);
    // tap() answers true although the submarine is switched off in step 2, so its result does not
    // tell whether a button reacted. The two counters, still at 15, do.
    ASSERT_TRUE(harness.tap("submarine"));
    EXPECT_EQ(save::read(save::tutorialSubMarinTapCount), 15) << "the 16th tap does nothing";
    EXPECT_EQ(save::read(save::tapSubmarine), 15);

    // Step 2: the first factory, with the 15 chinsuko earned.
    harness.tapNode(firstBuyButton());
    harness.stepSeconds(0.5);
    ASSERT_NE(harness.find("popupBuyButton"), nullptr);
    ASSERT_TRUE(harness.tap("popupBuyButton"));
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(save::read(save::factoryCount(0)), 1);
    harness.stepSeconds(0.5);

    // Step 3: the ukon comes 3 s later and is repelled.
    harness.stepSeconds(Tutorial::kInvasionDelay + 0.2);
    ASSERT_NE(harness.find("ukon"), nullptr);
    // The second tap is tried only when the first finds nothing to hit, so one tap lands whichever
    // picture is up.
    ASSERT_TRUE(harness.tap("ukon") || harness.tap("ukonBlink")) << "one of its pictures shows";
    harness.stepSeconds(3);
    ASSERT_EQ(step(), 4);

    // Step 4: the talk icon opens talk 2.
    harness.stepSeconds(0.2);
    ASSERT_TRUE(harness.tap("talkIcon"));
    harness.stepSeconds(0.2);
    ASSERT_TRUE(talkOpen());
    readTalk();
    harness.stepSeconds(0.5);

    // The end of talk 2 replaces the scene: the same tag now yields a MainGame and no Tutorial.
    // The checks after it make sure that the progress made in the tutorial is carried over.
    ASSERT_EQ(harness.scene()->getChildByTag<Tutorial>(MainGame::kTag), nullptr);
    ASSERT_NE(harness.scene()->getChildByTag<MainGame>(MainGame::kTag), nullptr);
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(save::read(save::scenarioCompleteFlag), 2);
    EXPECT_EQ(save::read(save::openningDoneFlg), 1);
    EXPECT_TRUE(save::read(save::openingEndFlag));
    EXPECT_EQ(save::read(save::tutorialSubMarinTapCount), 15);
    EXPECT_EQ(save::read(save::factoryCount(0)), 1);
}

// Does without startAt, which would store the opening's end as well. The flag is set while the
// scene is running, so the tutorial has to look at it again and again, not just once at its start.
TEST_F(TutorialTest, StepZeroWaitsForTheOpeningToEnd) {
    save::write(save::openningDoneFlg, 1);  // seen, but its end never stored
    harness.run(Tutorial::createScene());
    harness.stepSeconds(3);
    EXPECT_FALSE(talkOpen());
    save::write(save::openingEndFlag, true);
    harness.stepSeconds(0.2);
    EXPECT_TRUE(talkOpen());
    EXPECT_EQ(harness.audio().filesOf("playBackgroundMusic").back(), "talkBGM.ogg");
}

// Each step's arrow: where it stands, on what, and which way it points.
TEST(TutorialArrows, EachStepPointsAtItsControl) {
    struct Case {
        int step;
        kiln::Vec2 position;
        // Tells whether the arrow hangs on the stage or on the game node itself. The position is
        // relative to that parent, so y 2620 can lie above a screen 1280 high.
        bool onStage;
        float rotation;
        bool submarineOn;
    };
    const Case cases[] = {
        {1, {590, 2620}, true, 0, true},
        {2, {640, 2290}, true, 0, false},
        {4, {555, 1010}, false, 270, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Harness harness;
        auto* tutorial = runTutorialAt(harness, c.step);
        ASSERT_NE(tutorial, nullptr);
        harness.stepSeconds(0.2);
        kiln::Node* arrow = harness.find("tutorialArrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getTag(), Tutorial::kArrowTag);
        EXPECT_EQ(arrow->getLocalZOrder(), Tutorial::kArrowZOrder);
        EXPECT_EQ(arrow->getPosition(), c.position);
        EXPECT_EQ(arrow->getParent() == &tutorial->game(), !c.onStage);
        // The turn is on the inner picture, while the outer node carries the position, tag and z
        // order.
        EXPECT_FLOAT_EQ(arrow->getChildByName("tutorialArrowArrow")->getRotation(), c.rotation);
        auto* submarine = dynamic_cast<kiln::Button*>(harness.find("submarine"));
        EXPECT_EQ(submarine->isTouchEnabled(), c.submarineOn);
        EXPECT_EQ(tutorial->game().getTalk_icon()->isVisible(), c.step == 4)
            << "only step 4 shows it";
    }
}

// The popup opens even without the money, and the refusal comes at its buy button: ng.ogg is the
// one sound played, and step and factory count stay as they were.
TEST_F(TutorialTest, AnUnaffordablePurchaseDoesNotAdvance) {
    startAt(2);
    harness.stepSeconds(0.2);
    harness.audio().clearLog();
    harness.tapNode(firstBuyButton());
    harness.stepSeconds(0.5);
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"popup.ogg"}) << "not popup2.ogg";
    EXPECT_NE(harness.find("popupArrow"), nullptr);
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("popupBuyButton"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"ng.ogg"});
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(save::read(save::factoryCount(0)), 0);
}

TEST_F(TutorialTest, OnlyStepThreeBringsAnInvasionAndItNeverTimesOut) {
    save::write(save::chinsuko, 1e6);
    startAt(1);
    // Two minutes in step 1 bring no ukon, while the same savings in step 3 bring one after 3 s,
    // as the next test shows.
    harness.stepSeconds(120);
    EXPECT_EQ(save::read(save::visitUkon), 0) << "no invasion on the timer";
}

// Also what a restart in step 3 does: a new invasion 3 s after the start.
TEST_F(TutorialTest, StepThreesInvasionComesThreeSecondsInAndStays) {
    save::write(save::chinsuko, 1e6);
    startAt(3);
    // Brackets the delay: nothing at 2.8 s, the ukon there at 3.2 s.
    harness.stepSeconds(Tutorial::kInvasionDelay - 0.2);
    EXPECT_EQ(harness.find("ukon"), nullptr);
    harness.stepSeconds(0.4);
    ASSERT_NE(harness.find("ukon"), nullptr);
    harness.stepSeconds(300);
    EXPECT_NE(harness.find("ukon"), nullptr) << "it never times out";
    EXPECT_LT(save::read(save::chinsuko), 1e6) << "but it takes its share";
    EXPECT_EQ(step(), 3);
}

TEST_F(TutorialTest, TheBottomMenuAndTheCameraNeverReact) {
    startAt(1);
    harness.stepSeconds(0.2);
    for (const char* button :
         {"homeButton", "shopButton", "collectionButton", "storyButton", "cameraButton"}) {
        harness.audio().clearLog();
        // The result is left unchecked on purpose of the test: what counts is that no sound plays
        // and no screen opens.
        harness.tap(button);
        harness.step();
        EXPECT_TRUE(harness.audio().filesOf("playEffect").empty()) << button;
        EXPECT_TRUE(tutorial->game().getScreens().empty()) << button;
    }
}

// The dead offer-wall button lies exactly over the recommend button, which
// opens a full-screen ad in the main game: in the tutorial neither reacts.
TEST(TutorialOfferWall, ATapOnItDoesNothingInEveryStep) {
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        Harness harness;
        milfos::test::HostCalls calls;
        runTutorialAt(harness, step);
        harness.stepSeconds(0.2);
        AdManager::GetInstance().ShowRecommend();  // as the overlay ad's turn shows it
        harness.audio().clearLog();
        // Forgets the calls made by ShowRecommend itself, so that what is recorded from here on
        // comes from the tap.
        calls.forget();
        kiln::Node* offerWall = harness.find("offerWallButton");
        ASSERT_NE(offerWall, nullptr);
        // Equal boxes make the test meaningful: a tap that passed through the offer wall would
        // land on the recommend button.
        EXPECT_EQ(offerWall->getBoundingBox(), harness.find("recommendButton")->getBoundingBox());
        harness.tapNode(*offerWall);
        harness.step();
        for (const auto& call : calls.all()) {
            // The first letter is left out so that the search matches the word with a capital or a
            // small i.
            EXPECT_EQ(call.method.find("nterstitial"), std::string::npos) << call;
        }
        EXPECT_TRUE(harness.audio().filesOf("playEffect").empty());
        EXPECT_EQ(save::read(save::tutorialConditions), step);
    }
}

// Here belt 1 comes in whole, as the upper belts do in the main game: a 10 s
// fade-in over the first half of a 20 s slide from x = -1440 to its place.
TEST_F(TutorialTest, BeltOneFadesInAndSlidesAllTheWayIn) {
    save::write(save::factoryCount(4), 20);  // 1,000 a second from the second tick on
    startAt(1);
    harness.step(9);
    kiln::Node* belt = harness.find("belt1");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->getTag(), MainGame::kBelt1Tag);
    EXPECT_EQ(belt->getLocalZOrder(), 28);
    // Stored when the slide begins, not when it ends, so a restart halfway finds the belt built
    // and puts it straight in place, as the next test checks.
    EXPECT_TRUE(save::read(save::beltConveyorOn[0]));
    struct Moment {
        double at;
        float x;
        float opacity;
    };
    // The slide covers 1440 / 20 = 72 units a second: at 5 s x is -1440 + 360 = -1080, and the
    // opacity is 5 / 10 of 255 = 127.5. The moment at 40 s shows that the belt stops at 0.
    const Moment moments[] = {{0, -1440, 0},   {5, -1080, 127.5f}, {10, -720, 255},
                              {15, -360, 255}, {20, 0, 255},       {40, 0, 255}};
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // The table holds times since the belt appeared, but stepSeconds takes a duration, so the
        // time already run is subtracted.
        harness.stepSeconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(belt->getPositionX(), m.x, 3);
        EXPECT_NEAR(belt->getOpacity(), m.opacity, 3);
        EXPECT_GE(belt->getPositionY(), 2520) << "bobbing from the start";
        EXPECT_LE(belt->getPositionY(), 2525);
    }
}

TEST_F(TutorialTest, ABuiltBeltOneStandsInPlaceAtAnyRate) {
    save::write(save::beltConveyorOn[0], true);
    startAt(1);
    kiln::Node* belt = harness.find("belt1");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->getPositionX(), 0);
    EXPECT_NEAR(belt->getPositionY(), 2525, 5) << "bobbing";
    EXPECT_EQ(belt->getOpacity(), 255);
    // A single action means that neither the fade nor the slide was started again.
    EXPECT_EQ(belt->getNumberOfRunningActions(), 1u) << "only the bobbing";
    EXPECT_FALSE(tutorial->game().isBelt1Waiting());
}

// One sprite per chinsuko of the tap, at most 21; the main game's few
// sprites for its big tap powers do not count here.
TEST(TutorialTap, ThrowsOneSpritePerChinsukoUpToTwentyOne) {
    const std::pair<int, int> cases[] = {{1, 1},   {7, 7},    {20, 20},   {21, 21},
                                         {22, 21}, {400, 21}, {10000, 21}};
    for (const auto& [power, sprites] : cases) {
        SCOPED_TRACE(power);
        Harness harness;
        save::write(save::shotShell, power);
        Tutorial* tutorial = runTutorialAt(harness, 1);
        ASSERT_NE(tutorial, nullptr);
        // Remembers the stage's children by address, so that those added by the tap can be told
        // from those already there.
        std::set<kiln::Node*> before;
        for (const auto& child : tutorial->game().getStage()->getChildren()) {
            before.insert(child.get());
        }
        ASSERT_TRUE(harness.tap("submarine"));
        int thrown = 0;
        for (const auto& child : tutorial->game().getStage()->getChildren()) {
            // The tap's sprites are laid at z 27 or 28; the "+n" label is no sprite.
            const int z = child->getLocalZOrder();
            if (!before.contains(child.get()) && (z == 27 || z == 28) &&
                dynamic_cast<kiln::Label*>(child.get()) == nullptr) {
                ++thrown;
            }
        }
        EXPECT_EQ(thrown, sprites);
        // The limit holds for the pictures alone: a power of 10000 throws 21 sprites but still
        // earns 10000.
        EXPECT_EQ(save::read(save::chinsuko), power);
    }
}

TEST_F(TutorialTest, TheSettingsButtonWorks) {
    startAt(1);
    ASSERT_TRUE(harness.tap("settingsButton"));
    EXPECT_NE(harness.find("config"), nullptr);
}

}  // namespace
