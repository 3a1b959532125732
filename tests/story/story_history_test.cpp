/*
 * Checks the list of story steps: which of them the saved counter opens, where their cells and
 * labels sit, and what a replay started from the list leaves unchanged. The counter is the main
 * input: each test sets it, then opens the list directly or through the story button. A replay
 * goes on the same screen stack above the list, so a stack size of two means it is still running.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/note/story_note.h"
#include "game/story_history/story_history.h"
#include "game/talk/story_talk.h"
#include "tests/story/story_fixture.h"

namespace milfos::test {
namespace {

class HistoryScreen : public StoryScreens {
protected:
    StoryHistory* history(int count) {
        setCounter(count);
        return open(StoryHistory::create());
    }

    // Counts the open cells and checks on the way that each of the 68 steps has either an open or
    // a locked cell, not both and not neither.
    int openCells() {
        int open = 0;
        for (int k = 1; k <= 68; ++k) {
            const bool cell = harness.find("historyStep" + std::to_string(k)) != nullptr;
            EXPECT_NE(cell, harness.find("historyLocked" + std::to_string(k)) != nullptr) << k;
            open += cell ? 1 : 0;
        }
        return open;
    }

    // Gives an empty string when the step has no label, which is how a locked step reads.
    std::string label(int k) {
        auto* found = dynamic_cast<kiln::Label*>(harness.find("historyLabel" + std::to_string(k)));
        return found ? found->getString() : "";
    }
};

TEST_F(HistoryScreen, OpensTheStepsUpToTheCounter) {
    history(0);
    EXPECT_EQ(openCells(), 0);
    screens().closeAll();

    history(8);
    EXPECT_EQ(openCells(), 8);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(label(k), "会話" + std::to_string(k));
    }
    EXPECT_EQ(label(8), "日誌1");
    EXPECT_EQ(label(9), "");
    screens().closeAll();

    StoryHistory* all = history(68);
    EXPECT_EQ(openCells(), 68);
    // Four cells to a row, 180 apart, with rows 200 apart going down from y 3720. Step 48 is row
    // 11, column 3, counted from 0: x = 90 + 3 * 180 = 630, y = 3720 - 11 * 200 = 1520.
    const struct {
        int step;
        const char* label;
        kiln::Vec2 centre;
    } cells[] = {
        {1, "会話1", {90, 3720}},    {4, "会話4", {630, 3720}}, {5, "会話5", {90, 3520}},
        {48, "日誌16", {630, 1520}}, {65, "会話44", {90, 520}}, {68, "会話47", {630, 520}},
    };
    for (const auto& c : cells) {
        kiln::Node* cell = harness.find("historyStep" + std::to_string(c.step));
        EXPECT_FLOAT_EQ(cell->getPositionX(), c.centre.x) << c.step;
        EXPECT_FLOAT_EQ(cell->getPositionY(), c.centre.y) << c.step;
        EXPECT_EQ(label(c.step), c.label);
        EXPECT_FLOAT_EQ(harness.find("historyLabel" + std::to_string(c.step))->getPositionY(),
                        c.centre.y - 55);
    }
    // Opened at the top of the list.
    EXPECT_FLOAT_EQ(all->getScrollView()->getScrollY(), 1280 - 4000);
}

TEST_F(HistoryScreen, AReplayCountsNothingAndShowsOverTheList) {
    history(12);
    ASSERT_TRUE(harness.tap("historyStep1"));
    EXPECT_EQ(played("popup.ogg"), 1);
    auto* talk = dynamic_cast<StoryTalk*>(screens().top());
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->getHistory_kind());
    EXPECT_EQ(screens().size(), 2u);
    // The cap of 40 taps turns a talk that never ends into a failed size check instead of a hang.
    for (int taps = 0; taps < 40 && screens().size() == 2; ++taps) {
        harness.tapAt({100, 60});
    }
    harness.stepSeconds(0.4);
    EXPECT_EQ(screens().size(), 1u);
    EXPECT_EQ(counter(), 12);
    EXPECT_TRUE(screens().state().adsHidden) << "no ad comes back over the list";

    // Step 8 is note 1; the list scrolled down to it is still tappable.
    ASSERT_TRUE(harness.tap("historyStep8"));
    auto* note = dynamic_cast<StoryNote*>(screens().top());
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->getHistory_kind());
    for (int taps = 0; taps < 10 && screens().size() == 2; ++taps) {
        harness.tapAt({400, 600});
    }
    harness.stepSeconds(0.4);
    EXPECT_EQ(screens().size(), 1u);
    EXPECT_EQ(counter(), 12);
}

TEST_F(HistoryScreen, TheStoryButtonOpensAndClosesIt) {
    setCounter(3);
    ASSERT_TRUE(harness.tap("storyButton"));
    EXPECT_NE(screens().find(MainGame::kHistoryTag), nullptr);
    EXPECT_EQ(openCells(), 3);
    // The same button closes the list again, so it has to stay tappable while the list is open.
    ASSERT_TRUE(harness.tap("storyButton"));
    EXPECT_TRUE(screens().empty());
}

}  // namespace
}  // namespace milfos::test
