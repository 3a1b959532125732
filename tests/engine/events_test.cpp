/*
 * Checks the value type that carries event payloads, then the dispatcher that delivers them to
 * listeners by name. The dispatcher tests take it from a harness's engine, register lambdas that
 * record into local variables, and compare the record after each dispatch.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/event/event_dispatcher.h"
#include "tests/harness/harness.h"

using kiln::EventCustom;
using kiln::Value;

namespace {

TEST(Value, PayloadKindsAndConversions) {
    EXPECT_TRUE(Value().isNone());
    EXPECT_TRUE(Value(true).asBool());
    EXPECT_EQ(Value(42).asInt(), 42);
    // 2.5 has an exact binary form, so widening it from float to double allows a plain equality
    // check.
    EXPECT_EQ(Value(2.5f).asDouble(), 2.5);
    EXPECT_EQ(Value(std::string("17")).asInt(), 17);
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_FALSE(Value("yes").asBool()) << "only \"true\" is true";
    // A plain cast of a floating value beyond the range of int is undefined in C++, so both ends
    // are checked, from a double and from a float.
    EXPECT_EQ(Value(1e30).asInt(), std::numeric_limits<int>::max()) << "clamped, not undefined";
    EXPECT_EQ(Value(-1e30f).asInt(), std::numeric_limits<int>::min());
    kiln::ValueMap map{{"itemName5", Value("x")}, {"itemCost5", Value(100)}};
    Value v(map);
    EXPECT_EQ(v.type(), Value::Type::Map);
    EXPECT_EQ(v.asValueMap().at("itemCost5").asInt(), 100);
    // A value of another kind yields an empty map, so callers can look up keys without checking
    // the type first.
    EXPECT_TRUE(Value(7).asValueMap().empty());
}

TEST(EventDispatcher, CustomEventsReachListenersInPriorityOrderWithTheirPayload) {
    milfos::test::Harness h;
    auto& events = h.engine().events();
    std::vector<std::string> seen;
    // The listener with priority 2 is added before the one with priority 1, so the expected order,
    // p1 then p2, cannot come from the order of registration.
    events.addCustomListener(
        "buy",
        [&](const EventCustom& e) { seen.push_back("p2:" + std::to_string(e.data().asInt())); }, 2);
    events.addCustomListener(
        "buy",
        [&](const EventCustom& e) { seen.push_back("p1:" + std::to_string(e.data().asInt())); }, 1);
    events.addCustomListener("other", [&](const EventCustom&) { seen.push_back("other"); });
    events.dispatchCustom("buy", Value(3));
    EXPECT_EQ(seen, (std::vector<std::string>{"p1:3", "p2:3"}));

    seen.clear();
    // A listener still runs when no payload is given, and asInt then reads 0.
    events.dispatchCustom("buy");
    EXPECT_EQ(seen, (std::vector<std::string>{"p1:0", "p2:0"})) << "no payload reads as none";
}

TEST(EventDispatcher, RemovalByIdByNameAndAll) {
    milfos::test::Harness h;
    auto& events = h.engine().events();
    int calls = 0;
    auto id = events.addCustomListener("a", [&](const EventCustom&) { ++calls; });
    events.addCustomListener("a", [&](const EventCustom&) { ++calls; });
    events.addCustomListener("b", [&](const EventCustom&) { ++calls; });
    // The id removes one of the two listeners for "a", so the next dispatch raises the count to 1
    // and not 2.
    events.removeListener(id);
    EXPECT_FALSE(events.hasListener(id));
    events.dispatchCustom("a");
    EXPECT_EQ(calls, 1);
    events.removeCustomListeners("a");
    events.dispatchCustom("a");
    EXPECT_EQ(calls, 1);
    events.removeAllListeners();
    // The count would reach 2 here if the listener for "b" were still registered.
    events.dispatchCustom("b");
    EXPECT_EQ(calls, 1);
}

}  // namespace
