#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "game/collection/collection_index_layer.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"
#include "host/desktop/ad_cards.h"
#include "host/desktop/simulated_ads.h"
#include "platform/ad_manager.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"
#include "tests/main/main_game_fixture.h"
#include "tests/main/stand_in_screen.h"

namespace {

using milfos::test::StandInScreen;
using Tracks = std::vector<std::string>;

// The stories are not built yet: stand-ins with their places and policies.
std::shared_ptr<Screen> talk(ScreenMusic music) {
    return StandInScreen::create({101, MainGame::kTalkTag}, {.music = music, .pausesStage = true});
}

struct ScreenCase {
    const char* name;
    // A factory and not a screen, because the table is built at program start, before any harness
    // exists.
    std::function<std::shared_ptr<Screen>()> make;
    // The track expected to have been started last while the screen is open.
    const char* track;
    bool paused;
    bool adsHidden;
};

// The columns vary independently. The opening plays the same track as the talk but leaves the
// stage running, and the share panel is the one row that keeps the overlay ad.
const ScreenCase kScreens[] = {
    {"shop", [] { return ItemShop::create(); }, "nomalBGM.ogg", false, true},
    {"collection", [] { return CollectionIndexLayer::create(); }, "nomalBGM.ogg", false, true},
    {"talk", [] { return talk(ScreenMusic::Talk); }, "talkBGM.ogg", true, true},
    {"late talk", [] { return talk(ScreenMusic::Talk2); }, "talkBGM2.ogg", true, true},
    {"note",
     [] {
         return StandInScreen::create({101, MainGame::kNoteTag},
                                      {.music = ScreenMusic::Note, .pausesStage = true});
     },
     "noteBGM.ogg", true, true},
    {"opening",
     [] {
         return StandInScreen::create({1001, MainGame::kScenarioTag},
                                      {.music = ScreenMusic::Opening});
     },
     "talkBGM.ogg", false, true},
    {"share panel",
     [] {
         return StandInScreen::create({1004, -1}, {.hidesAds = false});
     },
     "nomalBGM.ogg", false, false},
};

// The main scene over the game's own asset tree, with the opening already
// seen, the bottom banner up and the overlay ad on simulated networks. Their
// interstitials would cover the screen at Home, so they have none to give.
class Stack : public ::testing::Test {
protected:
    // The simulated networks are added before the main scene is built, and the banner is asked for
    // once it runs. A failed ASSERT in here returns to the test, which then goes on with a null
    // game.
    void start() {
        host::SimulatedAdsOptions options;
        options.fill.imobileInterstitial = options.fill.nendInterstitial =
            options.fill.admobInterstitial = options.fill.fiveInterstitial = false;
        host::addSimulatedAds(desktop, options);
        game = milfos::test::runMainGame(harness);
        ASSERT_NE(game, nullptr);
        AdManager::GetInstance().ShowBanner(1);
    }

    // 50 craftsmen make 5 chinsuko a second; the normal track is playing.
    void startProducing() {
        // Both values are saved before start, so the scene begins with them. Without production,
        // producing() could not tell a paused stage from a running one.
        save::write(save::factoryCount(0), 50);
        save::write(save::productRate, 5.0f);
        start();
        harness.step(5);
    }

    ScreenStack& screens() { return game->getScreens(); }
    std::string lastTrack() {
        // Reports the latest start of a track and says nothing about a later stop. With no track
        // started yet the result is an empty string.
        const Tracks played = harness.audio().filesOf("playBackgroundMusic");
        return played.empty() ? "" : played.back();
    }
    // Whether a second of frames adds to the stock.
    bool producing() {
        // Not a plain query: it moves the game on by 60 frames. At 5 a second the stock should
        // grow by about 5 in that time. The tests here call it before lastTrack(), so a change of
        // music has had those frames to happen in.
        const double before = save::read(save::chinsuko);
        harness.step(60);
        return save::read(save::chinsuko) > before;
    }
    // Looks in the director's overlay, outside the scene, so running another scene does not change
    // where it searches. A missing node counts as not shown.
    bool overlayShows(const std::string& name) {
        kiln::Node* node = kiln::Engine::get().director().getOverlay().getChildByName(name);
        return node && node->isVisible();
    }
    bool bannerShows() { return overlayShows(host::ad_cards::kBanner); }
    // Either form of the overlay ad: a native card or the recommend button.
    bool overlayAdShows() {
        // Unlike the native cards, the recommend button is a child of the main scene.
        kiln::Node* recommend = game->getChildByName("recommendButton");
        return overlayShows("adNativeAmoad") || overlayShows("adNativeNend") ||
               (recommend && recommend->isVisible());
    }

    // Members are built in this order and destroyed in reverse, so the desktop host and the
    // recorder go before the harness does.
    milfos::test::Harness harness;
    milfos::test::HostCalls calls;
    host::DesktopHost desktop{{.headless = true}};
    MainGame* game = nullptr;
};

// Screens that cover the game hide the overlay ad only: the bottom banner lies
// under the menu, outside every screen, and stays up.
TEST_F(Stack, EachScreenAppliesItsPolicyAndClosingUndoesIt) {
    startProducing();
    // Both ads must be up at the start, or a later check that one is hidden would prove nothing.
    ASSERT_TRUE(bannerShows());
    ASSERT_TRUE(overlayAdShows());
    // All rows share one game, so a screen that left anything behind would also upset the rows
    // after it.
    for (const ScreenCase& c : kScreens) {
        // The test keeps its own reference, so the screen can still be asked for its parent after
        // it has closed.
        std::shared_ptr<Screen> screen = c.make();
        ASSERT_NE(screen, nullptr) << c.name;
        screens().push(screen);
        EXPECT_EQ(screen->getParent(), game) << c.name;
        EXPECT_EQ(screens().state().adsHidden, c.adsHidden) << c.name;
        EXPECT_EQ(overlayAdShows(), !c.adsHidden) << c.name;
        EXPECT_TRUE(bannerShows()) << c.name;
        EXPECT_EQ(producing(), !c.paused) << c.name;
        EXPECT_EQ(lastTrack(), c.track) << c.name;

        // Closed through the screen itself and not through the stack, which must still notice and
        // drop it.
        screen->close();
        EXPECT_TRUE(screens().empty()) << c.name;
        EXPECT_EQ(screen->getParent(), nullptr) << c.name;
        EXPECT_FALSE(screens().state().adsHidden) << c.name;
        EXPECT_TRUE(overlayAdShows()) << c.name;
        EXPECT_TRUE(bannerShows()) << c.name;
        EXPECT_TRUE(producing()) << c.name;
        EXPECT_EQ(lastTrack(), "nomalBGM.ogg") << c.name;
    }
}

TEST_F(Stack, TheTopmostMusicPlaysAndWhatIsBelowStillCounts) {
    startProducing();
    screens().push(ItemShop::create());
    // The talk pauses the stage and the shop does not, so the stage stands still while any screen
    // in the stack asks for it, and runs again once the talk has closed.
    std::shared_ptr<Screen> over = talk(ScreenMusic::Talk2);
    screens().push(over);
    EXPECT_FALSE(producing());
    EXPECT_EQ(lastTrack(), "talkBGM2.ogg");

    over->close();
    EXPECT_TRUE(producing());
    EXPECT_EQ(lastTrack(), "nomalBGM.ogg");
    // Both screens hide the ads. Closing one must not bring them back while the other is open.
    EXPECT_TRUE(screens().state().adsHidden) << "the shop is still open";
    EXPECT_EQ(screens().top()->getPlace().tag, MainGame::kShopTag);
}

// Menu screens sit under the bottom menu, so Home can be pressed over any number of them.
TEST_F(Stack, HomeFromAnyDepthComesBackToTheStage) {
    startProducing();
    for (int depth = 1; depth <= 3; ++depth) {
        screens().push(ItemShop::create());
        for (int more = 1; more < depth; ++more) {
            screens().push(
                StandInScreen::create({10, MainGame::kHistoryTag}, {.pausesStage = more == 1}));
        }
        ASSERT_EQ(screens().size(), static_cast<std::size_t>(depth));
        ASSERT_TRUE(harness.tap("homeButton")) << depth;
        EXPECT_TRUE(screens().empty()) << depth;
        // An empty stack is not enough: the nodes must have left the scene too.
        EXPECT_EQ(game->getChildByTag(MainGame::kShopTag), nullptr) << depth;
        EXPECT_EQ(game->getChildByTag(MainGame::kHistoryTag), nullptr) << depth;
        EXPECT_FALSE(screens().state().adsHidden) << depth;
        EXPECT_TRUE(producing()) << depth;
        EXPECT_EQ(lastTrack(), "nomalBGM.ogg") << depth;
    }
}

TEST_F(Stack, BackClosesTheTopmostAsItsOwnCloseDoes) {
    start();
    // back() returns whether the stack took the key: false when it is empty, true when a screen
    // was there, even one that has no close and stays.
    EXPECT_FALSE(screens().back()) << "nothing to close";

    ASSERT_TRUE(harness.tap("shopButton"));
    // A weak pointer, because a shared one would keep the shop alive. Expiry shows that it was
    // destroyed and not just removed from its parent.
    std::weak_ptr<kiln::Node> shop = game->getChildByTag(MainGame::kShopTag)->self();
    harness.audio().clearLog();
    EXPECT_TRUE(screens().back());
    EXPECT_TRUE(shop.expired()) << "closed as a second press of Shop closes it";
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"menubtn.ogg"});

    screens().push(StandInScreen::create({1001, MainGame::kScenarioTag}, {.closable = false}));
    harness.audio().clearLog();
    EXPECT_TRUE(screens().back());
    EXPECT_EQ(screens().size(), 1u) << "a screen without a close stays";
    EXPECT_TRUE(harness.audio().log().empty());
}

TEST_F(Stack, AShopThatClosesItselfToSendItsPurchaseComesBackFresh) {
    // Stock to pay for the purchase, written before the game starts.
    save::write(save::chinsuko, 1200.0);
    start();
    ASSERT_TRUE(harness.tap("shopButton"));
    // Tells the first shop from the one that follows, as both carry the same tag.
    std::weak_ptr<kiln::Node> first = game->getChildByTag(MainGame::kShopTag)->self();
    ASSERT_TRUE(harness.tap("itemCell5"));
    harness.stepSeconds(0.3);
    ASSERT_TRUE(harness.tap("itemBuyButton"));
    // The first shop is destroyed, yet one screen is on the stack, so a new shop has taken its
    // place.
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(screens().size(), 1u);
    // The stack and the scene must agree on which shop is open; one left in the scene under the
    // same tag could be found here instead.
    EXPECT_EQ(screens().top(), game->getChildByTag(MainGame::kShopTag));
    EXPECT_TRUE(screens().state().adsHidden);
}

}  // namespace
