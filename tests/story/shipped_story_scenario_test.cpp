// Every talk and note that ships, read on its real screen to its end.

#include <gtest/gtest.h>

#include <string>

#include "game/note/story_note.h"
#include "game/talk/story_talk.h"
#include "tests/story/story_fixture.h"

namespace milfos::test {
namespace {

class ShippedStory : public StoryScreens {
protected:
    // Taps at the point until the screen has gone; the taps it took, or -1.
    int readThrough(const std::shared_ptr<Screen>& screen, kiln::Vec2 tapPoint) {
        testing::internal::CaptureStderr();
        screens().push(screen);
        harness.step();
        int taps = 0;
        for (; taps < 60 && !screens().empty(); ++taps) {
            harness.tapAt(tapPoint);
            harness.step(20);  // the page turn or the bubble's arrival
        }
        harness.stepSeconds(0.4);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "");
        return screens().empty() ? taps : -1;
    }
};

TEST_F(ShippedStory, EveryTalkReadsToItsEndAndCountsOnce) {
    for (int talk = 1; talk <= 47; ++talk) {
        setCounter(talk);
        const int taps = readThrough(StoryTalk::create(talk, false), {100, 60});
        EXPECT_GT(taps, 1) << "talk " << talk;
        EXPECT_EQ(counter(), talk + 1) << "talk " << talk;
    }
}

TEST_F(ShippedStory, EveryNoteReadsToItsEndAndCountsOnce) {
    for (int note = 1; note <= 21; ++note) {
        setCounter(note);
        const int taps = readThrough(StoryNote::create(note, false), {400, 600});
        EXPECT_GE(taps, 1) << "note " << note;
        EXPECT_EQ(counter(), note + 1) << "note " << note;
    }
}

}  // namespace
}  // namespace milfos::test
