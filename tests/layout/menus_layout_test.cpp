// Where the bottom menu's screens put things: the item shop and its pages,
// the collection and its ukon pages, the story history.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::Placed;
using milfos::test::Shown;

// Each test here reaches its screen the way a player does, from the main game through a button of
// the bottom menu.
class MenusLayout : public milfos::test::BothLanguages {
protected:
    // Saved values that a screen should show have to be written before this call, as the tests
    // below do, because it starts the game and opens the screen in one go.
    void open(const char* menuButton) {
        ASSERT_NE(startMainGame(), nullptr);
        ASSERT_TRUE(harness.tap(menuButton));
        settle();
    }
    // The scroll view's inner container: where the Parts place a list's rows.
    static kiln::Node* inner(kiln::Node& view) {
        // The cast is not checked at run time, so the caller must pass a node that really is a
        // ScrollView.
        return static_cast<kiln::ScrollView&>(view).getInnerContainer();
    }
};

TEST_P(MenusLayout, TheItemShop) {
    open("shopButton");
    // The shop is reached by tags in two steps, first the game in the scene and then the shop in
    // the game, so its own z can be checked apart from the table.
    kiln::Node& shop = *harness.scene()
                            ->getChildByTag<MainGame>(MainGame::kTag)
                            ->getChildByTag(MainGame::kShopTag);
    EXPECT_EQ(shop.getLocalZOrder(), 10);
    std::vector<Placed> table = {
        {.node = "item/escapeUkonItemLabel.png", .at = {0, 3015}, .anchor = {0, 1}, .z = 2},
        {.node = "itemCell42", .at = {214, 2936}, .anchor = {0, 1}, .z = 3},
        {.node = "escapeUkonItemNumLabel", .at = {400, 2840}, .anchor = {0, 0.5f}, .z = 2},
        {.node = "item/powerUpItemLabel.png", .at = {0, 2760}, .anchor = {0, 1}, .z = 2},
    };
    // The 42 power-ups fill 14 rows of three, 190 apart across and 170 down. Item 4, for example,
    // has r = 1 and c = 1 and stands at (285, 2490). Item 42 is outside this grid and has its own
    // row in the table above.
    for (int i = 0; i < 42; ++i) {
        const int r = i / 3, c = i % 3;
        table.push_back({.node = "itemCell" + std::to_string(i),
                         .at = {95.0f + 190 * c, 2660.0f - 170 * r},
                         .anchor = {0, 1},
                         .z = 3});
    }
    expectLayout(harness, table);
    // Despite its name this is the first cell. Its parent is the scroll content that holds all the
    // cells, and that is what the checks below need.
    kiln::Node* list = shop.getChildren().empty() ? nullptr : &node("itemCell0");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent()->getContentSize(), kiln::Size(720, 3120));
    // A row's cells stand apart.
    milfos::test::expectButtonsApart(*list->getParent());
}

TEST_P(MenusLayout, TheItemPageOnSale) {
    open("shopButton");
    // With nothing saved, item 42 is on sale from the start, so its page carries the price, the
    // coin and the buy button.
    ASSERT_TRUE(harness.tap("itemCell42"));
    settle();
    expectLayout(harness,
                 {
                     {.node = "itemBookPicture", .at = {360, 650}, .anchor = {0.5f, 0.5f}, .z = 3},
                     {.node = "itemCloseButton", .at = {650, 985}, .z = 3, .rotation = 45.0f},
                     {.node = "shooterLabel", .at = {359, 560}, .anchor = {0.5f, 0.5f}, .z = 5},
                     {.node = "shooterCostLabel", .at = {359, 515}, .anchor = {0.5f, 0.5f}, .z = 5},
                     {.node = "itemCoin",
                      .at = {250, 515},
                      .anchor = {0.5f, 0.5f},
                      .z = 5,
                      .rotation = -30.0f},
                     {.node = "itemBuyButton", .at = {360, 400}, .anchor = {0.5f, 0.5f}, .z = 3},
                 });
    kiln::Node& page = *node("itemBookPicture").getParent();
    const kiln::Rect picture = milfos::test::worldBox(node("itemBookPicture"));
    milfos::test::expectLabelsInside(page, picture, "the page picture");
    // The coin and the price share the height 515, with the coin 109 to the left, so a wide price
    // could run into it. The price counts by its drawn ink, which leaves out empty margins of the
    // label.
    EXPECT_EQ(milfos::test::overlap(
                  milfos::test::worldBox(node("itemCoin")),
                  milfos::test::inkBox(static_cast<kiln::Label&>(node("shooterCostLabel")))),
              0);
    milfos::test::expectButtonsApart(page);
}

TEST_P(MenusLayout, TheCollection) {
    // Long figures are used on purpose. The score labels are anchored at their right edge, so more
    // digits make them grow to the left while x stays at 666.
    save::write(save::grossChinsuko, 123'456'789'012.0);
    save::write(save::maxPossessionChinsuko, 98'765'432'109.0);
    save::write(save::tapChinsuko, 1'234'567'890.0);
    save::write(save::tapSubmarine, 123'456'789);
    save::write(save::visitUkon, 12'345);
    save::write(save::breakChinsuko, 9'876'543'210.0);
    open("collectionButton");
    std::vector<Placed> table = {
        {.node = "collection/collectionBackground.png", .at = {0, 1278}, .anchor = {0, 1}},
        {.node = "collection/beatoffUkonLabel.png", .at = {0, 1180}, .anchor = {0, 1}},
        {.node = "collBeatOffUkonUpperScore", .at = {700, 1145}, .anchor = {1, 0.5f}},
        {.node = "slideLayer", .z = 2},
        {.node = "collectionFacebook", .at = {220, 570}, .anchor = {0.5f, 0.5f}, .scale = 1.125f},
        {.node = "collectionTwitter", .at = {360, 570}, .anchor = {0.5f, 0.5f}, .scale = 1.125f},
        {.node = "collectionLine", .at = {500, 570}, .anchor = {0.5f, 0.5f}, .scale = 1.125f},
        {.node = "collection/gameInfomationBackground.png", .at = {360, 520}, .anchor = {0.5f, 1}},
    };
    // The heights are listed and not computed because the rows are not evenly spaced: most steps
    // are 40, but from 395 to 360 it is 35.
    const std::pair<const char*, float> stats[] = {
        {"collGrossChinsukoScore", 475}, {"collMaxPossessionChinsukoScore", 435},
        {"collTapChinsukoScore", 395},   {"collTapSubmarineScore", 360},
        {"collVisitUkonScore", 320},     {"collBreakChinsukoScore", 280},
    };
    for (const auto& [name, y] : stats) {
        table.push_back({.node = name, .at = {666, y}, .anchor = {1, 0.5f}});
    }
    // No ukon is saved as collected, so all nine places show the noUkon cells. They stand three to
    // a row, and the last, i = 8, is at (110 + 340, 1100 - 320) = (450, 780).
    for (int i = 0; i < 9; ++i) {
        table.push_back({.node = "noUkon" + std::to_string(i),
                         .at = {110.0f + 170 * (i % 3), 1100.0f - 160 * (i / 3)},
                         .anchor = {0, 1},
                         .z = 3});
    }
    expectLayout(harness, table);
    // The cells and the share buttons have different parents, so each group is checked on its own.
    milfos::test::expectButtonsApart(node("slideLayer"));
    milfos::test::expectButtonsApart(*node("collectionLine").getParent());
}

// The statistics' values stay inside their panel and apart from each other.
TEST_P(MenusLayout, TheStatisticsRows) {
    // Fifteen and thirteen digits, longer than in the test above, to push the first and the last
    // row towards the panel's left edge.
    save::write(save::grossChinsuko, 123'456'789'012'345.0);
    save::write(save::breakChinsuko, 9'876'543'210'987.0);
    open("collectionButton");
    const kiln::Rect panel =
        milfos::test::worldBox(node("collection/gameInfomationBackground.png"));
    std::vector<kiln::Rect> rows;
    for (const char* name :
         {"collGrossChinsukoScore", "collMaxPossessionChinsukoScore", "collTapChinsukoScore",
          "collTapSubmarineScore", "collVisitUkonScore", "collBreakChinsukoScore"}) {
        rows.push_back(milfos::test::inkBox(static_cast<kiln::Label&>(node(name))));
        EXPECT_TRUE(milfos::test::contains(panel, rows.back())) << name;
    }
    // Only neighbouring rows are compared. Writing the bound as i + 1 < size avoids subtracting
    // from an unsigned size, which would wrap round if the list were empty.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_EQ(milfos::test::overlap(rows[i], rows[i + 1]), 0) << "rows " << i << ", " << i + 1;
    }
}

TEST_P(MenusLayout, TheUkonPage) {
    // With this flag the first place holds collectionUkon0, which can be tapped, instead of
    // noUkon0. It stands at the same (110, 1100).
    save::write(save::collectionOn(0), std::string("true"));
    open("collectionButton");
    ASSERT_TRUE(harness.tap("collectionUkon0"));
    settle();
    expectLayout(harness,
                 {
                     {.node = "collectionUkon0", .at = {110, 1100}, .anchor = {0, 1}, .z = 3},
                     {.node = "ukonBook", .z = 20},
                     {.node = "ukonBookPicture", .at = {360, 710}, .anchor = {0.5f, 0.5f}, .z = 2},
                     {.node = "ukonBookClose",
                      .at = {675, 1125},
                      .anchor = {0.5f, 0.5f},
                      .z = 3,
                      .rotation = 45.0f},
                     {.node = "ukonBookTwitter", .at = {100, 1065}, .anchor = {0.5f, 0.5f}, .z = 3},
                     {.node = "ukonBookFacebook", .at = {100, 925}, .anchor = {0.5f, 0.5f}, .z = 3},
                     {.node = "ukonBookLine", .at = {100, 785}, .anchor = {0.5f, 0.5f}, .z = 3},
                 });
    EXPECT_EQ(node("ukonBook").getTag(), 708);
    milfos::test::expectButtonsApart(node("ukonBook"));
    // Only a control's centre has to be on the screen, so one whose corners reach past the edge
    // still passes.
    for (const char* control :
         {"ukonBookClose", "ukonBookTwitter", "ukonBookFacebook", "ukonBookLine"}) {
        EXPECT_TRUE(milfos::test::kDesignArea.containsPoint(
            milfos::test::centreOf(milfos::test::worldBox(node(control)))))
            << control;
    }
}

TEST_P(MenusLayout, TheStoryHistory) {
    // Eight completed steps open cells 1 to 8 and leave 9 to 68 locked, so both kinds of cell are
    // on the screen to be checked.
    save::write(save::scenarioCompleteFlag, 8);
    open("storyButton");
    kiln::Node& list = node("historyList");
    expectLayout(harness, {
                              {.node = "storyHistory", .z = 10},
                              {.node = "historyList", .at = {0, 1}, .anchor = {0, 0}},
                              {.node = "StoryHistory/HistoryBackground1.png",
                               .at = {0, 3998},
                               .anchor = {0, 1},
                               .z = 2},
                              {.node = "StoryHistory/StoryHistoryLabel.png",
                               .at = {0, 3895},
                               .anchor = {0, 1},
                               .z = 2},
                          });
    EXPECT_EQ(inner(list)->getContentSize(), kiln::Size(720, 4000));
    // Cells four to a row, open ones labelled under them.
    std::vector<Placed> cells;
    // Steps count from 1, so 1 is taken off before the column and row are worked out. Step 8 gives
    // c = 3 and r = 1 and stands at (630, 3520) with its label at 3465; step 68 is in row 16 at y
    // 520.
    for (int k = 1; k <= 68; ++k) {
        const int c = (k - 1) % 4, r = (k - 1) / 4;
        const float x = 180.0f * c + 90, y = 3720.0f - 200 * r;
        const std::string suffix = std::to_string(k);
        if (k <= 8) {
            cells.push_back(
                {.node = "historyStep" + suffix, .at = {x, y}, .anchor = {0.5f, 0.5f}, .z = 3});
            cells.push_back(
                {.node = "historyLabel" + suffix, .at = {x, 3665.0f - 200 * r}, .z = 4});
        } else {
            // A locked cell goes by another name and has no label row in the table.
            cells.push_back(
                {.node = "historyLocked" + suffix, .at = {x, y}, .anchor = {0.5f, 0.5f}, .z = 3});
        }
    }
    expectLayout(harness, cells);
    // The notes have a numbering of their own, so the label of step 8 reads 1 and not 8.
    EXPECT_EQ(static_cast<kiln::Label&>(node("historyLabel8")).getString(),
              language == kiln::Language::Japanese ? "日誌1" : "Note 1");
    // Each label stays in its cell's column.
    for (int k = 1; k <= 8; ++k) {
        // The four columns share the 720 width, 180 each. Step 8 is in the last one, so its text
        // has to stay between 540 and 720, which is tightest for the longer wording of the two
        // languages.
        const kiln::Rect ink = milfos::test::inkBox(
            static_cast<kiln::Label&>(node("historyLabel" + std::to_string(k))));
        const float column = 180.0f * static_cast<float>((k - 1) % 4);
        EXPECT_GE(ink.minX(), column) << k;
        EXPECT_LE(ink.maxX(), column + 180) << k;
    }
    milfos::test::expectButtonsApart(list);
}

// The language given here is also what the story history test uses to choose the label text it
// expects.
INSTANTIATE_TEST_SUITE_P(Languages, MenusLayout, milfos::test::kBothLanguages,
                         milfos::test::languageName);

}  // namespace
