/*
 * Checks the registry that joins the game's host calls to the methods answering them. A call names
 * a class, a method and a signature; callBool, callInt, callString or callVoid looks that up, runs
 * what is registered and reads the answer as its own type, falling back to a neutral value.
 * HostCalls adds the fakes and records the calls, so a test can compare what was asked with what
 * ran. The log's JSON line and the table of handles are checked on their own.
 */
#include "host/registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/call_log.h"
#include "host/handle_table.h"
#include "host/host_call.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

// One key for each kind of result, so every neutral value can be read: false for Z, 0 for I, an
// empty string for String, and nothing for V.
constexpr host::MethodName kBool{"a/b/C", "ready", "()Z"};
constexpr host::MethodName kInt{"a/b/C", "height", "()I"};
constexpr host::MethodName kText{"a/b/C", "name", "()Ljava/lang/String;"};
constexpr host::MethodName kVoid{"a/b/C", "go", "()V"};

TEST(HostRegistry, AMissingMethodGivesTheNeutralValueAndCallsNothing) {
    HostCalls calls;
    int called = 0;
    // The same method and signature under another class: a lookup that left out the class would
    // hit it.
    calls.fake({"a/b/Other", "ready", "()Z"}, [&called](host::Args) {
        ++called;
        return host::Answer{true};
    });
    // Same class and method, other signature: still not found.
    calls.fake({"a/b/C", "ready", "(I)Z"}, [&called](host::Args) {
        ++called;
        return host::Answer{true};
    });

    EXPECT_FALSE(host::callBool(kBool));
    EXPECT_EQ(host::callInt(kInt), 0);
    EXPECT_EQ(host::callString(kText), "");
    // Two arguments do not fit "()V", yet the record keeps them as they were passed, which the
    // last check reads back.
    host::callVoid(kVoid, {1, "x"});

    EXPECT_EQ(called, 0);
    ASSERT_EQ(calls.all().size(), 4u);
    // Calls that found no method are recorded too, which is why there are four entries.
    for (const HostCall& call : calls.all()) {
        EXPECT_FALSE(call.answered) << call;
    }
    EXPECT_EQ(calls.all()[3].args, (std::vector<HostCall::Arg>{1, std::string("x")}));
}

TEST(HostRegistry, DotsAndSlashesNameTheSameClass) {
    struct Case {
        const char* registered;
        const char* called;
    };
    // The third pair mixes both separators and puts them in opposite places on the two sides, so
    // it matches only if each one is read alike, on registering as on calling.
    for (Case c : {Case{"jp/co/kavori/nimbobase/helper/IgaworksHelper",
                        "jp.co.kavori.nimbobase.helper.IgaworksHelper"},
                   Case{"jp.co.kavori.nimbobase.helper.IgaworksHelper",
                        "jp/co/kavori/nimbobase/helper/IgaworksHelper"},
                   Case{"jp.co/kavori.nimbobase/helper.IgaworksHelper",
                        "jp/co.kavori/nimbobase.helper/IgaworksHelper"}}) {
        HostCalls calls;
        calls.fake({c.registered, "resume", "()I"}, [](host::Args) { return host::Answer{7}; });
        EXPECT_TRUE(host::Registry::get().has({c.called, "resume", "()I"})) << c.called;
        EXPECT_EQ(host::callInt({c.called, "resume", "()I"}), 7) << c.called;
        // The separator is the only thing that is loose.
        EXPECT_EQ(host::callInt({"jp/co/kavori/nimbobase/helper/Igaworkshelper", "resume", "()I"}),
                  0);
    }
}

TEST(HostRegistry, AFakeSeesEveryCallWithItsArguments) {
    HostCalls calls;
    std::vector<std::vector<HostCall::Arg>> seen;
    calls.fake({"x.Y", "show", "(Ljava/lang/String;II)V"}, [&seen](host::Args args) {
        std::vector<HostCall::Arg>& got = seen.emplace_back();
        for (const host::Arg& arg : args) {
            std::visit(
                [&got](const auto& v) {
                    // A string argument arrives as a view of the caller's text. It is copied into
                    // a std::string because seen is read after the call has returned.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
                        got.emplace_back(std::string(v));
                    } else {
                        got.emplace_back(v);
                    }
                },
                arg);
        }
        return host::Answer{};
    });
    std::string text = "うこん出現！";
    // The fake is registered as "x.Y". This call spells the class "x/Y" and the next one "x.Y",
    // and both have to reach it.
    host::callVoid({"x/Y", "show", "(Ljava/lang/String;II)V"}, {text, 21600, 101});
    host::callVoid({"x.Y", "show", "(Ljava/lang/String;II)V"}, {"", -1, 0});

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<HostCall::Arg>{text, 21600, 101}));
    EXPECT_EQ(seen[1], (std::vector<HostCall::Arg>{std::string(), -1, 0}));
    ASSERT_EQ(calls.all().size(), 2u);
    EXPECT_TRUE(calls.all()[0].answered);
    EXPECT_EQ(calls.all()[0].className, "x/Y");  // as the caller wrote it
}

TEST(HostRegistry, AnAnswerOfTheWrongTypeReadsAsNeutral) {
    HostCalls calls;
    // Each fake answers with another type than its caller wants: a string for a bool, a bool for
    // an int, nothing for a string. No conversion is made, so true does not become 1.
    calls.fake(kBool, [](host::Args) { return host::Answer{std::string("yes")}; });
    calls.fake(kInt, [](host::Args) { return host::Answer{true}; });
    calls.fake(kText, [](host::Args) { return host::Answer{}; });
    EXPECT_FALSE(host::callBool(kBool));
    EXPECT_EQ(host::callInt(kInt), 0);
    EXPECT_EQ(host::callString(kText), "");
}

TEST(HostRegistry, AMethodMayReplaceOrRemoveItselfWhileItRuns) {
    HostCalls calls;
    int runs = 0;
    calls.fake(kInt, [&runs](host::Args) {
        ++runs;
        // Removing the entry must not destroy the function that is running. The next line still
        // reads runs through the lambda's own capture, which would be freed memory if the registry
        // ran the function straight from the entry.
        host::Registry::get().remove(kInt);
        return host::Answer{runs};  // still alive here (ASan would say otherwise)
    });
    EXPECT_EQ(host::callInt(kInt), 1);
    EXPECT_EQ(host::callInt(kInt), 0);
    EXPECT_EQ(runs, 1);

    calls.fake(kInt, [](host::Args) {
        // The replacement counts from the next call on; the call in progress still returns its own
        // 1.
        host::Registry::get().add(kInt, [](host::Args) { return host::Answer{2}; });
        return host::Answer{1};
    });
    EXPECT_EQ(host::callInt(kInt), 1);
    EXPECT_EQ(host::callInt(kInt), 2);
}

TEST(HostCallLog, OneJsonObjectPerCallWithTimeArgumentsAndAnswer) {
    HostCalls calls;
    std::string text = "say \"hi\"\n改行";
    host::Answer none;
    host::Answer seven{7};
    // A string argument is only a view, so text has to live until line() has run.
    host::Arg args[] = {text, 3, true};
    auto unanswered = nlohmann::json::parse(host::CallLog::line(
        {{"a.b.C", "show", "(Ljava/lang/String;IZ)V"}, args, false, none}, 12.5));
    // Comparing parsed objects leaves key order and spacing free but allows no extra key: an
    // unanswered call must have no "answer", although an Answer is passed in. In the raw string \"
    // and \n are JSON escapes, which parse back to the quotes and the line break in text.
    EXPECT_EQ(unanswered, nlohmann::json::parse(R"({"t": 12.5, "class": "a.b.C",
        "method": "show", "signature": "(Ljava/lang/String;IZ)V",
        "args": ["say \"hi\"\n改行", 3, true], "answered": false})"));
    auto answered = nlohmann::json::parse(host::CallLog::line({kInt, {}, true, seven}, 0));
    EXPECT_EQ(answered["answer"], 7);
    EXPECT_EQ(answered["args"], nlohmann::json::array());

    // Bytes that are not UTF-8 never make the line unwritable.
    std::string broken = "\xff\xfe";
    host::Arg brokenArgs[] = {broken};
    // 0xff and 0xfe occur in no valid UTF-8 text, and the JSON library's dump throws on such bytes
    // by default, so line() has to deal with them itself.
    EXPECT_TRUE(nlohmann::json::parse(host::CallLog::line({kVoid, brokenArgs, false, none}, 0))
                    .is_object());
}

TEST(HostHandleTable, IdsAreNeverReusedAndFindOnlyLiveObjects) {
    host::HandleTable<int> table;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    int a = table.add(first);
    int b = table.add(second);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Ids count up from 1, so 0 never finds an object, just like an id not yet given out.
    EXPECT_EQ(*table.find(a), 1);
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(99), nullptr);

    table.remove(a);
    EXPECT_EQ(table.find(a), nullptr);
    // Removing 1 does not free the number: the same object comes back as 3, so whoever still holds
    // id 1 cannot reach the new entry.
    EXPECT_EQ(table.add(first), 3);  // the old id stays dead

    // This drops the last owner outside the table. The table must not own a share itself, or
    // find(b) would still return the object.
    second.reset();
    EXPECT_EQ(table.find(b), nullptr);  // gone without being removed
}

}  // namespace
