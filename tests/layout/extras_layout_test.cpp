// Where the share panel, the rewarded-movie dialogs, the house ads and the
// away card put things.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/capture.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/movie/movie_dialogs.h"
#include "game/title/title_scene.h"
#include "host/desktop/ad_cards.h"
#include "host/desktop/away_notice.h"
#include "shell/away_report.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::Placed;
using milfos::test::Shown;

// Runs in both languages, because the texts differ in width and have to fit their cards in each.
class ExtrasLayout : public milfos::test::BothLanguages {
protected:
    // Hands the game over through the member, since a gtest fatal assertion can only stand in a
    // function that returns void.
    void start() {
        game = startMainGame();
        ASSERT_NE(game, nullptr);
    }
    // The camera's capture, drawn and served as the SDL backend would.
    void openSharePanel() {
        start();
        ASSERT_TRUE(harness.tap("cameraButton"));
        // The tap comes first so that there is a capture to serve. The lambda then draws the view
        // it is asked for into the offscreen frame and returns the picture, and settle() gives the
        // panel time to take its place before anything is measured.
        auto frame = kiln::OffscreenFrame::createAtDesignSize();
        ASSERT_NE(frame, nullptr);
        kiln::serveCaptures(harness.engine().director(), [&](kiln::Director::View view) {
            return std::optional<kiln::Image>(frame->draw(harness.engine().director(), view));
        });
        settle();
    }
    // Not owned by the fixture; it stays null until start() has run.
    MainGame* game = nullptr;
};

TEST_P(ExtrasLayout, TheSharePanel) {
    openSharePanel();
    // The three share buttons are looked up by picture and not by name, which ties each picture to
    // its place. They stand 120 apart around the middle of the screen: 240, 360 and 480.
    expectLayout(harness,
                 {
                     {.node = "sharePanel", .z = 1004},
                     {.node = "sharePanel > backGround", .at = {360, 640}, .anchor = {0.5f, 0.5f}},
                     {.node = "sharePanelClose", .at = {360, 580}, .anchor = {0.5f, 0.5f}, .z = 3},
                     {.node = "sharePanel > collection/facebookButton.png",
                      .at = {240, 680},
                      .anchor = {0.5f, 0.5f},
                      .z = 3},
                     {.node = "sharePanel > collection/twitterButton.png",
                      .at = {360, 680},
                      .anchor = {0.5f, 0.5f},
                      .z = 3},
                     {.node = "sharePanel > collection/lineButton.png",
                      .at = {480, 680},
                      .anchor = {0.5f, 0.5f},
                      .z = 3},
                 });
    // Each picture's button shares to its own network.
    EXPECT_EQ(node("sharePanel > collection/facebookButton.png").getName(), "sharePanelFacebook");
    EXPECT_EQ(node("sharePanel > collection/twitterButton.png").getName(), "sharePanelTwitter");
    EXPECT_EQ(node("sharePanel > collection/lineButton.png").getName(), "sharePanelLine");
    kiln::Node& panel = node("sharePanel > backGround");
    // World boxes put the panel and its buttons into the same coordinates, whatever their parents
    // are. Each button has to lie wholly inside the background.
    const kiln::Rect box = milfos::test::worldBox(panel);
    for (const char* button :
         {"sharePanelClose", "sharePanelFacebook", "sharePanelTwitter", "sharePanelLine"}) {
        EXPECT_TRUE(milfos::test::contains(box, milfos::test::worldBox(node(button)))) << button;
    }
    milfos::test::expectButtonsApart(node("sharePanel"));
}

TEST_P(ExtrasLayout, TheMovieIcon) {
    start();
    // Stops just short of the icon's delay and then goes on frame by frame, so the icon is caught
    // in the first frame in which it exists, while it is still near its start. The limit of 120
    // frames ends the loop if it never comes, and the lookup below then has nothing to find.
    settle(game->getMovieIconDelay() - 1);
    for (int frame = 0; frame < 120 && !findNode(harness, "AdMovieIcon"); ++frame) {
        harness.step();
    }
    kiln::Node& icon = node("AdMovieIcon");
    // It floats in from its start, over the invader's and the tap area's z.
    EXPECT_NEAR(icon.getPositionX(), -64, 2);
    // This height belongs to the stage's scrolled content, in which the icon is placed, and not to
    // the screen. That is why it may be far above the screen's 1280.
    EXPECT_NEAR(icon.getPositionY(), 2630, 11);
    // The icon's own row gives no place, because it is moving and was checked with a tolerance
    // above. Its parts have exact places, as these are relative to the icon.
    expectLayout(harness,
                 {
                     {.node = "AdMovieIcon", .anchor = {0, 0}, .z = 32},
                     {.node = "AdMovieIcon > AdMovieIconButton", .at = {0, 0}},
                     {.node = "AdMovieIcon > AdMovie/AdMovieIconTouch.png", .at = {0, 110}},
                     {.node = "AdMovieIcon > AdMovie/AdMovieIconEffect.png", .at = {0, 0}},
                 });
    EXPECT_EQ(icon.getParent(), game->getStage()->getInnerContainer());
}

TEST_P(ExtrasLayout, TheMovieDialogs) {
    start();
    // The dialogs are raised by direct calls, so no movie has to be played to see them.
    game->AdMoviePlayConfirm();
    settle();
    expectLayout(harness, {
                              {.node = movie_dialog::kConfirm, .z = 999999},
                              {.node = "AdMovie/AdMoviePlayConfirm.png", .at = {360, 640}},
                              {.node = movie_dialog::kNo, .at = {165, 80}, .anchor = {0.5f, 0.5f}},
                              {.node = movie_dialog::kYes, .at = {435, 80}, .anchor = {0.5f, 0.5f}},
                          });
    kiln::Node& confirm = node("AdMovie/AdMoviePlayConfirm.png");
    for (const char* button : {movie_dialog::kNo, movie_dialog::kYes}) {
        EXPECT_TRUE(milfos::test::contains(milfos::test::worldBox(confirm),
                                           milfos::test::worldBox(node(button))))
            << button;
    }
    milfos::test::expectButtonsApart(confirm);
    // The first dialog is answered before the second is raised, since both are expected at z
    // 999999 and would otherwise compete for the same screen.
    ASSERT_TRUE(harness.tap(movie_dialog::kNo));
    settle();

    game->AdMovieIncentiveGrant();
    settle();
    kiln::Node& result = node("AdMovie/AdMovieCompleteBg.png");
    // The parts are placed relative to the card, so their expected places come from its real size.
    // On a card of 600 by 500, say, the title would be at (300, 360), the pile at (300, 410), the
    // bonus text at (300, 260) and the close button at (300, 80).
    const kiln::Size s = result.getContentSize();
    expectLayout(
        harness,
        {
            {.node = movie_dialog::kResult, .z = 999999},
            {.node = "AdMovie/AdMovieCompleteBg.png", .at = {360, 640}},
            {.node = "AdMovie/AdMovieCompleteTxt.png", .at = {s.width / 2, s.height - 140}, .z = 1},
            {.node = "AdMovie/AdMovieCompleteChinsuko1.png",
             .at = {s.width / 2, s.height - 90},
             .z = 2},
            {.node = movie_dialog::kBonusLabel, .at = {s.width / 2, s.height / 2 + 10}},
            {.node = movie_dialog::kResultClose, .at = {s.width / 2, 80}, .anchor = {0.5f, 0.5f}},
        });
    const kiln::Rect box = milfos::test::worldBox(result);
    // The bonus text has no fixed width, so it is checked against the card in each language.
    milfos::test::expectLabelsInside(result, box, "the result card");
    EXPECT_TRUE(
        milfos::test::contains(box, milfos::test::worldBox(node(movie_dialog::kResultClose))));
}

TEST_P(ExtrasLayout, TheBonusPicturesClearOfTheTitle) {
    start();
    game->AdMovieIncentiveGrant();
    settle();
    // Their painted pixels, since both pictures have clear margins.
    const kiln::Rect title = milfos::test::paintedBox(node("AdMovie/AdMovieCompleteTxt.png"));
    const kiln::Rect pile = milfos::test::paintedBox(node("AdMovie/AdMovieCompleteChinsuko1.png"));
    // The two centres are only 50 apart in height and the pile has the higher z, so any shared
    // painted area would hide part of the title.
    EXPECT_EQ(milfos::test::overlap(title, pile), 0)
        << "title " << milfos::test::describe(title) << ", pile " << milfos::test::describe(pile);
}

// The title's banner lies in the strip under where the bottom menu stands,
// the main scene's native card at the offer wall's place; both are whole on
// the screen, their texts inside.
TEST_P(ExtrasLayout, TheHouseAds) {
    // The banner is checked on the title scene first. start() further down then brings up the main
    // game, where the native cards are looked for.
    harness.run(TitleScene::createScene());
    settle();
    expectLayout(harness, {
                              {.node = host::ad_cards::kBanner,
                               .at = {0, 0},
                               .anchor = {0, 0},
                               .z = host::ad_cards::kBannerZ},
                          });
    kiln::Node& banner = node(host::ad_cards::kBanner);
    EXPECT_EQ(banner.getContentSize(), kiln::Size(720, 110));
    // The banner stands at y 0 and is 110 high, so its top stays 10 under the limit.
    EXPECT_LE(milfos::test::worldBox(banner).maxY(), 120) << "under the bottom menu's buttons";
    milfos::test::expectLabelsInside(banner, milfos::test::worldBox(banner), "the banner");

    start();
    // Either card may be absent, and the loop skips a missing one. Counting those found keeps the
    // test from passing when neither is there.
    int cards = 0;
    for (const char* name : {"adNativeAmoad", "adNativeNend"}) {
        kiln::Node* card = overlay().getChildByName(name);
        if (!card) {
            continue;
        }
        SCOPED_TRACE(name);
        ++cards;
        EXPECT_EQ(card->getPosition(), kiln::Vec2(0, 1080));
        EXPECT_EQ(card->getLocalZOrder(), host::ad_cards::kNativeZ);
        EXPECT_TRUE(
            milfos::test::contains(milfos::test::kDesignArea, milfos::test::worldBox(*card)));
        for (const auto& child : card->getChildren()) {
            // Children that are not labels give a null cast and are passed over. For labels the
            // drawn ink is compared, not the node's own box.
            if (auto* label = dynamic_cast<kiln::Label*>(child.get())) {
                EXPECT_TRUE(milfos::test::contains(milfos::test::worldBox(*card),
                                                   milfos::test::inkBox(*label)))
                    << label->getString();
            }
        }
    }
    EXPECT_GT(cards, 0);
}

// The time away is 864000 + 82800 = 946800 seconds, or ten days and 23 hours, so both the days and
// the hours take two digits.
TEST_P(ExtrasLayout, TheAwayCard) {
    start();
    // The longest card there is: days away, every line, wide figures.
    host::showAwayNotice(overlay(),
                         awayNoticeLines({864000 + 23 * 3600, 1.234e12, 8, 8, 1.234e12}, words()));
    // A single frame is enough, as the card is measured where it stands right after being shown.
    harness.step();
    kiln::Node& card = node("awayNotice");
    const kiln::Rect box = milfos::test::worldBox(card);
    // The card's size depends on its texts, so its middle and its top edge are checked instead of
    // its origin. The half pixel allows for fractional sizes.
    EXPECT_NEAR(box.midX(), 360, 0.5f);
    EXPECT_NEAR(box.maxY(), 1180, 0.5f);
    EXPECT_TRUE(milfos::test::contains(milfos::test::kDesignArea, box));
    milfos::test::expectLabelsInside(card, box, "the away card");
    std::vector<kiln::Label*> lines = milfos::test::shownOf<kiln::Label>(card);
    // Starts at 1 so that each line is compared with the one before it. With fewer than two lines
    // there is nothing to compare.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(milfos::test::overlap(milfos::test::inkBox(*lines[i - 1]),
                                        milfos::test::inkBox(*lines[i])),
                  0);
    }
}

// Without this the TEST_P bodies above would not run at all. Each is run once per entry of the
// list, with languageName supplying the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, ExtrasLayout, milfos::test::kBothLanguages,
                         milfos::test::languageName);

}  // namespace
