// Where each tutorial step puts its arrow, and what it points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/files.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/factories/factory.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::Placed;
using milfos::test::Shown;

// How far short of its control an arrow's tip may stop.
constexpr float kTipReach = 90;

// Starts the tutorial at a given step and checks the arrow shown there: its place, its parent, its
// turn and the control it leads to. startAt() sets the tutorial pointer that stage() and
// firstBuyButton() go through, so it comes first. Pointing is tested by geometry: wayOf() turns
// the arrow's rotation into a direction, tipOf() finds the end of the picture on that side, and
// expectPointsAt() walks on from there until it meets the control. Talks are checked by comparing
// the first line on the screen with the talk's text file.
class TutorialLayout : public milfos::test::BothLanguages {
protected:
    void startAt(int step) {
        tutorial = startTutorialAt(step);
        ASSERT_NE(tutorial, nullptr);
    }
    kiln::Node* stage() { return tutorial->game().getStage()->getInnerContainer(); }
    kiln::Node& firstBuyButton() {
        return *tutorial->game().getFactories().front()->getChildByTag(Factory::kButtonTag);
    }
    // The way an arrow points: down when unturned, turned clockwise.
    static kiln::Vec2 wayOf(const kiln::Node& pointer) {
        // Rotation is in degrees, clockwise, with y upward. A turn of 0 gives (0, -1), down; 90
        // gives (-1, 0), left; 270 gives (1, 0), right.
        const float turn = pointer.getRotation() * 3.14159265f / 180;
        return {-std::sin(turn), -std::cos(turn)};
    }
    // Its tip: the middle of the side of its painted box it points to.
    kiln::Vec2 tipOf(const std::string& arrow) {
        kiln::Node& pointer = node(arrow + " > tutorialArrowArrow");
        const kiln::Rect box = milfos::test::paintedBox(pointer);
        const kiln::Vec2 way = wayOf(pointer);
        // For quarter turns one part of the direction is 0, so the result is the exact middle of a
        // side: unturned it is (midX, minY). At 45 degrees the point would fall inside the box,
        // about 0.7 of the way out on both axes.
        return {box.midX() + way.x * box.size.width / 2, box.midY() + way.y * box.size.height / 2};
    }
    // Going on from the tip the way the arrow points, the control comes
    // within reach; the arrow's label is whole on the screen.
    void expectPointsAt(const std::string& arrow, kiln::Node& control) {
        const kiln::Rect target = milfos::test::worldBox(control);
        const kiln::Vec2 tip = tipOf(arrow);
        const kiln::Vec2 way = wayOf(node(arrow + " > tutorialArrowArrow"));
        bool reaches = false;
        // Walks in steps of one unit from the tip itself up to and including kTipReach, and stops
        // at the first hit. A tip already on the control counts at t = 0.
        for (float t = 0; t <= kTipReach && !reaches; t += 1) {
            reaches = target.containsPoint(tip + way * t);
        }
        EXPECT_TRUE(reaches) << arrow << " tip (" << tip.x << ", " << tip.y << ") pointing ("
                             << way.x << ", " << way.y << "), control "
                             << milfos::test::describe(target);
        const kiln::Rect label = milfos::test::worldBox(node(arrow + " > tutorialArrowLabel"));
        EXPECT_TRUE(milfos::test::contains(milfos::test::kDesignArea, label))
            << arrow << " label " << milfos::test::describe(label);
    }
    // The first line of a talk file's first page.
    static std::string firstLineOfTalk(int n) {
        const std::string text =
            kiln::Engine::get().files().getString("Talk/talk_" + std::to_string(n) + ".txt");
        // Skips two lines, so the text starts on the file's third line: in "a\nb\nText\nmore"
        // start is 4 and the result is "Text". If no newline follows, the length becomes huge and
        // substr takes everything to the end.
        std::size_t start = text.find('\n', text.find('\n') + 1) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
    std::string talkShown() {
        // findNode() may return null, and dynamic_cast passes null through, so a talk that did not
        // open shows up as "(no talk)" in the failure message.
        auto* line = dynamic_cast<kiln::Label*>(findNode(harness, "storyTalk > talkLine1"));
        return line ? line->getString() : "(no talk)";
    }

    Tutorial* tutorial = nullptr;
};

TEST_P(TutorialLayout, StepZeroOpensTalkOneWithoutAClose) {
    startAt(0);
    expectLayout(harness, {
                              {.node = "storyTalk", .z = 101},
                              {.node = "talkCloseButton", .shown = Shown::absent},
                              {.node = "tutorialArrow", .shown = Shown::absent},
                          });
    EXPECT_EQ(node("storyTalk").getTag(), MainGame::kTalkTag);
    EXPECT_EQ(talkShown(), firstLineOfTalk(1));
}

// Each step's arrow: its place, its parent, its turn and what it points at.
TEST_P(TutorialLayout, EachStepsArrow) {
    struct Step {
        int step;
        kiln::Vec2 at;
        bool onStage;
        float turn;
    };
    // Step 3 is left out because its arrow is not there at the start; it has its own test. Steps 1
    // and 2 use the stage's coordinates, which is why y goes beyond the screen's 1280, while step
    // 4 uses the game's.
    const Step steps[] = {
        {1, {590, 2620}, true, 0},
        {2, {640, 2290}, true, 0},
        {4, {555, 1010}, false, 270},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(s.step));
        startAt(s.step);
        expectLayout(
            harness,
            {
                {.node = "tutorialArrow", .at = {s.at.x, s.at.y}, .anchor = {0, 0}, .z = 101},
                {.node = "tutorialArrow > tutorialArrowArrow",
                 .at = {0, 0},
                 .anchor = {0, 0},
                 .rotation = s.turn},
            });
        kiln::Node& arrow = node("tutorialArrow");
        EXPECT_EQ(arrow.getTag(), 400);
        // The same numbers mean another place under another parent, so the parent is checked along
        // with the position.
        EXPECT_EQ(arrow.getParent(), s.onStage ? stage() : &tutorial->game());
    }
}

TEST_P(TutorialLayout, StepThreesArrowComesWithTheUkon) {
    startAt(3);
    expectLayout(harness, {{.node = "tutorialArrow", .shown = Shown::absent}});
    // The arrow appears only after some time has run, so the layout is checked once before this
    // wait and once after it.
    settle(3);
    expectLayout(harness, {
                              {.node = "tutorialArrow", .at = {285, 2600}, .z = 101},
                              {.node = "tutorialArrow > tutorialArrowArrow", .rotation = 90.0f},
                          });
    EXPECT_NE(findNode(harness, "ukon"), nullptr);
    EXPECT_EQ(node("tutorialArrow").getParent(), stage());
}

TEST_P(TutorialLayout, StepFourShowsTheTalkIconThatOpensTalkTwo) {
    startAt(4);
    expectLayout(harness, {
                              {.node = "talkIcon", .shown = Shown::yes},
                              {.node = "storyIcon", .shown = Shown::no},
                          });
    ASSERT_TRUE(harness.tap("talkIcon"));
    settle();
    EXPECT_EQ(talkShown(), firstLineOfTalk(2));
    expectLayout(harness, {{.node = "talkCloseButton", .shown = Shown::absent}});
}

TEST_P(TutorialLayout, StepFiveHandsOverToTheMainGame) {
    // Calls startTutorialAt() directly and leaves the tutorial pointer null, so nothing in this
    // test may go through it. The game is found by its tag in the scene.
    startTutorialAt(5);
    settle();
    auto* game = harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
    ASSERT_NE(game, nullptr);
    // Finding a MainGame is not enough: the null cast shows that the node under this tag is not a
    // Tutorial.
    EXPECT_EQ(dynamic_cast<Tutorial*>(game), nullptr);
    expectLayout(harness, {
                              {.node = "tutorialArrow", .shown = Shown::absent},
                              {.node = "offerWallButton", .shown = Shown::absent},
                              {.node = "stage", .at = {0, 0}, .z = 2},
                          });
}

TEST_P(TutorialLayout, ThePopupArrowPointsAtBuy) {
    save::write(save::chinsuko, 1000.0);
    startAt(2);
    harness.tapNode(firstBuyButton());
    settle();
    expectLayout(harness, {
                              {.node = "popupArrow", .at = {430, 460}, .anchor = {0, 0}, .z = 100},
                          });
    // The arrow's (430, 460) is relative to the popup's blocker, not to the stage as for the first
    // steps.
    EXPECT_EQ(node("popupArrow").getParent(),
              tutorial->game().getChildByTag(MainGame::kPopupBlockerTag));
}

// Each arrow's tip at its control, its label on the screen.
TEST_P(TutorialLayout, EveryArrowPointsAtItsControl) {
    // Each startAt() sets the pointer anew, so controls are looked up after it and never kept from
    // one step to the next.
    startAt(1);
    expectPointsAt("tutorialArrow", node("submarine"));
    startAt(2);
    expectPointsAt("tutorialArrow", firstBuyButton());
    save::write(save::chinsuko, 1000.0);
    harness.tapNode(firstBuyButton());
    // The popup and its arrow have to be in place before they can be looked up.
    settle();
    expectPointsAt("popupArrow", node("popupBuyButton"));
    startAt(3);
    settle(3);
    expectPointsAt("tutorialArrow", node("ukon"));
    startAt(4);
    expectPointsAt("tutorialArrow", node("talkIcon"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialLayout, milfos::test::kBothLanguages,
                         milfos::test::languageName);

}  // namespace
