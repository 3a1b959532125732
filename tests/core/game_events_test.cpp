/*
 * Checks that game events carry their payload from send to listener, and that sending is
 * synchronous. Listeners write into locals of the test body, which are inspected right after send
 * returns, so a deferred delivery would fail here. The payload readers are also tried on events
 * with no payload or one of another type. The last test covers call order and the removal of one
 * listener among several.
 */
#include "core/game_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace {

class GameEvents : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so each one starts with its own harness.
    milfos::test::Harness harness;
};

TEST_F(GameEvents, PayloadsArriveAsSent) {
    bool flag = false;
    // Starts at a value that is neither the one sent nor the 0 read from a missing payload, so an
    // unchanged index shows that the listener did not run.
    int index = -1;
    std::string itemName;
    int plainCalls = 0;
    game_event::listen(game_event::talkNoteEventFlagChange,
                       [&](const kiln::EventCustom& e) { flag = game_event::boolPayload(e); });
    game_event::listen(game_event::fromFactoryBuyButtonPushed,
                       [&](const kiln::EventCustom& e) { index = game_event::intPayload(e); });
    game_event::listen(game_event::buyItem, [&](const kiln::EventCustom& e) {
        itemName = game_event::mapPayload(e).at("itemName").asString();
    });
    game_event::listen(game_event::endingOpen, [&](const kiln::EventCustom& e) {
        ++plainCalls;
        EXPECT_TRUE(e.data().isNone());
    });

    game_event::send(game_event::talkNoteEventFlagChange, true);
    game_event::send(game_event::fromFactoryBuyButtonPushed, 3);
    game_event::send(game_event::buyItem, kiln::ValueMap{{"itemName", kiln::Value("雨雲")},
                                                         {"rewriteParam", kiln::Value("2")}});
    game_event::send(game_event::endingOpen);

    EXPECT_TRUE(flag);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(itemName, "雨雲");
    EXPECT_EQ(plainCalls, 1);
}

TEST_F(GameEvents, MissingOrOtherPayloadsReadAsNothing) {
    // The initial values differ from what an absent payload reads as (false, 0 and an empty map),
    // so a field that was never filled in cannot pass for a correct default.
    struct Seen {
        bool flag = true;
        int index = -1;
        std::size_t mapSize = 99;
    };
    std::vector<Seen> seen;
    game_event::listen(game_event::talkBgmFlagChange, [&](const kiln::EventCustom& e) {
        seen.push_back({game_event::boolPayload(e), game_event::intPayload(e),
                        game_event::mapPayload(e).size()});
    });
    game_event::send(game_event::talkBgmFlagChange);
    game_event::send(game_event::talkBgmFlagChange, true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].flag);
    EXPECT_EQ(seen[0].index, 0);
    EXPECT_EQ(seen[0].mapSize, 0u);
    EXPECT_TRUE(seen[1].flag);
    EXPECT_EQ(seen[1].index, 0) << "a bool is not an int payload";
}

TEST_F(GameEvents, EveryListenerRunsBeforeTheSendReturnsAndRemovalStopsOne) {
    std::vector<std::string> calls;
    kiln::ListenerId main = game_event::listen(
        game_event::resetBgmFlag, [&](const kiln::EventCustom&) { calls.push_back("main"); });
    game_event::listen(game_event::resetBgmFlag,
                       [&](const kiln::EventCustom&) { calls.push_back("tutorial"); });

    game_event::send(game_event::resetBgmFlag);
    EXPECT_EQ(calls, (std::vector<std::string>{"main", "tutorial"}));

    // The id names one listener, not the event, so the second listener on the same event must go
    // on receiving it.
    game_event::stopListening(main);
    calls.clear();
    game_event::send(game_event::resetBgmFlag);
    EXPECT_EQ(calls, std::vector<std::string>{"tutorial"});
}

}  // namespace
