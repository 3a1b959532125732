/*
 * Checks the back key against the close buttons of what lies over the stage. A table says how to
 * open each thing, which button closes it, what that plays and which nodes each press takes away.
 * The first test closes every entry twice, by button and by key, each time in a new game, and
 * compares nodes, sounds and saved values. The second presses until the stage is bare and then
 * once more. The last puts things without a close on top and expects them to hold the key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/director/director.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"
#include "game/ui/look.h"
#include "game/ui/popup.h"
#include "tests/harness/harness.h"
#include "tests/main/main_game_fixture.h"
#include "tests/main/stand_in_screen.h"

namespace {

using milfos::test::Harness;
using milfos::test::StandInScreen;
using Sounds = std::vector<std::string>;

// Everything over the stage that has a close, how to open it, its own close,
// and what goes with each press of the back key, innermost first.
struct Closable {
    const char* what;
    std::function<void(Harness&)> open;
    // May be the button that opened it: the shop and the collection close on a second tap of their
    // menu button.
    const char* closeButton;        // tapped to close it as a player would
    const char* sound;              // what that close plays
    // Its length is the number of presses needed. For the item page over the shop, press 1 removes
    // itemCloseButton while itemCell5 stays, and press 2 removes itemCell5. The first entry also
    // serves to check that opening worked, so the list must not be empty.
    std::vector<const char*> gone;  // a node of each level a press takes away
};

// A failed ASSERT leaves this helper only. The caller carries on, so its own checks must still
// cope with a screen that did not open.
void tapOrFail(Harness& h, const char* name) {
    ASSERT_TRUE(h.tap(name)) << name;
    h.stepSeconds(0.4);  // grow-ins done
}

const Closable kClosables[] = {
    {"the shop",
     [](Harness& h) { tapOrFail(h, "shopButton"); },
     "shopButton",
     "menubtn.ogg",
     {"itemCell5"}},
    {"the collection",
     [](Harness& h) { tapOrFail(h, "collectionButton"); },
     "collectionButton",
     "menubtn.ogg",
     {"slideLayer"}},
    {"an item page over the shop",
     [](Harness& h) {
         tapOrFail(h, "shopButton");
         tapOrFail(h, "itemCell5");
     },
     "itemCloseButton",
     "popout.ogg",
     {"itemCloseButton", "itemCell5"}},
    {"the ukon popup over the collection",
     [](Harness& h) {
         // Written before the collection opens, so entry 4 is already on when its button is
         // tapped.
         h.store().setString("collectionOn4", "true");
         tapOrFail(h, "collectionButton");
         tapOrFail(h, "collectionUkon4");
     },
     "ukonBookClose",
     "popout.ogg",
     {"ukonBook", "slideLayer"}},
    {"the factory popup",
     [](Harness& h) {
         // No button is tapped for this one: the popup opens in answer to the event, and gets 0.8
         // seconds to do so.
         game_event::send(game_event::fromFactoryBuyButtonPushed, 3);
         h.stepSeconds(0.8);
     },
     "popupCloseButton",
     "popout.ogg",
     {"popupCloseButton"}},
};

// What a player can see and hear and what is saved, after a close.
struct Outcome {
    std::string nodes;
    Sounds sounds;
    std::map<std::string, kiln::Store::StoredValue> saved;
};

std::string namedNodes(kiln::Node& root) {
    std::ostringstream out;
    // A std::function and not auto, because the lambda has to call itself by name.
    std::function<void(kiln::Node&)> walk = [&](kiln::Node& node) {
        if (!node.getName().empty()) {
            out << node.getName() << (node.isVisible() ? "" : " hidden") << " at "
                << std::lround(node.getPositionX()) << "," << std::lround(node.getPositionY())
                << " turned " << std::lround(node.getRotation()) << "\n";
        }
        for (const auto& child : node.getChildren()) {
            walk(*child);
        }
    };
    walk(root);
    return out.str();
}

// The key is queued, so frames must pass before its effect can be seen. Taking as many as a tap
// keeps both runs of closeOnce at the same frame when their nodes are written down.
void pressBack(Harness& h) {
    h.engine().director().queueKey(kiln::Key::Back);
    h.step(2);  // as long as a tap takes
}

// Builds its own harness, so neither run sees what the other saved or played. The checks are
// EXPECTs because a fatal ASSERT cannot be used in a function that returns a value.
Outcome closeOnce(const Closable& c, bool byKey) {
    Harness h;
    MainGame* game = milfos::test::runMainGame(h);
    EXPECT_NE(game, nullptr);
    c.open(h);
    EXPECT_NE(h.find(c.gone.front()), nullptr) << "opened";
    // Drops the sounds of starting and opening; what is logged from here on belongs to the close.
    h.audio().clearLog();
    if (byKey) {
        pressBack(h);
    } else {
        EXPECT_TRUE(h.tap(c.closeButton));
    }
    h.stepSeconds(1);  // slides back done
    return {namedNodes(*h.scene()), h.audio().filesOf("playEffect"), h.store().snapshot()};
}

TEST(BackKey, ClosesWhatIsOnTopExactlyAsItsOwnCloseButtonDoes) {
    for (const Closable& c : kClosables) {
        SCOPED_TRACE(c.what);
        Outcome byButton = closeOnce(c, false);
        Outcome byKey = closeOnce(c, true);
        // Comparing the whole list also rules out a sound played twice.
        EXPECT_EQ(byKey.sounds, Sounds{c.sound});
        EXPECT_EQ(byKey.sounds, byButton.sounds);
        EXPECT_EQ(byKey.nodes, byButton.nodes);
        // Fails without telling which key differs, as only the result of the comparison reaches
        // the macro.
        EXPECT_TRUE(byKey.saved == byButton.saved);
    }
}

TEST(BackKey, OneLevelAPressThenNothingOnTheStageAlone) {
    for (const Closable& c : kClosables) {
        SCOPED_TRACE(c.what);
        Harness h;
        MainGame* game = milfos::test::runMainGame(h);
        ASSERT_NE(game, nullptr);
        c.open(h);
        for (std::size_t level = 0; level < c.gone.size(); ++level) {
            pressBack(h);
            EXPECT_EQ(h.find(c.gone[level]), nullptr) << "press " << level + 1;
            // The levels further down must survive this press, or one press would have closed two
            // of them.
            for (std::size_t below = level + 1; below < c.gone.size(); ++below) {
                EXPECT_NE(h.find(c.gone[below]), nullptr) << "press " << level + 1;
            }
        }
        h.stepSeconds(1);
        EXPECT_TRUE(game->getScreens().empty());
        const auto saved = h.store().snapshot();
        h.audio().clearLog();
        pressBack(h);
        EXPECT_TRUE(h.store().snapshot() == saved) << "the stage alone: nothing changes";
        EXPECT_TRUE(h.audio().log().empty());
    }
}

TEST(BackKey, WhatHasNoCloseStaysAndHoldsTheKeyFromWhatIsUnder) {
    Harness h;
    MainGame* game = milfos::test::runMainGame(h);
    ASSERT_NE(game, nullptr);
    tapOrFail(h, "shopButton");
    ScreenStack& screens = game->getScreens();

    auto guided = StandInScreen::create({101, MainGame::kTalkTag}, {.closable = false});
    screens.push(guided);
    h.audio().clearLog();
    pressBack(h);
    EXPECT_EQ(screens.size(), 2u) << "a screen without a close, and the shop under it";
    EXPECT_TRUE(h.audio().log().empty());
    // Taken off by hand, since the key cannot remove it and the next part needs the shop on top.
    screens.pop(*guided);

    // Opened on the game and not pushed, so it does not count in the stack. The size of 1 below is
    // the shop, which shows that the key did not pass through the popup to it.
    auto blocker = Popup::create();  // a modal without a close (the beam's)
    blocker->open(*game, 50, -1);
    pressBack(h);
    EXPECT_NE(blocker->getParent(), nullptr);
    EXPECT_EQ(screens.size(), 1u);
    // Has to go before the next part, or it would keep the key from the talk as well.
    blocker->close(false);

    // A screen of a later issue gets the key by being on the stack.
    auto talk = StandInScreen::create({101, MainGame::kTalkTag}, {.closeSound = sound::kPopout});
    screens.push(talk);
    h.audio().clearLog();
    pressBack(h);
    EXPECT_EQ(talk->getParent(), nullptr);
    EXPECT_EQ(h.audio().filesOf("playEffect"), Sounds{"popout.ogg"});
    // One press took one level: the talk is gone and the shop is on top again.
    EXPECT_EQ(screens.top()->getPlace().tag, MainGame::kShopTag);
}

}  // namespace
