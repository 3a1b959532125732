/*
 * Opens the collection screen over a store filled beforehand and checks what it shows, what a look
 * at an icon writes back and what it passes on as events, sounds and capture requests. Each test
 * fills the store first, then calls open(), then acts through the harness by node name. The new
 * marks and the popup are looked up by tag under "slideLayer", which grid() fetches afresh each
 * time. Looking at a marked kind is followed through four places: the mark itself, the kind's
 * stored flag, the stored count and the event counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_events.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/collection/collection_index_layer.h"
#include "game/collection/ukon.h"
#include "tests/harness/harness.h"

namespace {

// The collection screen over an empty scene, built after the test's store
// is set up, counting "DeleteCollectionNewMark".
class CollectionScreen : public ::testing::Test {
protected:
    CollectionScreen() {
        scene = kiln::Scene::create();
        harness.run(scene);
        // Registered before the layer exists, so an event sent while the screen is being built
        // would be counted too.
        game_event::listen(game_event::deleteCollectionNewMark,
                           [this](const kiln::EventCustom&) { ++markDeletions; });
    }

    // The two keys differ in type: the beaten state is the text "true", the new flag a real bool.
    // "CollectionNewCount" is not raised here, so a test that needs it sets it as well.
    void beat(int kind, bool isNew) {
        harness.store().setString("collectionOn" + std::to_string(kind), "true");
        harness.store().setBool("CollectionNewFlagForUkon" + std::to_string(kind), isNew);
    }

    // Whatever the screen reads while it is built must be in the store by now. The step runs one
    // frame before any lookup. Tag 701 is how the share test finds the layer again.
    void open() {
        layer = CollectionIndexLayer::create();
        scene->addChild(layer, 10, 701);
        harness.step();
    }

    kiln::Node* grid() { return layer->getChildByName("slideLayer"); }
    // Each kind's mark has its own tag, base plus kind, so the mark of kind 7 can be checked while
    // that of kind 0 is gone.
    bool hasMark(int kind) { return grid()->getChildByTag(Ukon::kNewMarkTagBase + kind); }
    bool popupOpen() { return grid()->getChildByTag(Ukon::kBookTag); }
    int newCount() { return harness.store().getInt("CollectionNewCount", 0); }

    // A failed ASSERT here leaves only this helper; the calling test runs on and reports its own
    // failures after it.
    void tapIconAndWait(int kind) {
        ASSERT_TRUE(harness.tap("collectionUkon" + std::to_string(kind)));
        harness.stepSeconds(0.3);  // the popup grows in
    }

    milfos::test::Harness harness;
    std::shared_ptr<kiln::Scene> scene;
    std::shared_ptr<CollectionIndexLayer> layer;
    int markDeletions = 0;
};

TEST_F(CollectionScreen, AFreshSaveShowsNinePlaceholdersAndNoMark) {
    open();
    for (int kind = 0; kind < 9; ++kind) {
        EXPECT_NE(harness.find("noUkon" + std::to_string(kind)), nullptr) << kind;
        EXPECT_EQ(harness.find("collectionUkon" + std::to_string(kind)), nullptr) << kind;
        EXPECT_FALSE(hasMark(kind)) << kind;
    }
    kiln::Node* last = harness.find("noUkon8");
    // Kind 8 is row 2, column 2 counted from zero. Set against kind 4 at (280, 940) in the next
    // test, columns lie 170 apart and rows 160, with later rows lower on the screen.
    EXPECT_EQ(last->getPosition(), kiln::Vec2(450, 780)) << "third row, third column";
}

TEST_F(CollectionScreen, TheLastNewMarkLookedAtClearsTheMenuBadge) {
    beat(4, true);
    // One flagged kind and a count of 1 belong together: the look takes the count to 0, and
    // reaching 0 is what sends the event.
    harness.store().setInt("CollectionNewCount", 1);
    open();
    kiln::Node* icon = harness.find("collectionUkon4");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), kiln::Vec2(280, 940)) << "centre of the second row";
    EXPECT_EQ(harness.find("noUkon4"), nullptr);
    ASSERT_TRUE(hasMark(4));
    // That is 105 to the right of the icon's position and 30 above it.
    EXPECT_EQ(grid()->getChildByTag(Ukon::kNewMarkTagBase + 4)->getPosition(),
              kiln::Vec2(385, 970));

    tapIconAndWait(4);
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(harness.audio().filesOf("playEffect"), std::vector<std::string>{"popup.ogg"});
    EXPECT_FALSE(hasMark(4));
    EXPECT_EQ(newCount(), 0);
    // The default is true, so a key that was never written fails as well; the flag has to be
    // stored as false.
    EXPECT_FALSE(harness.store().getBool("CollectionNewFlagForUkon4", true));
    EXPECT_EQ(markDeletions, 1);

    auto* picture = harness.find("ukonBookPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->getContentSize().width, 0) << "the book page of kind 4 is drawn";
    ASSERT_TRUE(harness.tap("ukonBookClose"));
    EXPECT_FALSE(popupOpen());
    // The log was not cleared and still holds "popup.ogg", hence only the last entry is compared.
    EXPECT_EQ(harness.audio().filesOf("playEffect").back(), "popout.ogg");
}

TEST_F(CollectionScreen, WithTwoNewKindsTheFirstLookLeavesTheBadge) {
    beat(0, true);
    beat(7, true);
    // Two flagged kinds, count 2: the first look gives 1, which is not 0, so no event may follow.
    harness.store().setInt("CollectionNewCount", 2);
    open();
    tapIconAndWait(0);
    EXPECT_EQ(newCount(), 1);
    EXPECT_EQ(markDeletions, 0);
    EXPECT_TRUE(hasMark(7));

    ASSERT_TRUE(harness.tap("ukonBookClose"));
    // The flag of kind 0 is false by now. A look that lowered the count without checking the flag
    // would bring it to 0 and send the event.
    tapIconAndWait(0);
    EXPECT_TRUE(popupOpen()) << "a second look only opens the popup again";
    EXPECT_EQ(newCount(), 1);
    EXPECT_EQ(markDeletions, 0);
}

TEST_F(CollectionScreen, AKnownKindWithoutMarkOpensWithoutTouchingTheCount) {
    beat(2, false);
    // The count is 3 although no kind is flagged, so any lowering would show as 2.
    harness.store().setInt("CollectionNewCount", 3);
    open();
    EXPECT_FALSE(hasMark(2));
    tapIconAndWait(2);
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(newCount(), 3);
    EXPECT_EQ(markDeletions, 0);
}

TEST_F(CollectionScreen, StatisticsFollowTheStoreEveryFrame) {
    open();
    // Finds the label again on each call, so the text is the one after the latest step.
    auto text = [this](const char* name) {
        return dynamic_cast<kiln::Label*>(harness.find(name))->getString();
    };
    EXPECT_EQ(text("collBeatOffUkonUpperScore"), "0 匹");
    EXPECT_EQ(text("collGrossChinsukoScore"), "0 ちんすこう");

    kiln::Store& store = harness.store();
    // The fractions show the rounding: 1234567.4 goes down to 1,234,567 and 999.5 up to 1,000. The
    // 1e12 below is more than a 32-bit integer holds and must still print in full.
    store.setDouble("_grossChinsuko", 1234567.4);
    store.setDouble("_maxPossessionChinsuko", 999.5);
    store.setDouble("_tapChinsuko", 20);
    store.setInt("_tapSubmarine", 1234);
    store.setInt("_visitUkon", 7);
    store.setDouble("_breakChinsuko", 1e12);
    store.setInt("_beatOffUkon", 1000);
    harness.step();
    EXPECT_EQ(text("collBeatOffUkonUpperScore"), "1,000 匹");
    EXPECT_EQ(text("collGrossChinsukoScore"), "1,234,567 ちんすこう");
    EXPECT_EQ(text("collMaxPossessionChinsukoScore"), "1,000 ちんすこう");
    EXPECT_EQ(text("collTapChinsukoScore"), "20 ちんすこう");
    EXPECT_EQ(text("collTapSubmarineScore"), "1,234 回");
    EXPECT_EQ(text("collVisitUkonScore"), "7 回");
    EXPECT_EQ(text("collBreakChinsukoScore"), "1,000,000,000,000 ちんすこう");
}

// The share buttons stand in their places; a tap asks for a capture and
// changes nothing on screen (the shares themselves: tests/share).
TEST_F(CollectionScreen, ShareButtonsStandInTheirPlacesAndOnlyCapture) {
    // The three "ukonBook" share buttons are looked up with the popup open, so a beaten kind is
    // needed to tap.
    beat(4, false);
    open();
    tapIconAndWait(4);
    struct Case {
        const char* name;
        kiln::Vec2 position;
        float scale;
    };
    const std::vector<Case> cases{
        {"collectionFacebook", {220, 570}, 1.125f}, {"collectionTwitter", {360, 570}, 1.125f},
        {"collectionLine", {500, 570}, 1.125f},     {"ukonBookTwitter", {100, 1065}, 1},
        {"ukonBookFacebook", {100, 925}, 1},        {"ukonBookLine", {100, 785}, 1},
    };
    for (const Case& c : cases) {
        kiln::Node* button = harness.find(c.name);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->getPosition(), c.position) << c.name;
        EXPECT_FLOAT_EQ(button->getScaleX(), c.scale) << c.name;
        EXPECT_GT(button->getContentSize().width, 0) << c.name << ": its picture is drawn";
    }
    // Drops the popup's opening sound, so that the closing one is the only effect left if the
    // share buttons are silent.
    harness.audio().clearLog();
    const std::size_t children = scene->getChildrenCount();
    for (const char* name : {"ukonBookTwitter", "ukonBookFacebook", "ukonBookLine"}) {
        ASSERT_TRUE(harness.tap(name)) << name;
    }
    // The popup's buttons are tapped before this and the screen's own after it, once the popup no
    // longer lies over the grid.
    ASSERT_TRUE(harness.tap("ukonBookClose"));
    for (const char* name : {"collectionFacebook", "collectionTwitter", "collectionLine"}) {
        ASSERT_TRUE(harness.tap(name)) << name;
    }
    EXPECT_EQ(harness.audio().filesOf("playEffect"), std::vector<std::string>{"popout.ogg"});
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_NE(scene->getChildByTag(701), nullptr);
    // Three taps in the popup and three on the screen make six requests, one for each tap.
    EXPECT_EQ(harness.engine().director().takeCaptureRequests().size(), 6u);
}

TEST_F(CollectionScreen, NothingUnderTheScreenReacts) {
    auto under = kiln::Button::create("shop_new.png");
    under->setPosition(360, 200);
    int clicks = 0;
    under->addClickEventListener([&clicks](kiln::Node*) { ++clicks; });
    // At z 1 the button lies under the layer, which open() adds at z 10. The tap hits the button's
    // own position, so a layer that let touches through would give one click.
    scene->addChild(under, 1);
    open();
    harness.tapAt({360, 200});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
