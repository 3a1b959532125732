/*
 * Plays short talk scripts on the talk screen over a running main scene and checks pages,
 * portraits, music, the story counter, the ending and the overlay ad. talk() writes the script
 * before creating the screen, then pushes it and steps one frame, so the first page is already up
 * when it returns. Touches then go through the harness as a player's would, and the results are
 * read from the screen, the store, the audio log and the listened events. The screen pointer is
 * held by the stack, so it is to be used only while the talk is open. Finishing takes a slide-out,
 * which has to be stepped through before the talk is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/save_data.h"
#include "engine/render/texture.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "game/talk/story_talk.h"
#include "platform/ad_manager.h"
#include "tests/story/story_fixture.h"

namespace milfos::test {
namespace {

// Two pages and the end: three taps read it all.
constexpr char kShortTalk[] =
    "<face.01>\n<K>\nひとつめ\nふたつめ\n\n<face.07>\n<UNKNOWN>\nみっつめ\n\n<OR>\nおわり\n\n<END>";

class TalkScreen : public StoryScreens {
protected:
    StoryTalk* talk(const std::string& text, bool history = false) {
        writeAsset("Talk/talk_201.txt", text);
        return open(StoryTalk::create(201, history));
    }

    // Inside the panel, clear of the bubbles' arrows.
    void tapPanel() { harness.tapAt({100, 60}); }
    // The newest arrow: the newest bubble's, or until the second page is
    // done, the first page's.
    void tapArrow(StoryTalk& screen) {
        // The second bubble is looked at first. When it is missing or its page is still unfinished
        // it has no arrow, and the search falls back to the first bubble.
        kiln::Node* menu = nullptr;
        for (kiln::Node* bubble : {static_cast<kiln::Node*>(screen.getTalkMessage2()),
                                   static_cast<kiln::Node*>(screen.getTalkMessage())}) {
            if (!menu && bubble) {
                menu = bubble->getChildByTag(StoryTalk::kArrowTag);
            }
        }
        // In a helper this assertion leaves only the helper, so the calling test runs on after a
        // failure.
        ASSERT_NE(menu, nullptr);
        harness.tapNode(*menu->getChildren().front());
    }
    bool talkOpen() { return screens().find(MainGame::kTalkTag) != nullptr; }

    void readToTheEnd() {
        // The limit of 40 taps turns a talk that does not end into a failed check instead of an
        // endless loop.
        for (int taps = 0; taps < 40 && talkOpen(); ++taps) {
            tapPanel();
        }
        harness.stepSeconds(0.4);  // the slide-out
    }

    // Lines are named talkLine1, talkLine2 and so on; the count stops at the first missing number,
    // so it relies on the names having no gap.
    static int lineCount(kiln::Node& bubble) {
        int count = 0;
        while (bubble.getChildByName("talkLine" + std::to_string(count + 1))) {
            ++count;
        }
        return count;
    }
};

TEST_F(TalkScreen, TheIconsOpenTheTalkOrNoteTheStoryOffers) {
    const struct {
        int counter;
        const char* icon;
        int tag;
    } cases[] = {{0, "talkIcon", MainGame::kTalkTag}, {7, "storyIcon", MainGame::kNoteTag}};
    for (const auto& c : cases) {
        // The values go into the store before the main scene is started afresh, so the new scene
        // finds them when it decides what to offer. The game pointer must follow, since screens()
        // goes through it.
        setCounter(c.counter);
        store().setDouble(save::grossChinsuko.name, 1e4);
        game = runMainGame(harness);
        harness.step(10);  // the first production tick offers the step
        // Dropping what was logged so far makes the count of one below belong to the icon's tap
        // alone.
        harness.audio().clearLog();
        ASSERT_TRUE(harness.tap(c.icon)) << c.icon;
        EXPECT_EQ(played("menubtn.ogg"), 1);
        EXPECT_FALSE(harness.find(c.icon)->isVisibleInTree());
        ASSERT_NE(screens().find(c.tag), nullptr) << c.icon;
        EXPECT_TRUE(screens().state().paused);
    }
}

TEST_F(TalkScreen, TheFirstPageShowsAtOnceAndEachTapOneMore) {
    StoryTalk* screen = talk(kShortTalk);
    kiln::NineSliceSprite* first = screen->getTalkMessage();
    EXPECT_EQ(lineCount(*first), 2);
    // The first page is there without a fade: full opacity and no action running, one frame after
    // opening.
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    // Two lines give 42 * 2 + 150 = 234 points.
    EXPECT_FLOAT_EQ(first->getContentSize().height, 42 * 2 + 150);
    EXPECT_NE(first->getChildByName("talkSpeaker"), nullptr);
    EXPECT_EQ(screen->getTalkMessage2(), nullptr);

    tapPanel();
    kiln::NineSliceSprite* second = screen->getTalkMessage2();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(lineCount(*second), 1);
    // The finished page steps back when the next arrives: it is dimmed and its arrow hidden,
    // though the arrow node stays a child.
    EXPECT_EQ(first->getOpacity(), 75);
    EXPECT_FALSE(first->getChildByTag(StoryTalk::kArrowTag)->isVisible());
    EXPECT_NE(second->getChildByTag(StoryTalk::kArrowTag), nullptr);
    // The one line of the second page adds its 42 points to the height that can be scrolled, 827
    // in all.
    EXPECT_EQ(screen->getInnerHeight(), 630 + 42 + 155);
    // The second bubble fades in, unlike the first, so its full opacity is checked only after the
    // fade has had time to end.
    harness.stepSeconds(0.6);
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_EQ(played("menubtn.ogg"), 1);
}

TEST_F(TalkScreen, APortraitBubbleAndNineLinesTakeTwoTapsSevenThenTwo) {
    StoryTalk* screen =
        talk("<face.01>\n<K>\na\n\n<face.02>\n<OR>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\n<OR>\nz\n\n<END>");
    // The portrait line, the bubble line and seven text lines come to nine script lines. The two
    // texts left over wait for the next tap.
    tapPanel();
    kiln::NineSliceSprite* page = screen->getTalkMessage2();
    EXPECT_EQ(lineCount(*page), 7);
    // The bubble has its full size from the first tap, 42 * 9 + 150 = 528, although only seven
    // lines are in it.
    EXPECT_FLOAT_EQ(page->getContentSize().height, 42 * 9 + 150);
    EXPECT_EQ(page->getChildByTag(StoryTalk::kArrowTag), nullptr);  // the page is not done
    tapPanel();
    // The second tap fills the same bubble and does not make a new one; only then does the arrow
    // appear.
    EXPECT_EQ(screen->getTalkMessage2(), page);
    EXPECT_EQ(lineCount(*page), 9);
    EXPECT_NE(page->getChildByTag(StoryTalk::kArrowTag), nullptr);
    tapPanel();
    EXPECT_NE(screen->getTalkMessage2(), page);
}

TEST_F(TalkScreen, AFullFirstPageLetsTheFirstTapStartTheNextPage) {
    StoryTalk* screen = talk("<face.01>\n<K>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\n<OR>\nz\n\n<END>");
    // Opening shows the whole first page whatever its length, unlike a later page of nine lines,
    // so no tap is spent on finishing it.
    EXPECT_EQ(lineCount(*screen->getTalkMessage()), 9);
    tapPanel();
    ASSERT_NE(screen->getTalkMessage2(), nullptr);
    EXPECT_EQ(lineCount(*screen->getTalkMessage2()), 1);
    readToTheEnd();
    // No counter was set here, so the count goes from its default of 0 to 1.
    EXPECT_EQ(counter(), 1);
}

TEST_F(TalkScreen, FaceLinesSwapOrHideThePortrait) {
    StoryTalk* screen =
        talk("<face.03>\n<K>\na\n\n<face.07>\n<UNKNOWN>\nb\n\n<face.00>\n<OR>\nc\n\n<END>");
    // One sprite serves the whole talk: a face line changes its texture, and face 00 hides it.
    kiln::Sprite* portrait = screen->getCharacter();
    EXPECT_EQ(portrait->getTexture()->name(), "Talk/osret_face03.png");
    tapPanel();
    EXPECT_TRUE(portrait->isVisible());
    EXPECT_EQ(portrait->getTexture()->name(), "Talk/osret_face07.png");
    tapPanel();
    EXPECT_FALSE(portrait->isVisible());
    // Every portrait keeps the first one's size.
    EXPECT_FLOAT_EQ(portrait->getContentSize().width, 720);
}

TEST_F(TalkScreen, TalkThirtyOneAsksForTheFirstTalkMusicAndThirtyTwoForTheSecond) {
    for (const auto& [number, music] :
         {std::pair{31, ScreenMusic::Talk}, std::pair{32, ScreenMusic::Talk2}}) {
        // The start value is none of the payloads expected below, so a missing event cannot pass
        // for one.
        int asked = -1;
        const auto id = game_event::listen(
            game_event::talkBgmFlagChange,
            [&asked](const kiln::EventCustom& e) { asked = game_event::intPayload(e); });
        open(StoryTalk::create(number, false));
        EXPECT_EQ(screens().state().music, music) << number;
        EXPECT_EQ(asked, number == 31 ? 1 : 2);
        screens().closeAll();
        // Closing the screen sends 0, which takes the request for talk music back.
        EXPECT_EQ(asked, 0);
        // The listener holds a reference to a variable of this pass and must be gone before the
        // pass ends.
        game_event::stopListening(id);
    }
}

TEST_F(TalkScreen, TheCloseMarkLeavesTheCounterAndFinishingCountsOnce) {
    setCounter(5);
    StoryTalk* screen = talk(kShortTalk);
    // The close mark takes the talk away without a slide-out, so the checks follow with no time
    // stepped.
    ASSERT_TRUE(harness.tap("talkCloseButton"));
    EXPECT_FALSE(talkOpen());
    EXPECT_TRUE(AdManager::GetInstance().getIsOverlayAd()) << "asked for by the close";
    EXPECT_EQ(counter(), 5);
    EXPECT_EQ(played("popout.ogg"), 1);
    EXPECT_FALSE(screens().state().paused);

    screen = talk(kShortTalk);
    // Two taps bring up the second and third pages; the third meets the end line, counts the talk
    // and starts the slide-out.
    tapPanel();
    tapPanel();
    tapPanel();
    ASSERT_TRUE(screen->getEnd_flag());
    // The arrow, the panel and the close mark during the slide-out.
    tapArrow(*screen);
    tapPanel();
    harness.tap("talkCloseButton");
    // The counter went from 5 to 6 at the end of the talk, and the three touches during the
    // slide-out must not add to it.
    harness.stepSeconds(0.4);
    EXPECT_FALSE(talkOpen());
    EXPECT_EQ(counter(), 6);
}

// The panel under the arrow hears the same touch first; the page it turns
// moves the arrow away before the touch reaches it.
TEST_F(TalkScreen, TheArrowTurnsOnePageAsThePanelDoes) {
    StoryTalk* screen = talk(kShortTalk);
    tapArrow(*screen);
    // Counted from 0, page two ends with the empty line at index 8, so the next line to read is 9.
    // Had the touch turned two pages, the count would be past the empty line at 11.
    EXPECT_EQ(screen->getTextCount(), 9);  // past page two's end, not page three's
    EXPECT_EQ(played("menubtn.ogg"), 1);

    // A page of two taps keeps the arrow showing after the first.
    screen = talk("<face.01>\n<K>\na\n\n<face.02>\n<OR>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\n<END>");
    tapArrow(*screen);
    // Seven lines and not nine show that the panel took the touch and the arrow did not act on it
    // as well.
    EXPECT_EQ(lineCount(*screen->getTalkMessage2()), 7);
}

TEST_F(TalkScreen, ATouchThatMovesTwentyPointsScrollsInsteadOfTurning) {
    // The limit holds for each axis by itself: a move of (-19, -19) is about 27 points long and
    // still turns the page.
    const struct {
        kiln::Vec2 move;
        bool turns;
    } cases[] = {
        {{19, 0}, true},  {{0, 19}, true},  {{-19, -19}, true},
        {{20, 0}, false}, {{0, 20}, false}, {{0, -20}, false},
    };
    for (const auto& c : cases) {
        StoryTalk* screen = talk(kShortTalk);
        const int before = screen->getTextCount();
        harness.drag({100, 300}, kiln::Vec2{100, 300} + c.move, 2);
        EXPECT_EQ(screen->getTextCount() != before, c.turns) << c.move.x << "," << c.move.y;
        screens().closeAll();
    }
}

TEST_F(TalkScreen, TheTalkThatReachesTheLastCountOfTheRoundOpensTheEnding) {
    // The ending opens when the counter arrives at exactly 67 in round one and 68 in round two.
    // Starting from 67 in round one gives 68 and opens nothing. During the tutorial the close
    // event is sent instead, even at those counts.
    const struct {
        int round;
        int before;
        int tutorialConditions;
        const char* event;
    } cases[] = {
        {1, 66, 6, game_event::endingOpen},
        {1, 65, 6, nullptr},
        {1, 67, 6, nullptr},
        {2, 66, 6, nullptr},
        {2, 67, 6, game_event::endingOpen},
        {1, 66, 4, game_event::storyTalkCloseButtonPushed},  // the tutorial: bit 4 does not count
        {2, 67, 0, game_event::storyTalkCloseButtonPushed},
    };
    for (const auto& c : cases) {
        store().setInt(save::gameRound.name, c.round);
        store().setInt(save::tutorialConditions.name, c.tutorialConditions);
        setCounter(c.before);
        // The fixture gathers events over the whole test, so each case starts from an empty list.
        events.clear();
        talk(kShortTalk);
        readToTheEnd();
        EXPECT_EQ(counter(), c.before + 1);
        EXPECT_EQ(events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
            << c.round << " " << c.before;
    }
}

// The main scene looks for the ending every few seconds; wherever that look
// falls against the last talk's slide-out, no ad is left over the ending or
// the title.
TEST_F(TalkScreen, TheOverlayAdStaysOffOverTheEndingWhereverItsCheckFallsInTheSlideOut) {
    kiln::Director& director = harness.engine().director();
    AdManager& ads = AdManager::GetInstance();
    // The fixture marks the ending as seen to keep the scene in place; here the scene has to leave
    // for it.
    store().setBool(save::ending.name, false);
    store().setInt(save::gameRound.name, 1);
    // The frames from a fresh main scene to its first look: a pending ending
    // opens at once there.
    store().setBool(save::endingOpenFlag.name, true);
    game = runMainGame(harness);
    const uint64_t start = director.getTotalFrames();
    // The loop ends with the first look, recognised by the fade it starts, or after 400 frames if
    // none comes.
    while (!director.isInTransition() && director.getTotalFrames() - start < 400) {
        harness.step();
    }
    ASSERT_TRUE(director.isInTransition());
    const uint64_t firstLook = director.getTotalFrames() - start;
    const uint64_t looksEvery = 181;

    // Frames from the tap that ends the talk to the look: its 0.3 s slide-out
    // is 18 frames.
    for (const uint64_t offset : {0, 1, 2, 5, 9, 13, 16, 17, 18, 19, 20, 24, 40}) {
        SCOPED_TRACE(testing::Message() << "the look " << offset << " frames after the end");
        // The pass before this one went on to the ending and the title, so the flags and the
        // counter are put back before a new main scene starts.
        store().setBool(save::endingOpenFlag.name, false);
        store().setBool(save::ending.name, false);
        setCounter(66);
        game = runMainGame(harness);
        const uint64_t began = director.getTotalFrames();
        StoryTalk* screen = talk(kShortTalk);
        tapPanel();
        // The last look is aimed at the scene's second one, 181 frames after the first. Stepping
        // to one frame before endAt and adding the tap's two frames gives endAt + 1, which is
        // offset frames before that look.
        tapPanel();
        // The last tap's touch ends in its second frame.
        const uint64_t endAt = began + firstLook + looksEvery - offset - 1;
        // The frame counts are unsigned, so the subtraction below would wrap if this moment had
        // already passed.
        ASSERT_LT(director.getTotalFrames(), endAt);
        harness.step(static_cast<int>(endAt - director.getTotalFrames()) - 1);
        tapPanel();
        ASSERT_TRUE(screen->getEnd_flag());
        // The fade to the ending takes the main scene away only halfway through.
        harness.step(20);
        ASSERT_FALSE(talkOpen());
        // Together with the 20 frames above this makes 50 since the end, past even the look that
        // comes 40 frames after it.
        harness.step(30);
        ASSERT_TRUE(director.isInTransition()) << "the ending is on its way";
        EXPECT_FALSE(ads.getIsOverlayAd()) << "over the fade to the ending";
        harness.stepSeconds(2);
        ASSERT_NE(harness.find("endingScene"), nullptr);
        EXPECT_FALSE(ads.getIsOverlayAd()) << "over the ending";
        ASSERT_TRUE(harness.tap("endingButton"));
        harness.stepSeconds(1.5);
        EXPECT_FALSE(ads.getIsOverlayAd()) << "over the title";
    }
}

TEST_F(TalkScreen, TheTutorialHasNoCloseMarkAndTheBackKeyKeepsTheTalk) {
    store().setInt(save::tutorialConditions.name, 0);
    StoryTalk* screen = talk(kShortTalk);
    EXPECT_EQ(screen->getClosebutton(), nullptr);
    // The back key is reported as handled although the talk stays.
    EXPECT_TRUE(screens().back());
    EXPECT_TRUE(talkOpen());
}

TEST_F(TalkScreen, AReplayShowsItsEndingPicturesAndCountsNothing) {
    constexpr char kWithPicture[] =
        "<face.01>\n<K>\na\n\n<OR>\nb\n<ED.3>\nきねんしゃしん\nc\n\n<OR>\nd\n\n<END>";
    setCounter(9);
    StoryTalk* screen = talk(kWithPicture);
    // The first reading is no replay: the picture line and the caption after it are both passed
    // over, and b and c share one bubble.
    tapPanel();
    EXPECT_EQ(harness.find("talkEndingPicture"), nullptr);
    EXPECT_EQ(lineCount(*screen->getTalkMessage2()), 2);  // b and c: the caption is skipped
    readToTheEnd();
    EXPECT_EQ(counter(), 10);

    screen = talk(kWithPicture, true);
    tapPanel();
    ASSERT_NE(screen->getChildByTag(StoryTalk::kEndingPictureTag), nullptr);
    EXPECT_EQ(dynamic_cast<kiln::Sprite*>(harness.find("talkEndingPicture")->getChildren()[0].get())
                  ->getTexture()
                  ->name(),
              "scenario/scenario_ending3.png");
    // While the picture is up the panel stops listening, and closing the picture reads the script
    // on by itself.
    EXPECT_FALSE(screen->isTapListening());
    tapPanel();  // covered: nothing under the picture turns the page
    const int at = screen->getTextCount();
    ASSERT_TRUE(harness.tap("talkEndingPictureClose"));
    EXPECT_EQ(screen->getChildByTag(StoryTalk::kEndingPictureTag), nullptr);
    EXPECT_GT(screen->getTextCount(), at);
    // From here on only the arrow turns the pages.
    for (int taps = 0; taps < 5 && talkOpen(); ++taps) {
        // The loop asks talkOpen() before each tap because the screen may be gone once the talk
        // has ended.
        tapArrow(*screen);
    }
    harness.stepSeconds(0.4);
    EXPECT_FALSE(talkOpen());
    EXPECT_EQ(counter(), 10);
}

TEST_F(TalkScreen, ABrokenTalkClosesAtOnceNamesItsFileAndStillCounts) {
    const struct {
        const char* name;
        const char* text;  // nullptr: no file at all
    } cases[] = {
        {"no file", nullptr},
        {"wrong first lines", "hello\n<K>\na\n\n<END>"},
        {"page without bubble", "<face.01>\n<K>\na\n\n<face.02>\nb\n\n<END>"},
        {"no end", "<face.01>\n<K>\na\n\n<OR>\nb"},
        {"first page of ten", "<face.01>\n<K>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\n<END>"},
    };
    for (const auto& c : cases) {
        // A broken talk still moves the story on by one when read for the first time; a replay of
        // the same file leaves the counter at 3.
        for (const bool history : {false, true}) {
            setCounter(3);
            // Without this the first case would read the file an earlier test left behind.
            std::filesystem::remove(storyAssets() / "Talk/talk_201.txt");
            if (c.text) {
                writeAsset("Talk/talk_201.txt", c.text);
            }
            testing::internal::CaptureStderr();
            open(StoryTalk::create(201, history));
            harness.step();
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(talkOpen()) << c.name;
            EXPECT_FALSE(screens().state().paused) << c.name;
            EXPECT_EQ(counter(), history ? 3 : 4) << c.name;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("Talk/talk_201.txt"), std::string::npos) << said;
            EXPECT_EQ(unreadableCards(), 1) << "the player is told, once";
            // The card has to be gone before the next pass, which again expects exactly one.
            harness.stepSeconds(kUnreadablePageSeconds + 0.1);
            EXPECT_EQ(unreadableCards(), 0);
        }
    }
}

}  // namespace
}  // namespace milfos::test
