// The framework's toolbox: metrics, the stored high score, the capture's
// path, and the host services forwarded one call each.
#include "framework/util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/director/director.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "framework/control_button.h"
#include "framework/util_impl.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

// The fakes and the expected records below share this class name. HostCall compares it along with
// the method and signature, so a service that calls under another class fails its case.
constexpr char kUtil[] = "jp/co/kavori/nimbobase/UtilImpl";

TEST(Util, TheDesktopFrameIsTheDesignSpaceWithoutMargins) {
    milfos::test::Harness harness;
    EXPECT_EQ(nimbo::Util::getCurrentResolution(), 0);
    EXPECT_EQ(nimbo::Util::getiOSTerminal(), 0);
    EXPECT_EQ(nimbo::Util::getBlankSize(), kiln::Size(0, 0));
    // Both rates come out as 2, which agrees with a design space of 720 by 1280: 720 / 360 and
    // 1280 / 640.
    EXPECT_FLOAT_EQ(nimbo::Util::getSizeRateWidth(360), 2);
    EXPECT_FLOAT_EQ(nimbo::Util::getSizeRateHeight(640), 2);
}

TEST(Util, TheBannerHeightIsTheHostsNeverBelowZero) {
    // Each row gets its own harness and HostCalls, so no fake or recorded call carries over from
    // the row before. A host answer of -20 must come out as 0, just like an answer of 0.
    for (auto [pixels, points] : {std::pair{100, 100.0f}, {0, 0.0f}, {-20, 0.0f}}) {
        milfos::test::Harness harness;
        HostCalls calls;
        // The fake runs later, from the registry, so it holds its own copy of the row's value.
        calls.fake({kUtil, "getAdBannerHeight", "()I"},
                   [answer = pixels](host::Args) { return host::Answer{answer}; });
        // The icon height stays at 57 in every row and differs from all the banner answers, so
        // mixing up the two services would show.
        calls.fake({kUtil, "getAdIconHeight", "()I"}, [](host::Args) { return host::Answer{57}; });
        EXPECT_FLOAT_EQ(nimbo::Util::getAdBannerHeight(), points) << pixels;
        EXPECT_FLOAT_EQ(nimbo::Util::getAdIconHeight(), 57);
    }
}

TEST(Util, TheHighScoreIsStored) {
    milfos::test::Harness harness;
    EXPECT_EQ(nimbo::Util::loadHighScore(), 0);
    nimbo::Util::saveHighScore(1234);
    // Reading the store directly pins the key and the int type. A save and a load that agreed on
    // some other key would still pass the line below.
    EXPECT_EQ(harness.store().getInt("highscore", 0), 1234);
    EXPECT_EQ(nimbo::Util::loadHighScore(), 1234);
}

TEST(Util, ACaptureOfARelativeNameGoesUnderTheWritableDirectory) {
    // Declared before the harness, so it is destroyed after it: the engine is gone before its save
    // directory is removed.
    milfos::test::TempDir dir;
    milfos::test::Harness::Options options;
    options.saveDir = dir.path();
    milfos::test::Harness harness(options);
    // Neither callback is checked. No frame is stepped before the requests are taken from the
    // director, so the test sees them as they were queued.
    nimbo::Util::captureScreen([](bool, const std::string&) {}, "screenshot.png");
    nimbo::Util::captureScreen([](bool, const std::string&) {}, "/tmp/elsewhere.png");
    auto requests = harness.engine().director().takeCaptureRequests();
    ASSERT_EQ(requests.size(), 2u);
    const std::filesystem::path writable = harness.engine().files().getWritablePath();
    EXPECT_EQ(requests[0].path, (writable / "screenshot.png").lexically_normal().string());
    EXPECT_EQ(requests[1].path, "/tmp/elsewhere.png");
}

TEST(Util, TheTitleButtonStretchesToItsSizeAndZoomsWhileHeld) {
    milfos::test::Harness harness;
    auto scene = kiln::Scene::create();
    harness.run(scene);
    auto button = nimbo::Util::createButtonWithString("はじめる", 30, 300, 90);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), kiln::Size(300, 90));
    int clicks = 0;
    button->addClickEventListener([&clicks] { ++clicks; });
    button->setPosition({360, 640});
    scene->addChild(button);
    harness.step();
    // Began and Ended are queued apart, each with its own frame, because tapAt would run through
    // both and leave no moment to look at the held button.
    harness.engine().director().queueTouch(kiln::TouchPhase::Began, {360, 640});
    harness.step();
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getScaleX(), nimbo::ControlButton::kZoom);
    harness.engine().director().queueTouch(kiln::TouchPhase::Ended, {360, 640});
    harness.step();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getScaleX(), 1);
    EXPECT_EQ(clicks, 1);
    // The button is 300 by 90 and sits at (360, 640), so (100, 100) is well outside it. The count
    // must stay at the 1 from before.
    harness.tapAt({100, 100});
    EXPECT_EQ(clicks, 1) << "a touch beside it does nothing";
}

TEST(Util, AButtonOnAPictureHasThePicturesSizeAndNoneWithoutIt) {
    milfos::test::Harness harness;
    auto button = nimbo::Util::createButton("icon_bg_ad.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), kiln::Size(120, 100));
    // Anything the failed load writes to stderr is caught and thrown away, to keep it out of the
    // test log. The capture has to be ended again, since gtest allows one at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(nimbo::Util::createButton("no/such/picture.png"), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST(UtilImpl, EachServiceIsOneHostCall) {
    using Args = std::vector<HostCall::Arg>;
    // JNI descriptors for two or three strings in and nothing out. They are part of the
    // comparison, so a wrong parameter count fails even if the method name is right.
    const std::string two = "(Ljava/lang/String;Ljava/lang/String;)V";
    const std::string three = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const Args pair{std::string("text"), std::string("link")};
    const Args triple{std::string("text"), std::string("link"), std::string("/p.png")};
    struct Case {
        std::function<void()> call;
        std::string method;
        std::string signature;
        Args args;
    };
    const Case cases[] = {
        {[] { nimbo::UtilImpl::isEnableUseNetwork(); }, "isEnableUseNetwork", "()Z", {}},
        {[] { nimbo::UtilImpl::getAppName(); }, "getAppName", "()Ljava/lang/String;", {}},
        {[] { nimbo::UtilImpl::isInstalled("jp.naver.line"); }, "isInstalled",
         "(Ljava/lang/String;)Z", Args{std::string("jp.naver.line")}},
        {[] { nimbo::UtilImpl::removeFile("/p.png"); }, "removeFile", "(Ljava/lang/String;)V",
         Args{std::string("/p.png")}},
        {[] { nimbo::UtilImpl::execTweet("text", "link"); }, "execTweet", two, pair},
        {[] { nimbo::UtilImpl::execTweetWithImage("text", "link", "/p.png"); },
         "execTweetWithImage", three, triple},
        {[] { nimbo::UtilImpl::execFacebook("text", "link"); }, "execFacebook", two, pair},
        {[] { nimbo::UtilImpl::execFacebookWithImage("text", "link", "/p.png"); },
         "execFacebookWithImage", three, triple},
        {[] { nimbo::UtilImpl::execLine("text", "link"); }, "execLine", two, pair},
        {[] { nimbo::UtilImpl::execLineWithImage("text", "link", "/p.png"); }, "execLineWithImage",
         three, triple},
        {[] { nimbo::UtilImpl::execKakao("text", "link"); }, "execKakao", two, pair},
        {[] { nimbo::UtilImpl::execKakaoWithImage("text", "link", "/p.png"); },
         "execKakaoWithImage", three, triple},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case starts empty, so a size of 1 proves that the service made one
        // call and no second one.
        HostCalls calls;
        c.call();
        ASSERT_EQ(calls.all().size(), 1u) << c.method;
        // The last field is false because no fake is registered: the call is recorded but nobody
        // answers it.
        EXPECT_EQ(calls.all()[0], (HostCall{kUtil, c.method, c.signature, c.args, false}));
    }
    HostCalls calls;
    EXPECT_FALSE(nimbo::UtilImpl::isEnableUseNetwork()) << "no host: the neutral answer";
    EXPECT_EQ(nimbo::UtilImpl::getAppName(), "");
}

}  // namespace
