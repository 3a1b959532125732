/*
 * Lays out story notes of known length and reads them through the real note screen over the main
 * scene. The first test calls the splitter and layOutNote alone; the others write a note file,
 * push the screen and drive it with drags and taps. Page turns, the story counter, sounds, the
 * overlay ad and the pause are then read back from the screen, the store, the audio log, the ad
 * manager and the screen stack. The file must be written before the screen is created, which
 * note() takes care of.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/note/note_text.h"
#include "game/note/story_note.h"
#include "game/story/story_text.h"
#include "platform/ad_manager.h"
#include "tests/story/story_fixture.h"

namespace milfos::test {
namespace {

// A date, a title and this many body lines.
std::string noteOf(int bodyLines) {
    // Two header lines come before the body, so noteOf(1) is three lines long, with no line break
    // at its end.
    std::string text = "宇宙暦0123年4月8日\nたいとる";
    for (int k = 1; k <= bodyLines; ++k) {
        text += "\nline " + std::to_string(k);
    }
    return text;
}

TEST(NoteText, FourteenLinesAPageWithTheDateOnEach) {
    // Each case gives the body length and the lines expected on each page: 29 lines fill two pages
    // of 14 and leave 1 for a third.
    const struct {
        int body;
        std::vector<std::size_t> pages;
    } cases[] = {{1, {1}}, {14, {14}}, {15, {14, 1}}, {28, {14, 14}}, {29, {14, 14, 1}}};
    for (const auto& c : cases) {
        const auto note = layOutNote(splitStoryLines(noteOf(c.body)));
        ASSERT_TRUE(note) << c.body;
        EXPECT_EQ(note->date, "宇宙暦0123年4月8日");
        std::vector<std::size_t> sizes;
        for (const auto& page : note->pages) {
            sizes.push_back(page.size());
        }
        EXPECT_EQ(sizes, c.pages) << c.body;
    }
    // The split keeps the reading order, so the fifteenth body line opens the second page.
    EXPECT_EQ(layOutNote(splitStoryLines(noteOf(15)))->pages[1][0], "line 15");
    // A note without body lines has no layout, even when its date and title are there.
    for (const char* empty : {"", "date", "date\ntitle"}) {
        EXPECT_FALSE(layOutNote(splitStoryLines(empty))) << empty;
    }
}

class NoteScreen : public StoryScreens {
protected:
    StoryNote* note(int bodyLines, bool history = false) {
        writeAsset("Note/note_201.txt", noteOf(bodyLines));
        return open(StoryNote::create(201, history));
    }

    bool noteOpen() { return screens().find(MainGame::kNoteTag) != nullptr; }
    // A touch from x to x - d (d > 0: a swipe to the left), settled.
    void swipe(float d) {
        // The quarter second lets the page slide come to rest before positions are compared.
        harness.drag({400, 600}, {400 - d, 600}, 2);
        harness.stepSeconds(0.25);
    }
};

TEST_F(NoteScreen, FourteenLinesMakeOnePageAndFifteenTwoWithTheDateRepeated) {
    StoryNote* one = note(14);
    // The page count is the index of the last page, so 0 stands for one page, and the line count
    // is that of the last page.
    EXPECT_EQ(one->getPage_count(), 0);
    EXPECT_EQ(one->getLine_count(), 14);
    screens().closeAll();

    StoryNote* two = note(15);
    ASSERT_EQ(two->getPage_count(), 1);
    ASSERT_EQ(two->getPages().size(), 2u);
    EXPECT_EQ(two->getLine_count(), 1);
    ASSERT_EQ(two->getDate_label().size(), 2u);
    EXPECT_EQ(two->getDate_label()[1]->getString(), "宇宙暦0123年4月8日");
    EXPECT_EQ(two->getDate_label()[1]->getParent(), two->getPages()[1].get());
    EXPECT_FLOAT_EQ(two->getPages()[1]->getPositionX(), 720);
    // Date label and one body line on the second page.
    EXPECT_EQ(two->getPages()[1]->getChildrenCount(), 2u);
    const auto& lastLine = two->getPages()[0]->getChildren().back();
    // The fourteenth line sits at 1064 - 85 - 861 = 118.
    EXPECT_FLOAT_EQ(lastLine->getPositionY(), static_cast<float>(1064 - 85 - 61.5 * 14));
    EXPECT_EQ(screens().state().music, ScreenMusic::Note);
    EXPECT_TRUE(screens().state().paused);
}

TEST_F(NoteScreen, ASwipeRightOnPageOneOnlySounds) {
    StoryNote* screen = note(20);
    swipe(-21);
    EXPECT_EQ(screen->getPage(), 0);
    EXPECT_FLOAT_EQ(screen->getNoteScreen()->getPositionX(), 0);
    EXPECT_EQ(played("menubtn.ogg"), 1);
    EXPECT_TRUE(noteOpen());
}

TEST_F(NoteScreen, AMoveOfTwentyEitherWayIsATapAndTurnsForward) {
    // The first three moves are within 20 points and count as taps; 300 is a real swipe to the
    // left. The way back needs at least the 21 points tried here.
    for (const float d : {20.0f, -20.0f, 0.0f, 300.0f}) {
        StoryNote* screen = note(20);
        swipe(d);
        EXPECT_EQ(screen->getPage(), 1) << d;
        EXPECT_FLOAT_EQ(screen->getNoteScreen()->getPositionX(), -720) << d;
        swipe(-21);
        EXPECT_EQ(screen->getPage(), 0) << d;
        screens().closeAll();
    }
}

TEST_F(NoteScreen, ReadingPastTheLastPageCountsOnceAndAReplayNever) {
    for (const bool history : {false, true}) {
        setCounter(7);
        StoryNote* screen = note(15, history);
        swipe(0);
        // A plain tap, without the settling time of swipe(), leaves the slide-out still running
        // for the next touch.
        harness.tapAt({400, 600});
        ASSERT_TRUE(screen->getEnd_flag());
        EXPECT_EQ(counter(), history ? 7 : 8);
        // Touches during the slide-out only move the pages on.
        harness.tapAt({400, 600});
        EXPECT_EQ(screen->getPage(), 2);
        harness.stepSeconds(0.3);
        EXPECT_FALSE(noteOpen());
        EXPECT_EQ(counter(), history ? 7 : 8);
        EXPECT_FALSE(screens().state().paused);
    }
}

// The ad is asked for as the note finishes; its removal after the slide-out
// brings none back.
TEST_F(NoteScreen, FinishedByASwipeTheOverlayAdShowsByATapNothingDoes) {
    AdManager& ads = AdManager::GetInstance();
    for (const float d : {21.0f, 300.0f, 0.0f, 20.0f, -20.0f}) {
        SCOPED_TRACE(d);
        // Three lines make one page, so any forward turn finishes the note.
        note(3);
        EXPECT_FALSE(ads.getIsOverlayAd()) << "hidden while the note shows";
        swipe(d);
        harness.stepSeconds(0.3);
        ASSERT_FALSE(noteOpen());
        EXPECT_EQ(ads.getIsOverlayAd(), d > 20);
        // The ad manager is shared between passes, so the ad is put away before the next one.
        ads.HideOverlayAd();
    }
}

TEST_F(NoteScreen, AMissingOrEmptyNoteClosesAtOnceAndStillCounts) {
    // The cast gives the braced list one element type, which a bare nullptr beside string literals
    // would not.
    for (const char* text :
         {static_cast<const char*>(nullptr), "", "宇宙暦0123年4月8日\nたいとる"}) {
        setCounter(2);
        // The null case needs the file gone, as an earlier test or pass may have written it.
        std::filesystem::remove(storyAssets() / "Note/note_201.txt");
        if (text) {
            writeAsset("Note/note_201.txt", text);
        }
        // Capturing starts before the screen is created, so a message from either creating or
        // showing it is caught.
        testing::internal::CaptureStderr();
        open(StoryNote::create(201, false));
        harness.step();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(noteOpen());
        EXPECT_EQ(counter(), 3);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("Note/note_201.txt"), std::string::npos) << said;
        EXPECT_EQ(unreadableCards(), 1) << "the player is told, once";
        // Waiting the card out lets the next pass expect exactly one card again.
        harness.stepSeconds(kUnreadablePageSeconds + 0.1);
        EXPECT_EQ(unreadableCards(), 0);
    }
}

}  // namespace
}  // namespace milfos::test
