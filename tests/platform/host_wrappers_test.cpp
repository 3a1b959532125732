// The game's wrappers: each makes exactly one host call, with the class,
// method, signature and arguments the host expects.
#include <gtest/gtest.h>

#include <functional>

#include "framework/util_impl.h"
#include "platform/igaworks_helper.h"
#include "platform/local_notification.h"
#include "platform/native_bridge.h"
#include "platform/sns_manager.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;
using Args = std::vector<HostCall::Arg>;

// Class names come in two spellings here, three with slashes and two with dots. They are compared
// and registered as written, so a changed separator makes a case fail.
constexpr char kActivity[] = "org/vellum/cpp/AppActivity";
constexpr char kMain[] = "jp/co/kavori/nimbobase/NimboMainActivity";
constexpr char kUtil[] = "jp/co/kavori/nimbobase/UtilImpl";
constexpr char kNotice[] = "jp.co.kavori.nimbobase.adaptors.LocalNotification";
constexpr char kAnalytics[] = "jp.co.kavori.nimbobase.helper.IgaworksHelper";
// JNI descriptors: the parameter types stand in the brackets, and the V after them means no
// result.
constexpr char kText[] = "(Ljava/lang/String;)V";
constexpr char kThree[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// One wrapper and the host call it should make. The call runs twice, so it must be repeatable, and
// expected serves both as the record to compare with and as the key for the fake.
struct Case {
    const char* what;
    std::function<void()> call;
    HostCall expected;
};

// Makes the argument a std::string before it becomes a HostCall::Arg, so no bare char pointer is
// left for that type to interpret.
std::string s(const char* text) {
    return text;
}

TEST(HostWrappers, EachMakesOneCallWithTheHostsNameAndArguments) {
    // Three cases hold this object by reference, so it has to outlive the table below.
    IgaworksHelper analytics;
    const Case cases[] = {
        {"alert", [] { SNSManager::showAlert(); }, {kMain, "showNativeAlert", "()V", {}}},
        {"alert ignores its text",
         [] { NativeBridge::showNativeAlert("anything at all"); },
         {kMain, "showNativeAlert", "()V", {}}},
        {"end",
         [] { SNSManager::showEnd("おわり"); },
         {kActivity, "showNativeEnd", kText, {s("おわり")}}},
        {"remove",
         [] { SNSManager::removeFile("/tmp/shot.png"); },
         {kActivity, "removeFile", kText, {s("/tmp/shot.png")}}},
        {"tweet",
         [] { SNSManager::nativeTweet("a", "b", "c"); },
         {kActivity, "nativeTweet", kThree, Args{s("a"), s("b"), s("c")}}},
        {"facebook",
         [] { SNSManager::nativeFacebookShare("a", "", "c"); },
         {kActivity, "nativeFacebookShare", kThree, Args{s("a"), s(""), s("c")}}},
        {"line",
         [] { SNSManager::nativeLineShare("1", "2", "3"); },
         {kActivity, "nativeLineShare", kThree, Args{s("1"), s("2"), s("3")}}},
        {"notice",
         [] { LocalNotification::show("うこん出現！", 21600, 101); },
         {kNotice, "showLocalNotification", "(Ljava/lang/String;II)V",
          Args{s("うこん出現！"), 21600, 101}}},
        {"cancel",
         [] { LocalNotification::cancel(202); },
         {kNotice, "cancelLocalNotification", "(I)V", Args{202}}},
        {"setup",
         [&analytics] { analytics.setup("key", "hash"); },
         {kAnalytics, "setup", "()V", {}}},
        {"pause", [&analytics] { analytics.pause(); }, {kAnalytics, "pause", "()V", {}}},
        {"resume", [&analytics] { analytics.resume(); }, {kAnalytics, "resume", "()V", {}}},
        {"link",
         [] { nimbo::UtilImpl::execByURL("https://example.org/?a=1&b=2"); },
         {kUtil, "execByURL", kText, {s("https://example.org/?a=1&b=2")}}},
        {"reset", [] { nimbo::UtilImpl::resetsavedata(); }, {kUtil, "resetsavedata", "()V", {}}},
    };
    for (const Case& c : cases) {
        // A recorder for each case, so the count of one below covers this wrapper alone.
        HostCalls calls;
        c.call();  // nothing registered: a quiet no-op
        // Fatal, because with an empty list the next line would index past its end.
        ASSERT_EQ(calls.all().size(), 1u) << c.what;
        EXPECT_EQ(calls.all()[0], c.expected) << c.what;

        // With the method registered, the same call reaches it.
        calls.forget();
        int reached = 0;
        // The fake keeps a reference to the counter, and both live for one pass of the loop. The
        // signatures all end in V, so a default Answer is enough.
        calls.fake({c.expected.className, c.expected.method, c.expected.signature},
                   [&reached](host::Args) {
                       ++reached;
                       return host::Answer{};
                   });
        c.call();
        EXPECT_EQ(reached, 1) << c.what;
        // After forget, the second call is at index 0. The check above is not fatal, so at() is
        // what stops a case where nothing was recorded: it throws.
        EXPECT_TRUE(calls.all().at(0).answered) << c.what;
    }
}

}  // namespace
