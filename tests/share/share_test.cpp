/*
 * Checks the wording of a shared post and the way it takes from a button to the host. A tap merely
 * asks the director for a capture; the test then serves that request with a drawn frame or with a
 * failure, and the recorded host calls show what went out. Share holds the folders, the recorder,
 * the host and the harness, and its two subclasses add the screen the buttons stand on. The
 * collection's buttons remove the picture right after sharing it, while the share panel keeps it
 * until it is closed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/save_data.h"
#include "engine/backend/sdl/capture.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/io/files.h"
#include "engine/media/image.h"
#include "game/collection/collection_index_layer.h"
#include "game/collection/ukon.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/share/share_post.h"
#include "game/ui/look.h"
#include "host/desktop/desktop_host.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"
#include "tests/main/main_game_fixture.h"

namespace {

namespace fs = std::filesystem;
using milfos::test::HostCall;
using milfos::test::HostCalls;

constexpr char kHead[] = "「ミルフォス」\n現在の総生産ちんすこう数：";
constexpr char kLink[] = "https://play.google.com/store/apps/details?id=jp.co.kavori.milfos";

// Twitter gets the full figure with commas and a space before the word. The others get six
// significant digits: 123456 still fits and stays as it is, while 1234567 becomes 1.23457e+06.
TEST(ShareText, EachNetworkWritesTheGrossItsOwnWay) {
    milfos::test::Harness harness;
    const struct {
        double gross;
        const char* twitter;
        const char* others;
    } cases[] = {
        {1234567, "1,234,567 ちんすこう", "1.23457e+06ちんすこう"},
        {0, "0 ちんすこう", "0ちんすこう"},
        {123456, "123,456 ちんすこう", "123456ちんすこう"},
        {2.03e13, "20,300,000,000,000 ちんすこう", "2.03e+13ちんすこう"},
    };
    for (const auto& c : cases) {
        save::write(save::grossChinsuko, c.gross);
        EXPECT_EQ(share_post::text(SnsNetwork::Twitter), std::string(kHead) + c.twitter);
        EXPECT_EQ(share_post::text(SnsNetwork::Facebook), std::string(kHead) + c.others);
        EXPECT_EQ(share_post::text(SnsNetwork::Line), std::string(kHead) + c.others);
    }
}

TEST(ShareText, InEnglishTheSameFiguresComeWithEnglishWords) {
    milfos::test::Harness::Options options;
    // The language is set in the options before the harness is built. The number formats stay
    // those of the Japanese text; only the words differ.
    options.language = kiln::Language::English;
    milfos::test::Harness harness(options);
    save::write(save::grossChinsuko, 1234567);
    const std::string head = "\"Milfos\"\nChinsuko made so far: ";
    EXPECT_EQ(share_post::text(SnsNetwork::Twitter), head + "1,234,567 chinsuko");
    EXPECT_EQ(share_post::text(SnsNetwork::Line), head + "1.23457e+06 chinsuko");
}

// Builds the record expected for one host call. The signature follows from the number of
// arguments: three strings, two, or one for any other count. The braces are evaluated from left to
// right, so args.size() is read before args is moved away; the move has to stay behind it.
HostCall call(const char* method, std::vector<HostCall::Arg> args) {
    const bool three = args.size() == 3;
    return {"jp/co/kavori/nimbobase/UtilImpl", method,
            three              ? "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
            : args.size() == 2 ? "(Ljava/lang/String;Ljava/lang/String;)V"
                               : "(Ljava/lang/String;)V",
            std::move(args), true};
}

// The share flows with the real asset tree, every host call recorded, and
// the desktop host answering them headless (its copies go to a temporary
// pictures folder). Captures are served by hand: with a drawn frame, or
// failed.
class Share : public ::testing::Test {
protected:
    // The members are built before this body runs, so the temporary folder has its path and the
    // harness is up when the gross is written.
    Share() {
        setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
        save::write(save::grossChinsuko, 1234567.0);
    }
    // The variable belongs to the whole process, so it is taken back before later tests run.
    ~Share() override { unsetenv("XDG_PICTURES_DIR"); }

    void serveCapture(bool succeed) {
        // Stays empty for a failed capture, and that empty value is what the director is handed.
        std::optional<kiln::Image> frame;
        if (succeed) {
            auto offscreen = kiln::OffscreenFrame::createAtDesignSize();
            ASSERT_NE(offscreen, nullptr);
            frame = offscreen->draw(harness.engine().director());
        }
        // A request must be waiting, so a button that asks for no capture fails here. This also
        // means that the tap has to come before serveCapture.
        ASSERT_TRUE(harness.engine().director().hasCaptureRequests());
        kiln::serveCaptures(harness.engine().director(),
                            [&frame](kiln::Director::View) { return frame; });
        // One more frame, so that what the capture sets off has been done when the caller checks.
        harness.step();
    }
    // Keeps the sharing calls and the file removal in the order they were made and drops other
    // host calls, so the tests can compare whole lists.
    std::vector<HostCall> shares() {
        std::vector<HostCall> out;
        for (const HostCall& c : calls.all()) {
            if (c.method.starts_with("exec") || c.method == "removeFile") {
                out.push_back(c);
            }
        }
        return out;
    }
    std::string screenshot() { return share_post::screenshotPath(); }
    std::vector<fs::path> kept() {
        std::vector<fs::path> out;
        // Iterating over a missing folder would throw. No folder counts as no copies, which is
        // what a failed capture is expected to leave.
        if (fs::exists(pictures.path() / "Milfos")) {
            // The order of the entries is unspecified, so tests may rely on their number but not
            // on which comes first.
            for (const auto& e : fs::directory_iterator(pictures.path() / "Milfos")) {
                out.push_back(e.path());
            }
        }
        return out;
    }
    std::string twitterText() { return std::string(kHead) + "1,234,567 ちんすこう"; }
    std::string otherText() { return std::string(kHead) + "1.23457e+06ちんすこう"; }

    // Members are built in this order and destroyed in reverse: the harness reads saves.path()
    // while it is being built, and it is gone before the folders are.
    milfos::test::TempDir pictures;
    milfos::test::TempDir saves;
    HostCalls calls;
    host::DesktopHost desktop{{.headless = true}};
    milfos::test::Harness harness{[this] {
        milfos::test::Harness::Options o;
        o.saveDir = saves.path();
        return o;
    }()};
};

class CollectionShare : public Share {
protected:
    CollectionShare() {
        auto scene = kiln::Scene::create();
        harness.run(scene);
        // Written before the layer is created; the popup test then taps the entry with the same
        // number, collectionUkon2.
        harness.store().setString("collectionOn2", "true");
        layer = CollectionIndexLayer::create();
        scene->addChild(layer, zorder::kMenuScreen, CollectionIndexLayer::kTag);
        harness.step();
        // Drops the calls made while setting up, so that the lists hold what the test's own taps
        // cause.
        calls.forget();
    }
    std::shared_ptr<CollectionIndexLayer> layer;
};

TEST_F(CollectionShare, ACapturedShareSendsThePictureThenRemovesIt) {
    const struct {
        const char* button;
        const char* method;
        bool twitter;
    } cases[] = {{"collectionTwitter", "execTweetWithImage", true},
                 {"collectionFacebook", "execFacebookWithImage", false},
                 {"collectionLine", "execLineWithImage", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        calls.forget();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(harness.tap(c.button));
        // The tap alone sends nothing; the share waits until serveCapture has run.
        EXPECT_TRUE(shares().empty()) << "nothing before the capture is saved";
        serveCapture(true);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string text = c.twitter ? twitterText() : otherText();
        // The order matters: the picture is removed only after the call that hands its path to the
        // network.
        EXPECT_EQ(shares(), (std::vector<HostCall>{call(c.method, {text, kLink, screenshot()}),
                                                   call("removeFile", {screenshot()})}));
        EXPECT_FALSE(fs::exists(screenshot()));
        EXPECT_NE(out.find("open link: https://"), std::string::npos) << out;
    }
    const auto copies = kept();
    // Three shares leave three copies in the pictures folder, although the screenshot itself was
    // removed each time.
    ASSERT_EQ(copies.size(), 3u);
    auto image = kiln::decodeImageFile(copies.front().string());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 720) << "the frame's size";
    EXPECT_EQ(image->height, 1280);
}

// Without a picture the calls take text and link only, and no removeFile follows, since there is
// no file to remove.
TEST_F(CollectionShare, AFailedCaptureStillPostsTextAndLink) {
    const struct {
        const char* button;
        HostCall expected;
    } cases[] = {
        {"collectionTwitter", call("execTweet", {twitterText(), kLink})},
        {"collectionFacebook", call("execFacebook", {otherText(), kLink})},
        {"collectionLine", call("execLine", {otherText(), kLink})},
    };
    for (const auto& c : cases) {
        calls.forget();
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(harness.tap(c.button));
        serveCapture(false);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(shares(), std::vector<HostCall>{c.expected}) << c.button;
    }
    EXPECT_TRUE(kept().empty());
}

TEST_F(CollectionShare, TheUkonPopupSharesTheSameWay) {
    ASSERT_TRUE(harness.tap("collectionUkon2"));
    // Gives the popup time to arrive before its buttons are tapped.
    harness.step(30);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(harness.tap("ukonBookLine"));
    serveCapture(true);
    ASSERT_TRUE(harness.tap("ukonBookTwitter"));
    // The second capture fails in the same popup, so the list ends with a plain execTweet and has
    // a single removeFile, the one for the first picture.
    serveCapture(false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(shares(),
              (std::vector<HostCall>{call("execLineWithImage", {otherText(), kLink, screenshot()}),
                                     call("removeFile", {screenshot()}),
                                     call("execTweet", {twitterText(), kLink})}));
}

class PanelShare : public Share {
protected:
    PanelShare() {
        game = milfos::test::runMainGame(harness);
        calls.forget();
    }
    // Looked up anew at each call, as null is an expected answer before the capture and after
    // closing.
    kiln::Node* panel() { return harness.find("sharePanel"); }
    MainGame* game = nullptr;
};

TEST_F(PanelShare, OneCaptureGoesToTwoNetworksAndGoesOnClose) {
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("cameraButton"));
    EXPECT_EQ(harness.audio().log().front().file, "buy.ogg");
    EXPECT_EQ(panel(), nullptr) << "the panel waits for the capture";
    serveCapture(true);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), 1004);
    EXPECT_EQ(panel()->getParent(), game);
    ASSERT_NE(harness.find("backGround"), nullptr);
    EXPECT_EQ(harness.find("backGround")->getPosition(), kiln::Vec2(360, 640));

    testing::internal::CaptureStdout();
    ASSERT_TRUE(harness.tap("sharePanelTwitter"));
    ASSERT_TRUE(harness.tap("sharePanelLine"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fs::exists(screenshot())) << "kept for the next network";
    ASSERT_NE(panel(), nullptr);
    // Both calls name the same picture, and there is no removeFile between or after them: the
    // panel still needs the file.
    EXPECT_EQ(shares(), (std::vector<HostCall>{
                            call("execTweetWithImage", {twitterText(), kLink, screenshot()}),
                            call("execLineWithImage", {otherText(), kLink, screenshot()})}));
    // One capture, but each of the two shares leaves its own copy.
    EXPECT_EQ(kept().size(), 2u);

    calls.forget();
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("sharePanelClose"));
    // Closing is what removes the picture, with one call however many networks were served.
    EXPECT_EQ(shares(), std::vector<HostCall>{call("removeFile", {screenshot()})});
    EXPECT_EQ(harness.audio().log().back().file, "popout.ogg");
    EXPECT_FALSE(fs::exists(screenshot()));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(game->getScreens().empty());
}

// Unlike the collection's buttons, the camera does not fall back to a text post: with no picture
// the panel stays away and nothing is sent.
TEST_F(PanelShare, AFailedCaptureOpensNothing) {
    testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.tap("cameraButton"));
    serveCapture(false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(shares().empty());
}

TEST_F(PanelShare, APictureGoneMeanwhileSharesTextOnly) {
    ASSERT_TRUE(harness.tap("cameraButton"));
    serveCapture(true);
    // Deletes the file while the panel is open. The share then goes out as text and link, so the
    // picture's presence is judged at the tap and not when the panel opens.
    fs::remove(screenshot());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(harness.tap("sharePanelFacebook"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(shares(), std::vector<HostCall>{call("execFacebook", {otherText(), kLink})});
}

}  // namespace
