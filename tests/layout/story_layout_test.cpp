// Where the story's screens put things: the opening, a talk and its bubbles,
// a diary note, the ending and its fades.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/scroll_view.h"
#include "game/ending/ending_scene.h"
#include "game/note/story_note.h"
#include "game/screens/screen_stack.h"
#include "game/talk/story_talk.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::Placed;
using milfos::test::Shown;

// Runs the story's screens through the harness in each language and compares where their nodes end
// up with fixed numbers. A test brings up a scene, or pushes a talk or a note onto the running
// game's screen stack, lets it settle, and then looks nodes up by name. Talk and note tests call
// start() first, because openTalk() and the pushes go through the game pointer it sets; the
// opening and the rounds' endings run their own scenes instead. Bubbles are measured by
// expectLines(), which takes the line count from the bubble, so a translation may have more or
// fewer lines. The last test steps the clock by hand, since it looks at moments inside a fade.
class StoryLayout : public milfos::test::BothLanguages {
protected:
    // EXPECT_NE is used because gtest's ASSERT macros need a function that returns void. A failed
    // start is therefore reported but still returns null, and the calling test goes on.
    MainGame* start() {
        game = startMainGame();
        EXPECT_NE(game, nullptr);
        return game;
    }
    void openTalk(int n) {
        game->getScreens().push(StoryTalk::create(n, false));
        settle();
    }
    // Taps the talk's panel: the next page.
    void nextPage() {
        harness.tapAt({100, 60});
        settle();
    }
    // Each text line of a bubble where the bubble puts it, and inside it.
    void expectLines(kiln::Node& bubble) {
        // Line j has its top edge at h - 28 - 45j. A bubble of three lines is 276 high, which puts
        // the tops at 203, 158 and 113.
        const float h = bubble.getContentSize().height;
        std::vector<Placed> lines;
        // Counting ends at the first missing number, so the names must run from talkLine1 without
        // a gap; a line after a gap would go unchecked.
        for (int j = 1; bubble.getChildByName("talkLine" + std::to_string(j)); ++j) {
            lines.push_back({.node = "talkLine" + std::to_string(j),
                             .at = {30, h - 28 - 45.0f * j},
                             .anchor = {0, 1}});
        }
        // With no lines the loops below would pass without comparing anything. The ASSERT leaves
        // only this helper, not the test that called it.
        ASSERT_FALSE(lines.empty());
        for (const Placed& line : lines) {
            SCOPED_TRACE(line.node);
            kiln::Node* label = bubble.getChildByName(line.node);
            EXPECT_NEAR(label->getPositionY(), line.at->y, 0.5f);
            EXPECT_NEAR(label->getPositionX(), line.at->x, 0.5f);
            EXPECT_EQ(label->getAnchorPoint(), kiln::Vec2(0, 1));
        }
        milfos::test::expectLabelsInside(bubble, milfos::test::worldBox(bubble), "its bubble");
        // Lines one under the other, none over the next.
        for (std::size_t j = 1; j < lines.size(); ++j) {
            // The casts are unchecked, so every node named talkLineN has to be a label. Ink boxes
            // are compared with the neighbour above only, and a bubble of one line has no pair to
            // compare.
            auto& above = static_cast<kiln::Label&>(*bubble.getChildByName(lines[j - 1].node));
            auto& below = static_cast<kiln::Label&>(*bubble.getChildByName(lines[j].node));
            EXPECT_EQ(
                milfos::test::overlap(milfos::test::inkBox(above), milfos::test::inkBox(below)), 0)
                << lines[j - 1].node << " and " << lines[j].node;
        }
    }

    // Null until start() runs.
    MainGame* game = nullptr;
};

TEST_P(StoryLayout, TheOpening) {
    harness.run(MainGame::createScene());
    settle();
    expectLayout(
        harness,
        {
            {.node = "scenario", .z = 1001},
            {.node = "openingScroll", .at = {0, 0}, .anchor = {0, 0}, .z = 2},
            {.node = "scenario/scenario_openning.png", .at = {360, 130}, .anchor = {0.5f, 0}},
            {.node = "openingNext", .at = {630, 180}, .scale = 1.125f},
        });
    EXPECT_EQ(node("scenario").getTag(), 99);
    auto& scroll = static_cast<kiln::ScrollView&>(node("openingScroll"));
    EXPECT_EQ(scroll.getContentSize(), kiln::Size(720, 1280));
    // The inner container is 350 taller than the 1280 high view, which is the distance the opening
    // can scroll.
    EXPECT_EQ(scroll.getInnerContainerSize(), kiln::Size(720, 1630));
    // The button's own position is relative to its parent. If the parent were shifted, the button
    // would move on the screen while its (630, 180) still matched.
    EXPECT_EQ(node("openingNext").getParent()->getPosition(), kiln::Vec2(0, 0));
}

TEST_P(StoryLayout, TheOpeningsNextButtonIsWhole) {
    harness.run(MainGame::createScene());
    settle();
    // The box is measured on the screen with the scale included. From x = 630 there are 90 units
    // to the right edge, so at scale 1.125 no more than 80 unscaled units may lie right of the
    // anchor.
    const kiln::Rect next = milfos::test::worldBox(node("openingNext"));
    EXPECT_GE(next.minX(), 0) << milfos::test::describe(next);
    EXPECT_LE(next.maxX(), 720) << milfos::test::describe(next);
}

TEST_P(StoryLayout, ATalkAndItsFirstBubble) {
    start();
    openTalk(3);
    auto* talk = static_cast<StoryTalk*>(&node("storyTalk"));
    // y runs upward, so a place near the top of the log depends on the height of the bubble's
    // parent: 20 below the top is log - 20.
    const float log = talk->getTalkMessage()->getParent()->getContentSize().height;
    // The panel starts where this picture ends, so its expected y comes from the picture's real
    // height. A picture 200 high would put the panel's top at 1080.
    kiln::Node& frameTop = node("display2.png");
    expectLayout(
        harness,
        {
            {.node = "storyTalk", .z = 101},
            {.node = "collection/collectionBackground.png", .at = {0, 0}, .anchor = {0, 0}},
            {.node = "display2.png", .at = {0, 1280}, .anchor = {0, 1}, .z = 2},
            {.node = "talkPanel",
             .at = {0, 1280 - frameTop.getContentSize().height},
             .anchor = {0, 1},
             .z = 1},
            {.node = "talkLog", .at = {0, 650}, .anchor = {0, 1}, .z = 800},
            {.node = "talkPortrait", .at = {0, 1284}, .anchor = {0, 1}, .z = 3},
            {.node = "display1.png", .at = {0, 1280}, .anchor = {0, 1}, .z = 4},
            {.node = "talkCloseButton",
             .at = {670, 1230},
             .anchor = {0.5f, 0.5f},
             .z = 999,
             .rotation = 45.0f},
            {.node = "storyTalk > talkArrow", .anchor = {1, 0}, .scale = 1.5f},
        });
    EXPECT_EQ(node("storyTalk").getTag(), MainGame::kTalkTag);
    // With its top edge at 650 and a height of 630, the log ends 20 above the bottom of the
    // screen.
    EXPECT_EQ(node("talkLog").getContentSize(), kiln::Size(720, 630));
    kiln::NineSliceSprite* first = talk->getTalkMessage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), kiln::Vec2(24, log - 20));
    EXPECT_EQ(first->getAnchorPoint(), kiln::Vec2(0, 1));
    // The scale shrinks the 706 wide bubble to about 671 on the screen. Starting at x = 24 it ends
    // near 695, inside the 720 wide screen.
    EXPECT_FLOAT_EQ(first->getScale(), 0.95f);
    int lines = 0;
    while (first->getChildByName("talkLine" + std::to_string(lines + 1))) {
        ++lines;
    }
    // The height grows with the text: one line gives 192, three lines give 276.
    EXPECT_EQ(first->getContentSize(), kiln::Size(706, 42.0f * lines + 150));
    kiln::Node* arrowMenu = first->getChildByTag(10);
    ASSERT_NE(arrowMenu, nullptr);
    // This is (686, 20) in the bubble's own unscaled coordinates, 20 in from the right edge of its
    // 706 width.
    EXPECT_EQ(arrowMenu->getPosition(), kiln::Vec2(720 - 34, 20));
    EXPECT_EQ(arrowMenu->getLocalZOrder(), 999);
    expectLines(*first);
}

// Page after page, the new bubble at the log's top and the last one dimmed
// under it, every line in its bubble.
TEST_P(StoryLayout, LaterBubbles) {
    start();
    openTalk(3);
    auto* talk = static_cast<StoryTalk*>(&node("storyTalk"));
    // openTalk() already shows page 1, so the loop turns the page three times and checks pages 2
    // to 4.
    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // Taken before the page turns, because the newest bubble is the one about to be dimmed. On
        // the way to page 2 getTalkMessage2() is still null, and the first bubble stands in for
        // it.
        kiln::Node* before =
            talk->getTalkMessage2() ? talk->getTalkMessage2() : talk->getTalkMessage();
        nextPage();
        kiln::NineSliceSprite* bubble = talk->getTalkMessage2();
        ASSERT_NE(bubble, nullptr);
        // Read again on each page, so the check follows the log's height if it changes as bubbles
        // are added.
        const float log = bubble->getParent()->getContentSize().height;
        EXPECT_EQ(bubble->getPosition(), kiln::Vec2(24, log - 20));
        EXPECT_EQ(bubble->getOpacity(), 255);
        EXPECT_EQ(before->getOpacity(), 75);
        EXPECT_FALSE(before->getChildByTag(10)->isVisible());
        EXPECT_EQ(bubble->getChildByTag(10)->getPosition(), kiln::Vec2(686, 20));
        expectLines(*bubble);
        // A bubble may have no speaker label, and then the place is not checked. In a 706 wide
        // bubble the label belongs at x = 576.
        if (kiln::Node* speaker = bubble->getChildByName("talkSpeaker")) {
            EXPECT_EQ(speaker->getPosition(), kiln::Vec2(bubble->getContentSize().width - 130,
                                                         bubble->getContentSize().height - 34));
        }
        // The dimmed bubble hangs under the new one.
        EXPECT_LE(milfos::test::worldBox(*before).maxY(),
                  milfos::test::worldBox(*bubble).minY() + 0.5f);
    }
}

TEST_P(StoryLayout, ADiaryNote) {
    start();
    game->getScreens().push(StoryNote::create(1, false));
    settle();
    expectLayout(harness, {
                              {.node = "StoryNoteBackground", .z = 101},
                              {.node = "note_title.png", .at = {0, 1280}, .anchor = {0, 1}},
                              {.node = "notePage0", .at = {0, 1280 - 108}, .anchor = {0, 1}},
                              {.node = "StoryNoteBackground > arrow.png",
                               .at = {720 - 30, 215},
                               .anchor = {1, 0},
                               .scale = 1.5f,
                               .rotation = 270.0f},
                          });
    EXPECT_EQ(node("storyNote").getTag(), MainGame::kNoteTag);
    kiln::Node& page = node("notePage0");
    const float h = page.getContentSize().height;
    std::vector<kiln::Label*> body;
    kiln::Label* date = nullptr;
    // The page's labels are told apart by anchor alone: the one anchored at its bottom right is
    // the date, and every other label counts as a body line. Children that are not labels are
    // skipped.
    for (const auto& child : page.getChildren()) {
        if (auto* label = dynamic_cast<kiln::Label*>(child.get())) {
            if (label->getAnchorPoint() == kiln::Vec2(1, 0)) {
                date = label;
            } else {
                body.push_back(label);
            }
        }
    }
    ASSERT_NE(date, nullptr);
    // Anchored at its bottom right, the date ends at x = 690 however long its text is in either
    // language.
    EXPECT_EQ(date->getPosition(), kiln::Vec2(690, 970));
    ASSERT_FALSE(body.empty());
    // k counts from 1 to match the formula, and the labels must be children in reading order. The
    // first line sits 146.5 below the page's top, the second 208.
    for (std::size_t k = 1; k <= body.size(); ++k) {
        EXPECT_EQ(body[k - 1]->getAnchorPoint(), kiln::Vec2(0, 0));
        EXPECT_NEAR(body[k - 1]->getPositionX(), 78, 0.01) << k;
        EXPECT_NEAR(body[k - 1]->getPositionY(), h - 85 - 61.5 * static_cast<double>(k), 0.01) << k;
    }
    milfos::test::expectLabelsInside(page, milfos::test::worldBox(page), "the page");
    // The arrow points on to the next page, to the right.
    const kiln::Rect arrow = milfos::test::worldBox(node("StoryNoteBackground > arrow.png"));
    // The picture is turned about its bottom right corner, which swings its painted area to
    // another side of that point. Its position alone would not show whether it is still on the
    // screen.
    EXPECT_TRUE(milfos::test::contains(milfos::test::kDesignArea, arrow))
        << milfos::test::describe(arrow);
}

TEST_P(StoryLayout, TheEndingOfEachRound) {
    for (int round : {1, 2}) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The round has to be saved before the scene is created, since the pictures, text and
        // button expected below depend on it.
        save::write(save::gameRound, round);
        harness.run(EndingScene::createScene());
        settle();
        expectLayout(harness, {
                                  {.node = "Ending", .at = {360, 640}},
                                  {.node = round == 1 ? "scenario/scenario_ending1.png"
                                                      : "scenario/scenario_ending2.png",
                                   .at = {360, 890},
                                   .z = 1},
                                  {.node = round == 1 ? "\"The End..." : "\"Congratulations!!",
                                   .at = {360, 440},
                                   .z = 1},
                                  {.node = round == 1 ? "scenario/ending1_btn.png"
                                                      : "scenario/ending2_btn.png",
                                   .at = {360, 240},
                                   .z = 1},
                              });
        EXPECT_EQ(node("Ending").getContentSize(), kiln::Size(720, 1280));
        milfos::test::expectLabelsInside(node("Ending"), milfos::test::kDesignArea, "the screen");
    }
}

// The main scene fades into the ending over 2 s, the ending into the title over 1 s.
TEST_P(StoryLayout, TheEndingsFades) {
    start();
    // open() is called on a running main game so that there is a scene to fade from.
    EndingScene::open();
    // The scenes swap at the middle of the fade, 1 s into 2 s. The steps stop at 0.9 s, with the
    // old scene still there, at 1.1 s, with the ending in place, and at 2.1 s, when the fade is
    // over.
    harness.stepSeconds(0.9);
    EXPECT_EQ(findNode(harness, "endingScene"), nullptr) << "swapped before half of 2 s";
    EXPECT_TRUE(harness.engine().director().isInTransition());
    harness.stepSeconds(0.2);
    EXPECT_NE(findNode(harness, "endingScene"), nullptr);
    harness.stepSeconds(1);
    EXPECT_FALSE(harness.engine().director().isInTransition());

    ASSERT_TRUE(harness.tap("endingButton"));
    // The same check around the middle of the 1 s fade: 0.4 s is before the swap at 0.5 s, and 0.6
    // s is after it.
    harness.stepSeconds(0.4);
    EXPECT_NE(findNode(harness, "endingScene"), nullptr) << "left before half of 1 s";
    EXPECT_TRUE(harness.engine().director().isInTransition());
    harness.stepSeconds(0.2);
    EXPECT_EQ(findNode(harness, "endingScene"), nullptr);
    EXPECT_NE(findNode(harness, "title.png"), nullptr);
}

// TEST_P bodies run only through an instantiation; this one runs each of them once per language.
INSTANTIATE_TEST_SUITE_P(Languages, StoryLayout, milfos::test::kBothLanguages,
                         milfos::test::languageName);

}  // namespace
