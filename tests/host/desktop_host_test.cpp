#include "host/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include "host/desktop/link_opener.h"
#include "host/host_call.h"
#include "tests/harness/host_calls.h"

namespace {

constexpr host::MethodName kLink{"jp.co.kavori.nimbobase.UtilImpl", "execByURL",
                                 "(Ljava/lang/String;)V"};

TEST(DesktopHost, ItsMethodsAreRegisteredExactlyWhileItLives) {
    milfos::test::HostCalls calls;
    {
        host::DesktopHost desktop({.headless = true});
        EXPECT_TRUE(host::Registry::get().has(kLink));
    }
    EXPECT_FALSE(host::Registry::get().has(kLink));
}

TEST(DesktopHost, PostedTasksRunAtTheNextUpdateInOrder) {
    milfos::test::HostCalls calls;
    host::DesktopHost desktop({.headless = true});
    std::vector<int> ran;
    desktop.post([&] {
        ran.push_back(1);
        desktop.post([&] { ran.push_back(3); });  // waits for the update after
    });
    desktop.post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    desktop.update();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    desktop.update();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(DesktopHostLinks, OnlyPlainWebLinksOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (Case c : {Case{"https://play.google.com/store/apps/details?id=x", true},
                   Case{"http://example.org/", true}, Case{"https://", false},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://example.org/ --new-window", false},
                   Case{"https://example.org/\nrm -rf", false}, Case{"HTTPS://x", false},
                   Case{"", false}}) {
        EXPECT_EQ(host::isWebLink(c.url), c.opens) << c.url;
    }
}

TEST(DesktopHostLinks, HeadlessPrintsTheLinkInsteadOfOpeningIt) {
    milfos::test::HostCalls calls;
    host::DesktopHost desktop({.headless = true});
    testing::internal::CaptureStdout();
    host::callVoid(kLink, {"https://example.org/store"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "open link: https://example.org/store (headless: not opened)\n");
    testing::internal::CaptureStderr();
    host::callVoid(kLink, {"file:///etc/passwd"});
    host::callVoid(kLink, {});  // no argument at all: nothing happens
    EXPECT_NE(testing::internal::GetCapturedStderr().find("only http and https"),
              std::string::npos);
}

}  // namespace
