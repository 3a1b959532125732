// Where the settings panel, its help pages and its licence view put things.
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::Placed;
using milfos::test::Shown;

// Opens the settings panel from the main scene and checks where its parts stand, then follows what
// a tap on a toggle, the help button and the licence button changes. The tests share open(), which
// starts the game, taps the settings button and waits for the panel to settle; each later tap is
// followed by a settle too, so positions are read at rest. Tables of expected places come first,
// and checks on world boxes then cover what fixed numbers can't, such as one box lying inside
// another.
class SettingsLayout : public milfos::test::BothLanguages {
protected:
    void open() {
        ASSERT_NE(startMainGame(), nullptr);
        ASSERT_TRUE(harness.tap("settingsButton"));
        settle();
    }
};

TEST_P(SettingsLayout, ThePanel) {
    open();
    expectLayout(
        harness,
        {
            {.node = "config", .z = 101},
            {.node = "config > backGround", .at = {360, 650}, .anchor = {0.5f, 0.5f}},
            {.node = "backGround > bgmOn", .at = {390, 575}, .z = 2},
            {.node = "backGround > seOn", .at = {390, 475}, .z = 2},
            {.node = "backGround > pushOn", .at = {390, 370}, .z = 2},
            {.node = "backGround > help", .at = {390, 270}, .z = 2},
            {.node = "backGround > closeButton", .at = {260, 60}, .anchor = {0.5f, 0.5f}, .z = 3},
            {.node = "backGround > license", .at = {390, 160}, .anchor = {0.5f, 0.5f}, .z = 3},
        });
    kiln::Node& panel = node("config > backGround");
    const kiln::Rect box = milfos::test::worldBox(panel);
    EXPECT_TRUE(milfos::test::contains(milfos::test::kDesignArea, box));
    // Panel and controls are compared as world boxes, so the two are in the same coordinates
    // whatever their parents' places and scales.
    for (const char* control : {"bgmOn", "seOn", "pushOn", "help", "closeButton", "license"}) {
        EXPECT_TRUE(milfos::test::contains(box, milfos::test::worldBox(node(control)))) << control;
    }
    milfos::test::expectButtonsApart(panel);
}

TEST_P(SettingsLayout, AToggleIsRebuiltInItsPlace) {
    open();
    ASSERT_TRUE(harness.tap("seOn"));
    settle();
    // The tap leaves no seOn behind: a node named seOff takes its place at the same position and
    // order, so a node fetched before the tap must not be used after it. The neighbour bgmOn is
    // checked to show that it stayed put.
    expectLayout(harness, {
                              {.node = "backGround > seOff", .at = {390, 475}, .z = 2},
                              {.node = "seOn", .shown = Shown::absent},
                              {.node = "backGround > bgmOn", .at = {390, 575}, .z = 2},
                          });
}

TEST_P(SettingsLayout, TheHelpPagesCoverThePanel) {
    open();
    ASSERT_TRUE(harness.tap("help"));
    settle();
    expectLayout(harness, {
                              {.node = "scenario", .z = 1001},
                              {.node = "helpPage4", .at = {360, 630}},
                              {.node = "scenario/scenario_2_4.png", .at = {360, 630}},
                          });
    // The screen stack lays every screen on the main scene, so the help pages
    // stand over the panel there rather than inside it.
    EXPECT_EQ(node("scenario").getTag(), 99);
    // The order is read from the page's parent, because that is the node stacked among the others.
    EXPECT_EQ(node("helpPage4").getParent()->getLocalZOrder(), 900004);
    // A tap on the page itself turns it: page 4 comes first and goes away, and page 3 stands in
    // the same place.
    ASSERT_TRUE(harness.tap("helpPage4"));
    settle();
    expectLayout(harness, {
                              {.node = "helpPage4", .shown = Shown::absent},
                              {.node = "helpPage3", .at = {360, 630}},
                          });
    EXPECT_EQ(node("helpPage3").getParent()->getLocalZOrder(), 70);
}

TEST_P(SettingsLayout, TheLicenceView) {
    open();
    ASSERT_TRUE(harness.tap("license"));
    settle();
    kiln::Node& dialog = node("config > Dialog");
    // Read from the live dialog, so the expected places follow its size: with a height of 600 the
    // scroll view's top left corner would be expected at (20, 580).
    const kiln::Size d = dialog.getContentSize();
    expectLayout(harness, {
                              {.node = "backGround", .shown = Shown::no},
                              {.node = "config > Dialog", .at = {360, 640}},
                              {.node = "Dialog > licenseCloseButton",
                               .at = {d.width / 2, 60},
                               .anchor = {0.5f, 0.5f},
                               .z = 3},
                              {.node = "Dialog > licenseScroll",
                               .at = {20, d.height - 20},
                               .anchor = {0, 1},
                               .z = 800},
                          });
    kiln::Node& view = node("licenseScroll");
    EXPECT_EQ(view.getContentSize(), kiln::Size(600, 460));
    // The first row stands at the content's top, less its margin.
    kiln::Label* first = nullptr;
    // Finds the row with the greatest y, since y grows upwards here. It does not rely on the order
    // of the rows in the tree.
    for (kiln::Label* row : milfos::test::shownOf<kiln::Label>(view)) {
        if (!first || row->getPositionY() > first->getPositionY()) {
            first = row;
        }
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getAnchorPoint(), kiln::Vec2(0, 0));
    // The row is anchored at its bottom left, so the 36 runs from the content's top to the row's
    // foot: in content 1,000 high the row stands at y = 964.
    EXPECT_FLOAT_EQ(first->getParent()->getContentSize().height - first->getPositionY(), 36);
    // Every row in view is inside the view's width.
    const kiln::Rect shown = milfos::test::worldBox(view);
    for (kiln::Label* row : milfos::test::shownOf<kiln::Label>(view)) {
        const kiln::Rect ink = milfos::test::inkBox(*row);
        // Rows without ink, such as blank lines, and rows scrolled out of view are left out. For
        // the rest only the sides are checked, as the top and foot of the view may cut a row in
        // mid-scroll.
        if (ink.size.width > 0 && milfos::test::overlap(ink, shown) > 0) {
            EXPECT_GE(ink.minX(), shown.minX()) << row->getString();
            EXPECT_LE(ink.maxX(), shown.maxX()) << row->getString();
        }
    }
    EXPECT_TRUE(milfos::test::contains(milfos::test::worldBox(dialog),
                                       milfos::test::worldBox(node("licenseCloseButton"))));
}

// Runs the four tests above once in each language, eight in all, with the language as the ending
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsLayout, milfos::test::kBothLanguages,
                         milfos::test::languageName);

}  // namespace
