/*
 * Drives the purchase popup through the game's own events and taps, then checks nodes, sounds and
 * stored values. A test sets the stock and owned counts, calls start(), raises the popup with
 * open() or a band's button, taps inside it and reads the outcome. Animation time moves as the
 * harness is stepped, so each effect is sampled at a chosen moment, mid-way or after it has
 * settled. The last test works on a save directory and watches the database through a second
 * connection, because it is about what has been committed, not what the running game holds.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include <cmath>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/game_events.h"
#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;
using Files = std::vector<std::string>;

// Shared by every popup test here. The helpers look nodes up afresh on each call, since a purchase
// or a close can remove the popup between two calls.
class FactoryPopup : public MainGameFixture {
protected:
    // The directory is passed on to the base; the on-disk tests give one so that they can open the
    // same database themselves.
    explicit FactoryPopup(std::filesystem::path saveDir = {})
        : MainGameFixture(std::move(saveDir)) {}

    // Opens the popup as a band's button does, and lets it grow in.
    void open(int kind) {
        // 0.3 s outlasts the 0.25 s growth, so scale and positions have settled on return. The
        // close button turns for longer, so a test that checks its angle must step further.
        game_event::send(game_event::fromFactoryBuyButtonPushed, kind);
        harness.stepSeconds(0.3);
    }
    // Null while no popup is open, which the tests use as the sign that it has closed.
    kiln::Node* blocker() { return game->getChildByTag(MainGame::kPopupBlockerTag); }
    // Dereferences both lookups, so it may be called only while the popup is open and the tag
    // exists.
    kiln::Label& label(int tag) { return *blocker()->getChildByTag<kiln::Label>(tag); }
    // True means the tap was delivered, not that anything was bought: a refused purchase returns
    // true as well. Check the stock, the count or the sound for the outcome.
    bool buy() { return harness.tap("popupBuyButton"); }
    // The mark is a sibling of the home button, so it is looked up on the button's parent.
    bool itemMark() {
        return harness.find("homeButton")->getParent()->getChildByTag(MainGame::kItemMarkTag);
    }
    // File names in playing order since the log was last cleared; opening the popup adds an entry
    // of its own.
    Files effects() { return harness.audio().filesOf("playEffect"); }
};

TEST_F(FactoryPopup, OpensWithEveryPart) {
    start();
    game_event::send(game_event::fromFactoryBuyButtonPushed, 2);
    // Checked before any step: the event is handled inside send(), so the popup must exist before
    // the next frame.
    ASSERT_NE(blocker(), nullptr);
    harness.stepSeconds(0.125);
    EXPECT_NEAR(blocker()->getScale(), 0.5, 0.05) << "growing in over 0.25 s";
    harness.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(blocker()->getScale(), 1);
    EXPECT_FLOAT_EQ(harness.find("popupCloseButton")->getRotation(), 45);
    EXPECT_EQ(game->getChildByName("popupDimmer")->getLocalZOrder(), 0);
    EXPECT_EQ(game->getChildByTag(MainGame::kPopupFrameTag)->getLocalZOrder(), 3);
    // Kind 2 gives tag 2 + 10 = 12. With no unit owned, the picture is the one for a kind not yet
    // bought.
    auto* picture = blocker()->getChildByTag<kiln::Sprite>(12);
    ASSERT_NE(picture, nullptr) << "the picture, tagged kind + 10";
    EXPECT_EQ(picture->getTexture()->name(), factory(2).getpopupBgImagePathBeforeBuy());
    EXPECT_EQ(label(MainGame::kPopupCountLabelTag).getString(), "所持数 : 0");
    EXPECT_EQ(label(MainGame::kPopupPriceLabelTag).getString(), "消費数 : 400");
    EXPECT_EQ(effects(), Files{"popup2.ogg"});
}

// Every node of the popup where it belongs, once grown in: the blocker, the
// picture, the buttons and the labels on the popup, the dimmer and the frame
// on the scene. The blocker lies over the bottom menu (z 21), whose buttons
// would otherwise take the popup's taps.
TEST_F(FactoryPopup, LayoutOfEveryNode) {
    // Three owned units make the popup take its already-owned form: the other picture and a count
    // above 0.
    own(4, 3);
    start();
    open(4);
    harness.stepSeconds(0.5);  // the close button has turned
    kiln::Node& popup = *blocker();
    // One expected node. An empty picture skips the texture check and a negative tag skips the tag
    // check, as for the buttons, which are found by name.
    struct Row {
        const char* what;
        kiln::Node* node;
        kiln::Node* parent;
        const char* picture;  // "" for none
        kiln::Vec2 position;
        kiln::Vec2 anchor;
        float scale;
        float rotation;
        int z;
        int tag;
    };
    auto* frame = game->getChildByTag(MainGame::kPopupFrameTag);
    // Positions are in the parent's coordinates. The popup is 720 x 1280 with its corner at the
    // origin, so {360, 640} is the middle of the screen for popup and scene alike. The labels are
    // anchored at their lower left corner, so a longer number grows to the right and a shrunk one
    // keeps its left edge.
    const Row rows[] = {
        {"picture",
         popup.getChildByTag(14),
         &popup,
         "",
         {360, 640},
         {0.5f, 0.5f},
         1.125f,
         0,
         0,
         14},
        {"buy button",
         harness.find("popupBuyButton"),
         &popup,
         "res/buyButton.png",
         {360, 330},
         {0.5f, 0.5f},
         1.125f,
         0,
         3,
         -1},
        {"close button",
         harness.find("popupCloseButton"),
         &popup,
         "button_ex.png",
         {660, 1020},
         {0.5f, 0.5f},
         1.4f,
         45,
         3,
         -1},
        {"count label",
         popup.getChildByTag(MainGame::kPopupCountLabelTag),
         &popup,
         "",
         {160, 450},
         {0, 0},
         1,
         0,
         3,
         MainGame::kPopupCountLabelTag},
        {"price label",
         popup.getChildByTag(MainGame::kPopupPriceLabelTag),
         &popup,
         "",
         {160, 400},
         {0, 0},
         1,
         0,
         3,
         MainGame::kPopupPriceLabelTag},
        {"frame",
         frame,
         game,
         "bg_opacity.png",
         {360, 640},
         {0.5f, 0.5f},
         1,
         0,
         3,
         MainGame::kPopupFrameTag},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Stops here on a missing node, as the lines below dereference it.
        ASSERT_NE(row.node, nullptr);
        EXPECT_EQ(row.node->getParent(), row.parent);
        if (*row.picture) {
            const kiln::Sprite* sprite = dynamic_cast<kiln::Sprite*>(row.node);
            // A button draws through an inner sprite, so its texture is read from the renderer;
            // the frame is a sprite itself.
            if (auto* button = dynamic_cast<kiln::Button*>(row.node)) {
                sprite = button->getRenderer();
            }
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getTexture()->name(), row.picture);
        }
        EXPECT_EQ(row.node->getPosition(), row.position);
        EXPECT_EQ(row.node->getAnchorPoint(), row.anchor);
        EXPECT_FLOAT_EQ(row.node->getScaleX(), row.scale);
        EXPECT_FLOAT_EQ(row.node->getScaleY(), row.scale);
        EXPECT_FLOAT_EQ(row.node->getRotation(), row.rotation);
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        if (row.tag >= 0) {
            EXPECT_EQ(row.node->getTag(), row.tag);
        }
    }
    // Left out of the table because the expected path comes from the factory at run time.
    EXPECT_EQ(dynamic_cast<kiln::Sprite*>(popup.getChildByTag(14))->getTexture()->name(),
              factory(4).getpopupBgImagePath())
        << "a kind already owned shows its own picture";
    for (int tag : {MainGame::kPopupCountLabelTag, MainGame::kPopupPriceLabelTag}) {
        const kiln::Label& text = label(tag);
        EXPECT_EQ(text.getFontFile(), "fonts/mplus-1p-bold.ttf") << tag;
        EXPECT_FLOAT_EQ(text.getFontSize(), 35) << tag;
        EXPECT_EQ(text.getTextColor(), (kiln::Color4B{255, 255, 255, 255})) << tag;
    }
    EXPECT_EQ(label(MainGame::kPopupCountLabelTag).getString(), "所持数 : 3");

    EXPECT_EQ(popup.getParent(), game);
    EXPECT_EQ(popup.getLocalZOrder(), 21);
    // The bounding box includes the scale, so it matches the screen only once the growth has
    // ended.
    const kiln::Rect covers = popup.getBoundingBox();
    EXPECT_EQ(covers.origin, kiln::Vec2(0, 0)) << "the blocker covers the screen";
    EXPECT_EQ(covers.size, kiln::Size(720, 1280));
    auto* dimmer = dynamic_cast<kiln::LayerColor*>(game->getChildByName("popupDimmer"));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getColor(), kiln::Color3B::black());
    // 168 of 255 is about 66 % opaque, so the scene stays visible behind the popup.
    EXPECT_EQ(dimmer->getOpacity(), 168);
    EXPECT_EQ(dimmer->getLocalZOrder(), 0);
    EXPECT_EQ(dimmer->getContentSize(), kiln::Size(720, 1280));
}

// Half-way through the grow-in the popup is half its size about the middle of
// the screen: the picture stays centred there and the buy button sits half
// as far below it.
TEST_F(FactoryPopup, GrowsInFromTheMiddleOfTheScreen) {
    start();
    game_event::send(game_event::fromFactoryBuyButtonPushed, 2);
    ASSERT_NE(blocker(), nullptr);
    // Half of the 0.25 s growth. Frames need not land on exactly 0.5, hence the tolerance.
    harness.stepSeconds(0.125);
    ASSERT_NEAR(blocker()->getScale(), 0.5f, 0.07f);
    // The expected positions use the measured scale rather than 0.5, so that frame rounding does
    // not eat into their half-pixel tolerance.
    const float half = blocker()->getScale();
    kiln::Node& picture = *blocker()->getChildByTag(12);
    // The AR conversion starts from the anchor point, here the picture's centre; the plain one
    // further down starts from its lower left corner.
    const kiln::Vec2 middle = picture.convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(middle.x, 360, 0.5);
    EXPECT_NEAR(middle.y, 640, 0.5);
    const kiln::Vec2 corner = picture.convertToWorldSpace({0, 0});
    const kiln::Size size = picture.getContentSize();
    // The picture's own 1.125 multiplies with the popup's scale, and half of the resulting width
    // lies left of the middle.
    EXPECT_NEAR(corner.x, 360 - size.width * 1.125f * half / 2, 0.5);
    EXPECT_NEAR(corner.y, 640 - size.height * 1.125f * half / 2, 0.5);
    const kiln::Vec2 buy = harness.find("popupBuyButton")->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(buy.x, 360, 0.5);
    // The button rests 640 - 330 = 310 below the middle, so at scale 0.5 it would be 155 below, at
    // y 485.
    EXPECT_NEAR(buy.y, 640 - (640 - 330) * half, 0.5);
}

TEST_F(FactoryPopup, FirstUnitPaysStoresAndClosesThePopup) {
    store().setDouble(save::chinsuko.name, 1000);
    start();
    open(1);
    // Drops the opening sound, so that the purchase's sounds are compared alone.
    harness.audio().clearLog();
    ASSERT_TRUE(buy());
    // The first unit of kind 1 costs 100. Stock and count are checked in the store, then the count
    // in the live factory too, as both must change.
    EXPECT_EQ(stored(save::chinsuko), 900);
    EXPECT_EQ(stored(save::factoryCount(1)), 1);
    EXPECT_EQ(factory(1).getNumbers(), 1);
    EXPECT_TRUE(itemMark());
    // Buying the first unit closes the popup, while later units leave it open. Blocker, frame and
    // dimmer have to go together, because the last two hang on the scene and not on the blocker.
    EXPECT_EQ(blocker(), nullptr);
    EXPECT_EQ(game->getChildByTag(MainGame::kPopupFrameTag), nullptr);
    EXPECT_EQ(game->getChildByName("popupDimmer"), nullptr);
    EXPECT_EQ(effects(), Files{"buy.ogg"}) << "no popout.ogg";
    kiln::Node& band = *factory(1).getChildByTag(Factory::kButtonTag);
    harness.stepSeconds(0.5);
    EXPECT_EQ(band.getPosition(), kiln::Vec2(640 - 150, 2195 - 185))
        << "the band button slides back";
    EXPECT_FLOAT_EQ(band.getRotation(), 45);

    // The cover over a kind not yet bought outlives the purchase: it is still there after 0.5 s
    // and gone by 3.1 s.
    kiln::Node* overlay = factory(1).getChildByTag(Factory::kNotYetTag);
    ASSERT_NE(overlay, nullptr);
    harness.stepSeconds(2.6);
    EXPECT_EQ(factory(1).getChildByTag(Factory::kNotYetTag), nullptr) << "faded out";
}

TEST_F(FactoryPopup, SecondUnitKeepsThePopupOpen) {
    store().setDouble(save::chinsuko.name, 1000);
    // One unit is owned already, so this purchase is the second and must refresh the open popup in
    // place.
    own(0, 1);
    start();
    open(0);
    ASSERT_TRUE(buy());
    ASSERT_NE(blocker(), nullptr);
    EXPECT_EQ(blocker()->getChildByTag<kiln::Sprite>(10)->getTexture()->name(),
              factory(0).getpopupBgImagePath());
    EXPECT_EQ(label(MainGame::kPopupCountLabelTag).getString(), "所持数 : 2");
    // The label shows the price of the next unit: with two owned, 15 x 1.15 x 1.15 = 19.8375,
    // before formatting.
    EXPECT_EQ(label(MainGame::kPopupPriceLabelTag).getString(),
              "消費数 : " + format::formatNumber(15 * std::pow(1.15, 2)));
    // The unit just bought was priced with one owned: 15 x 1.15 = 17.25, which leaves 982.75.
    EXPECT_DOUBLE_EQ(stored(save::chinsuko), 1000 - 15 * 1.15);
    EXPECT_FALSE(itemMark());
}

// One purchase, and whether the count it reaches puts the mark on the menu.
struct MarkCase {
    int kind;
    int owned;  // before the purchase
    bool marks;
};

class ItemMarkMoments : public FactoryPopup, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ItemMarkMoments, MarkTheShopAtOneTwentyAndTheTop) {
    const MarkCase c = GetParam();
    // Large enough that no case is refused for its price, so only the count decides.
    store().setDouble(save::chinsuko.name, 1e30);
    own(c.kind, c.owned);
    start();
    open(c.kind);
    ASSERT_TRUE(buy());
    EXPECT_EQ(stored(save::factoryCount(c.kind)), c.owned + 1);
    EXPECT_EQ(itemMark(), c.marks);
}

// The count reached is owned + 1. The 20th unit marks and the 21st does not. The top depends on
// the kind: 100 for kind 0, 90 for kind 8, 55 for kind 9 and 35 for kind 10. Going past the top,
// as kinds 8 and 10 do at 100, does not mark again.
INSTANTIATE_TEST_SUITE_P(Counts, ItemMarkMoments,
                         ::testing::Values(MarkCase{3, 19, true}, MarkCase{3, 20, false},
                                           MarkCase{0, 99, true}, MarkCase{0, 98, false},
                                           MarkCase{8, 89, true}, MarkCase{8, 99, false},
                                           MarkCase{9, 54, true}, MarkCase{10, 34, true},
                                           MarkCase{10, 99, false}));

TEST_F(FactoryPopup, ExactStockBuys) {
    // Exactly the price of the first unit of kind 3: the comparison must accept equality, and the
    // stock ends at 0.
    store().setDouble(save::chinsuko.name, 2500);
    start();
    open(3);
    ASSERT_TRUE(buy());
    EXPECT_EQ(stored(save::chinsuko), 0);
    EXPECT_EQ(stored(save::factoryCount(3)), 1);
}

TEST_F(FactoryPopup, ShortStockRefusesAndTheFlashDoesNotStretch) {
    // Half a unit short of the price of 15.
    store().setDouble(save::chinsuko.name, 14.5);
    start();
    open(0);
    harness.audio().clearLog();
    kiln::Label& price = label(MainGame::kPopupPriceLabelTag);
    // Each press lands while the previous flash is still stretching the label. A flash that took
    // the current scale as its starting point would add up over the presses and leave the text
    // stretched.
    for (int press = 0; press < 4; ++press) {
        ASSERT_TRUE(buy());
        harness.stepSeconds(0.1);  // mid-stretch
    }
    EXPECT_EQ(effects(), (Files{"ng.ogg", "ng.ogg", "ng.ogg", "ng.ogg"}));
    EXPECT_EQ(price.getTextColor(), ((kiln::Color4B{255, 0, 0, 255})));
    // Long enough for the last press's flashes to end; colour and scale must both be back.
    harness.stepSeconds(1.3);
    EXPECT_NEAR(price.getScaleY(), 1, 1e-4) << "three flashes end where they began";
    EXPECT_FLOAT_EQ(price.getScaleX(), 1);
    EXPECT_EQ(price.getTextColor(), ((kiln::Color4B{255, 255, 255, 255})));
    EXPECT_EQ(stored(save::chinsuko), 14.5);
    EXPECT_EQ(stored(save::factoryCount(0)), 0);
    EXPECT_EQ(factory(0).getNumbers(), 0);
    EXPECT_NE(blocker(), nullptr);
}

TEST_F(FactoryPopup, AStockThatIsNotANumberRefuses) {
    // Every ordered comparison with NaN is false, so a test for "stock below price" would let the
    // purchase through. The check must refuse unless the stock is known to suffice.
    store().setDouble(save::chinsuko.name, std::nan(""));
    start();
    open(0);
    harness.audio().clearLog();
    ASSERT_TRUE(buy());
    EXPECT_EQ(effects(), Files{"ng.ogg"});
    EXPECT_EQ(stored(save::factoryCount(0)), 0);
}

// A price of the wanted length and the label scale it should get: 12 digits keep full size, and
// each further digit takes off 5 %.
struct ScaleCase {
    double price;
    float scale;
};

class PriceScale : public FactoryPopup, public ::testing::WithParamInterface<ScaleCase> {};

// Kind 0 costs 15 x 1.15^n: pick n for a price of the wanted length.
TEST_P(PriceScale, ShrinksLongPrices) {
    const ScaleCase c = GetParam();
    // Rounding up gives the first price at or above the target: 1e11 needs 161.85 steps, so 162
    // units. One step adds only 15 %, so the price here keeps the target's number of digits, which
    // the assertion below confirms.
    const int units = static_cast<int>(std::ceil(std::log(c.price / 15) / std::log(1.15)));
    own(0, units);
    start();
    ASSERT_EQ(static_cast<int>(std::log10(factory(0).getPrice())),
              static_cast<int>(std::log10(c.price)));
    open(0);
    EXPECT_FLOAT_EQ(label(MainGame::kPopupPriceLabelTag).getScaleX(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Digits, PriceScale,
                         ::testing::Values(ScaleCase{1e11, 1}, ScaleCase{1e12, 0.95f},
                                           ScaleCase{1e13, 0.9f}));

class TooLongPrice : public FactoryPopup, public ::testing::WithParamInterface<int> {};

// Past 31 digits the 5 % steps would reach zero and then turn the text over, and a count
// from an edited save can make the price infinite: such prices keep the smallest step.
TEST_P(TooLongPrice, KeepsTheSmallestStep) {
    // At 5 % a digit beyond 12, a price of 32 digits would give 1 - 20 x 0.05 = 0 and one of 33
    // digits -0.05. An infinite price has no digit count at all, so the limit must hold for it as
    // well.
    own(0, GetParam());
    start();
    open(0);
    EXPECT_FLOAT_EQ(label(MainGame::kPopupPriceLabelTag).getScaleX(), 0.05f);
    EXPECT_FLOAT_EQ(label(MainGame::kPopupPriceLabelTag).getScaleY(), 0.05f);
}

// 32 and 33 digits, and a price past the largest double.
INSTANTIATE_TEST_SUITE_P(Units, TooLongPrice, ::testing::Values(495, 520, 100000));

TEST_F(FactoryPopup, CloseButtonSoundsAndSlidesTheBandButtonBack) {
    start();
    kiln::Node& band = *factory(0).getChildByTag(Factory::kButtonTag);
    // Read before the tap, because the button moves away while the popup is open.
    const kiln::Vec2 home = band.getPosition();
    // Opens through the band's own button instead of open(), so that there is a slide to undo.
    harness.tapNode(band);
    harness.stepSeconds(0.5);
    ASSERT_NE(blocker(), nullptr) << "the band's button opened it";
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("popupCloseButton"));
    EXPECT_EQ(effects(), Files{"popout.ogg"});
    EXPECT_EQ(blocker(), nullptr);
    harness.stepSeconds(0.5);
    EXPECT_EQ(band.getPosition(), home);
    EXPECT_FLOAT_EQ(band.getRotation(), 90);
}

TEST_F(FactoryPopup, BlocksEverythingUnderIt) {
    store().setDouble(save::chinsuko.name, 1000);
    start();
    open(0);
    const double stock = stored(save::chinsuko);
    harness.audio().clearLog();
    // These taps are delivered at the buttons' places, so tap() returns true; the blocker takes
    // them, and the silent log and unchanged stock show that nothing below reacted.
    EXPECT_TRUE(harness.tap("submarine"));
    EXPECT_TRUE(harness.tap("homeButton"));
    EXPECT_TRUE(harness.tap("shopButton"));
    harness.tapNode(*factory(1).getChildByTag(Factory::kButtonTag));
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(stored(save::chinsuko), stock);
    EXPECT_EQ(stored(save::tapSubmarine), 0);
}

TEST_F(FactoryPopup, SilentWithEffectsOff) {
    store().setBool(save::seOn.name, false);
    store().setDouble(save::chinsuko.name, 1000);
    // With one unit owned the purchase leaves the popup open, so the refusal and the close can
    // follow in the same run. The log is not cleared, so the opening is covered too.
    own(0, 1);
    start();
    open(0);
    ASSERT_TRUE(buy());
    // An empty stock turns the next press into a refusal; the final count of 2 shows that only the
    // first press bought.
    store().setDouble(save::chinsuko.name, 0);
    harness.step(5);
    ASSERT_TRUE(buy());
    ASSERT_TRUE(harness.tap("popupCloseButton"));
    EXPECT_TRUE(harness.audio().filesOf("playEffect").empty());
    EXPECT_EQ(stored(save::factoryCount(0)), 2);
}

// The store's file as another process would find it after a crash.
class CommittedStore {
public:
    explicit CommittedStore(const std::filesystem::path& file) {
        // A separate connection sees committed data only, never the game's pending writes.
        // Read-only also means that a missing file is not created.
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed in every case;
    // closing null does nothing.
    ~CommittedStore() { sqlite3_close(db_); }
    CommittedStore(const CommittedStore&) = delete;
    CommittedStore& operator=(const CommittedStore&) = delete;

    // The committed value of a key, or fallback while it is absent.
    double value(const std::string& key, double fallback) {
        // Stays null if preparing fails. Stepping then yields no row, and the caller gets the
        // fallback.
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM store WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        double result = fallback;
        if (sqlite3_step(select) == SQLITE_ROW) {
            result = sqlite3_column_double(select, 0);
        }
        // Finalizing ends the read, so the next call sees newer commits and no read lock is held
        // against the game.
        sqlite3_finalize(select);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// Exists to be a base class: bases are built in order, so the directory is there before
// FactoryPopup receives its path, and it is removed only after the fixture is gone.
struct SaveDir {
    milfos::test::TempDir dir;
};

class FactoryPopupOnDisk : private SaveDir, public FactoryPopup {
protected:
    FactoryPopupOnDisk() : FactoryPopup(dir.path()) {}
    std::filesystem::path file() const { return dir.path() / "save.db"; }
};

TEST_F(FactoryPopupOnDisk, PaymentAndUnitAreCommittedTogether) {
    store().setDouble(save::chinsuko.name, 1000);
    // Puts the 1000 on disk at once, giving the second connection a known starting point.
    store().commitNow();
    start();
    open(1);
    CommittedStore other(file());
    ASSERT_EQ(other.value("_chinsuko", -1), 1000);

    // The touch is queued by hand, Began and Ended on separate frames, so that the loop below can
    // look at the database after each frame from the release on.
    harness.engine().director().queueTouch(
        kiln::TouchPhase::Began, harness.find("popupBuyButton")->convertToWorldSpace({150, 50}));
    harness.step();
    harness.engine().director().queueTouch(
        kiln::TouchPhase::Ended, harness.find("popupBuyButton")->convertToWorldSpace({150, 50}));
    // Commits wait for 100 ms of wall time; watch every frame until it lands.
    bool landed = false;
    // With 1 ms of sleep a frame, 600 frames last at least 0.6 s of wall time, well over the
    // commit delay.
    for (int frame = 0; frame < 600 && !landed; ++frame) {
        harness.step();
        const double stock = other.value("_chinsuko", -1);
        // The count has no row before the first purchase, so an absent key reads as 0.
        const double count = other.value(save::factoryCount(1).name, 0);
        // Only the two whole states are allowed. 900 with no unit would be a lost payment, and
        // 1000 with a unit a free one, if the game died at that moment.
        ASSERT_TRUE((stock == 1000 && count == 0) || (stock == 900 && count == 1))
            << "frame " << frame << ": stock " << stock << ", count " << count;
        landed = count == 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(landed);
}

}  // namespace
