/*
 * Checks the layout of a freshly built main scene against a table of expected parents, z-orders,
 * tags, positions, anchors and scales. A table row holds a finder and a parent function, not
 * nodes, because the table is built before any game exists; the test calls them after start().
 * Nodes are found by name through the harness, or by z-order under a parent. Positions are
 * relative to the parent, so the top HUD's labels have negative y values below its anchor at 1280.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;

// The first child of parent with that z-order.
kiln::Node* childAtZ(kiln::Node& parent, int z) {
    for (const auto& child : parent.getChildren()) {
        if (child->getLocalZOrder() == z) {
            return child.get();
        }
    }
    return nullptr;
}

struct Place {
    const char* what;
    // A std::function because the finders capture a name or a z-order; the parent functions
    // capture nothing and fit a plain pointer.
    std::function<kiln::Node*(MainGame&, milfos::test::Harness&)> find;
    kiln::Node* (*parent)(MainGame&);
    int z;
    int tag;
    kiln::Vec2 position;
    kiln::Vec2 anchor;
    float scale;
};

kiln::Node* onLayer(MainGame& game) {
    return &game;
}
// What is added to the stage hangs under the scroll view's inner container, not under the view
// itself.
kiln::Node* onStage(MainGame& game) {
    return game.getStage()->getInnerContainer();
}
kiln::Node* onTopHud(MainGame& game) {
    return childAtZ(game, 100);
}
kiln::Node* onBottomHud(MainGame& game) {
    return childAtZ(game, 20);
}

// Keeps the pointer and not a copy of the text, so pass a string literal, which lives as long as
// the program.
auto named(const char* name) {
    return [name](MainGame&, milfos::test::Harness& h) { return h.find(name); };
}
// The parent function is called when the finder runs, so it sees the scene of the running test.
auto atZ(kiln::Node* (*parent)(MainGame&), int z) {
    return
        [parent, z](MainGame& game, milfos::test::Harness&) { return childAtZ(*parent(game), z); };
}

// Both HUDs carry the same tag, so z-order 100 or 20 tells them apart. The gray band shares
// z-order 5 with the two labels and is found as the first of them; the progress timer is likewise
// the first at 11, and its marker goes by name.
const Place kPlaces[] = {
    {"stage", named("stage"), onLayer, 2, MainGame::kStageTag, {0, 0}, {0, 0}, 1},
    {"top HUD", atZ(onLayer, 100), onLayer, 100, MainGame::kHudTag, {0, 1280}, {0, 1}, 1},
    {"bottom HUD", atZ(onLayer, 20), onLayer, 20, MainGame::kHudTag, {0, 0}, {0, 0}, 1},
    {"gray band", atZ(onTopHud, 5), onTopHud, 5, 5, {360, 0}, {0.5f, 1}, 1.122f},
    {"stock label", named("stockLabel"), onTopHud, 5, 5, {360, -1}, {0.5f, 1}, 1},
    {"rate label", named("productRateLabel"), onTopHud, 5, 5, {360, -46}, {0.5f, 1}, 1},
    {"settings", named("settingsButton"), onLayer, 5, -1, {600, 1160}, {1, 1}, 1},
    {"camera", named("cameraButton"), onLayer, 5, -1, {710, 1165}, {1, 1}, 0.95f},
    {"home", named("homeButton"), onBottomHud, 0, -1, {5, 120}, {0, 0}, 1},
    {"shop", named("shopButton"), onBottomHud, 0, -1, {180, 120}, {0, 0}, 1},
    {"collection", named("collectionButton"), onBottomHud, 0, -1, {355, 120}, {0, 0}, 1},
    {"story", named("storyButton"), onBottomHud, 0, -1, {530, 120}, {0, 0}, 1},
    {"submarine", named("submarine"), onStage, 27, -1, {700, 2535}, {1, 0.5f}, 1},
    {"progress frame", atZ(onStage, 10), onStage, 10, -1, {0, 2380}, {0, 1}, 1},
    {"progress timer",
     atZ(onStage, 11),
     onStage,
     11,
     MainGame::kProgressTimerTag,
     {0, 2345},
     {1, 0},
     1},
    {"progress marker",
     named("progressMarker"),
     onStage,
     11,
     MainGame::kProgressMarkerTag,
     {740, 2320},
     {1, 0},
     1},
};

class StageTree : public MainGameFixture {};

TEST_F(StageTree, EveryNodeInItsPlace) {
    start();
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.what);
        kiln::Node* node = p.find(*game, harness);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), p.parent(*game));
        EXPECT_EQ(node->getLocalZOrder(), p.z);
        EXPECT_EQ(node->getTag(), p.tag);
        // The submarine bobs by a few points from its place.
        EXPECT_NEAR(node->getPositionX(), p.position.x, 0.01);
        // Wider than the tolerance for x, since the bobbing is vertical.
        EXPECT_NEAR(node->getPositionY(), p.position.y, 1);
        EXPECT_EQ(node->getAnchorPoint(), p.anchor);
        EXPECT_FLOAT_EQ(node->getScale(), p.scale);
    }
    EXPECT_EQ(static_cast<kiln::Label*>(harness.find("stockLabel"))->getString(), "0 ちんすこう");
    EXPECT_EQ(static_cast<kiln::Label*>(harness.find("productRateLabel"))->getString(), "0.0/秒");
    // Turned half round about its bottom right corner at (0, 2345), the timer reaches right and
    // down from that point. With the anchor but no rotation it would lie left of the screen.
    EXPECT_FLOAT_EQ(childAtZ(*onStage(*game), 11)->getRotation(), 180);
    EXPECT_EQ(game->getStage()->getInnerContainerSize(), kiln::Size(720, MainGame::kStageHeight));
    EXPECT_EQ(game->getStage()->getContentSize(), kiln::Size(720, 1280));
    // Each icon is an item inside a menu. The menu holds the position and the visibility, and the
    // item's anchor puts its top right corner at the menu's position.
    for (const char* item : {"storyIcon", "talkIcon"}) {
        kiln::Node* menu = harness.find(item)->getParent();
        EXPECT_EQ(menu->getParent(), game) << item;
        EXPECT_EQ(menu->getLocalZOrder(), 5) << item;
        EXPECT_EQ(menu->getPosition(), kiln::Vec2(720, 1060)) << item;
        EXPECT_EQ(harness.find(item)->getAnchorPoint(), kiln::Vec2(1, 1)) << item;
        EXPECT_FALSE(menu->isVisible()) << item;
    }
    // The getters return the menus, so showing or hiding through them acts on what was checked
    // above.
    EXPECT_EQ(game->getStory_icon(), harness.find("storyIcon")->getParent());
    EXPECT_EQ(game->getTalk_icon(), harness.find("talkIcon")->getParent());
    kiln::Node* tapMenu = harness.find("tapArea")->getParent();
    EXPECT_EQ(tapMenu->getParent(), onStage(*game));
    // One above the submarine's 27, and at the same height.
    EXPECT_EQ(tapMenu->getLocalZOrder(), 28);
    EXPECT_EQ(tapMenu->getPosition(), kiln::Vec2(600, 2535));
    EXPECT_EQ(harness.find("tapArea")->getContentSize(), kiln::Size(250, 150));
    kiln::Node* mark = game->getStory_newicon();
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getPosition(), kiln::Vec2(620, 1060));
    EXPECT_FLOAT_EQ(mark->getScale(), 0.8f);
}

}  // namespace
