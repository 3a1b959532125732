// Where the title puts its art, its buttons and the new-round dialog.
#include <gtest/gtest.h>

#include "game/title/title_scene.h"
#include "host/desktop/ad_cards.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::Placed;
using milfos::test::Shown;

// The dialog picture's painted rim, which no text or button should cross.
constexpr float kDialogRim = 20;

// Opens the title from a chosen save state and checks its pictures, its buttons and the new-round
// dialog in each language. Tests call open() first, which stops while the splash is still up, and
// then pastSplash() to reach the title itself. The dialog tests go on by tapping buttons, settling
// after each tap so that the next step's nodes are in place before they are measured.
class TitleLayout : public milfos::test::BothLanguages {
protected:
    // The save values are written before the scene is created, so the title is built from them.
    // With true the title offers its two buttons; with false it offers tapToStart. Only one step
    // is run, which leaves the splash on the screen.
    void open(bool endingSeen) {
        if (endingSeen) {
            save::write(save::ending, true);
            save::write(save::openningDoneFlg, 1);
            save::write(save::tutorialConditions, 6);
        }
        harness.run(TitleScene::createScene());
        harness.step();
    }
    // The extra 0.1 s carries the clock beyond the splash's end instead of stopping right on it.
    void pastSplash() { settle(TitleScene::kSplashSeconds + 0.1); }
    kiln::Size dialogSize() { return node("Dialog").getContentSize(); }
};

TEST_P(TitleLayout, TheSplashCoversTheTitleForThreeSeconds) {
    open(false);
    // Both pictures share the same centre and scale, so the order decides which is seen: 10 for
    // the splash over 0 for the title.
    expectLayout(harness, {
                              {.node = "splash", .at = {360, 640}, .scale = 1.125f, .z = 10},
                              {.node = "title.png", .at = {360, 640}, .scale = 1.125f, .z = 0},
                          });
    pastSplash();
    expectLayout(harness, {{.node = "splash", .shown = Shown::absent}});
}

TEST_P(TitleLayout, TapToStart) {
    open(false);
    pastSplash();
    expectLayout(harness, {
                              {.node = "title.png", .at = {360, 640}, .scale = 1.125f},
                              {.node = "tapToStart", .at = {360, 400}, .scale = 0.5f},
                              {.node = "TitleContinueButton", .shown = Shown::absent},
                              {.node = "TitleNextRoundButton", .shown = Shown::absent},
                          });
}

TEST_P(TitleLayout, ContinueOrNextRound) {
    open(true);
    pastSplash();
    expectLayout(harness, {
                              {.node = "title.png", .at = {360, 640}, .scale = 1.125f},
                              {.node = "TitleContinueButton", .at = {360, 440}},
                              {.node = "TitleNextRoundButton", .at = {360, 290}},
                              {.node = "tapToStart", .shown = Shown::absent},
                          });
    // Both choices are on the screen and clear of the banner drawn over them.
    kiln::Node* banner = overlay().getChildByName(host::ad_cards::kBanner);
    // An ASSERT, because the banner is dereferenced on the next line and in the loop.
    ASSERT_NE(banner, nullptr);
    // Being clear of a hidden banner would prove nothing, so it must be showing before overlaps
    // are measured.
    ASSERT_TRUE(banner->isVisibleInTree());
    for (const char* button : {"TitleContinueButton", "TitleNextRoundButton"}) {
        SCOPED_TRACE(button);
        const kiln::Rect box = milfos::test::worldBox(node(button));
        EXPECT_TRUE(milfos::test::contains(milfos::test::kDesignArea, box));
        EXPECT_EQ(milfos::test::overlap(box, milfos::test::worldBox(*banner)), 0)
            << milfos::test::describe(box);
    }
    milfos::test::expectButtonsApart(*harness.scene());
}

TEST_P(TitleLayout, TheNewRoundDialogFirstStep) {
    // The next-round button exists only when the ending has been seen; with open(false) the tap
    // below would find nothing.
    open(true);
    pastSplash();
    ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
    settle();
    // The dialog can be measured only after the tap has opened it. Most places below are taken
    // from its size: the two buttons sit 145 either side of the middle, 290 apart, and 140 below
    // it.
    const kiln::Size d = dialogSize();
    expectLayout(
        harness,
        {
            {.node = "Dialog", .at = {360, 640}},
            {.node = "Dialog > ConfirmLabel1", .at = {20, d.height - 70}, .anchor = {0, 1}},
            {.node = "Dialog > ConfirmLabel2",
             .at = {d.width / 2, d.height / 2 - 20},
             .anchor = {0.5f, 0.5f}},
            {.node = "Dialog > YesButton", .at = {d.width / 2 - 145, d.height / 2 - 140}},
            {.node = "Dialog > NoButton", .at = {d.width / 2 + 145, d.height / 2 - 140}},
            {.node = "Dialog > DialogCloseButton", .at = {636, 590}, .rotation = 45.0f},
        });
    kiln::Node& dialog = node("Dialog");
    // The rim is taken off each side, so a dialog 600 wide leaves 560 for text and buttons.
    const kiln::Rect inside = milfos::test::inset(milfos::test::worldBox(dialog), kDialogRim);
    milfos::test::expectLabelsInside(dialog, inside, "the dialog's rim");
    for (const char* button : {"YesButton", "NoButton"}) {
        EXPECT_TRUE(milfos::test::contains(inside, milfos::test::worldBox(node(button))))
            << button << " at " << milfos::test::describe(milfos::test::worldBox(node(button)));
    }
    // The close mark sits on the dialog's corner, whole on the screen.
    const kiln::Rect close = milfos::test::worldBox(node("DialogCloseButton"));
    // Only the centre of the close mark has to lie in the dialog. The mark may stick out over the
    // edge, so it is held to the screen and not to the rim.
    EXPECT_TRUE(milfos::test::worldBox(dialog).containsPoint(milfos::test::centreOf(close)));
    EXPECT_TRUE(milfos::test::contains(milfos::test::kDesignArea, close));
    milfos::test::expectButtonsApart(dialog);
}

TEST_P(TitleLayout, TheNewRoundDialogLastWarning) {
    open(true);
    pastSplash();
    ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
    settle();
    // The first yes does not leave the dialog: it swaps the two opening labels for ConfirmLabel3
    // and keeps the yes button in the same place.
    ASSERT_TRUE(harness.tap("YesButton"));
    settle();
    expectLayout(harness, {
                              {.node = "Dialog > ConfirmLabel1", .shown = Shown::no},
                              {.node = "Dialog > ConfirmLabel2", .shown = Shown::no},
                              {.node = "Dialog > ConfirmLabel3", .at = {320, 400}},
                              {.node = "Dialog > YesButton",
                               .at = {dialogSize().width / 2 - 145, dialogSize().height / 2 - 140}},
                          });
    kiln::Node& dialog = node("Dialog");
    // Checked again for this step, because ConfirmLabel3 has its own text, which may be longer in
    // one language than in the other.
    milfos::test::expectLabelsInside(
        dialog, milfos::test::inset(milfos::test::worldBox(dialog), kDialogRim),
        "the dialog's rim");
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleLayout, milfos::test::kBothLanguages,
                         milfos::test::languageName);

}  // namespace
