// Each screen drawn headless, at a fixed seed and clock, against the picture
// it made when last approved (tests/refpics/, a quarter of the design size).
// tools/refpics.sh update remakes them after a deliberate change; diff shows
// what moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/backend/sdl/capture.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/media/image.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/ending/ending_scene.h"
#include "game/factories/factory.h"
#include "game/note/story_note.h"
#include "game/screens/screen_stack.h"
#include "game/talk/story_talk.h"
#include "game/title/title_scene.h"
#include "host/desktop/away_notice.h"
#include "shell/away_report.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::ScreenFixture;

// Brings the game to one named screen after another and checks what is on it, in Japanese and in
// English. A shot writes its saves, starts a scene and taps its way on; the saves come first,
// before the scene that is to show them is created. One test then draws the screen, shrinks it and
// compares it with the stored picture, or stores it anew in update mode. The other walks the node
// tree of the scene and the overlay and lists what an edge cuts through. Both stop early if the
// shot could not reach its screen.
constexpr int kShrink = 4;
// How far a picture may stray before it counts as changed: font hinting and
// blending may move a pixel's shade a little, a moved node moves many.
constexpr double kMeanTolerance = 1.0;       // mean difference per channel, 0-255
// On a shrunk picture of 180 x 320 = 57,600 pixels this lets 172 changed pixels pass and fails
// 173. It catches what the mean hides: 200 pixels each off by 100 in every channel give a mean of
// only about 0.35, but a share of 0.0035.
constexpr double kChangedTolerance = 0.003;  // share of pixels off by more than kPixelStep
// Measured after shrinking, where one pixel stands for 16. A lone full-size pixel going from black
// to white moves its block by about 15, so at least four of the 16 must flip to pass 48.
constexpr int kPixelStep = 48;

// The name is both the picture's file name and the first half of the test's name, so it must be
// unique and keep to letters, digits and underscores, which is what googletest accepts there.
struct Shot {
    const char* name;
    // Runs on the test's own fixture. A failed ASSERT in it only returns from the function it
    // stands in, so both tests ask HasFatalFailure() afterwards.
    std::function<void(ScreenFixture&)> show;
};

// Googletest finds this by the argument's type, so it has to stay in Shot's namespace. Without it
// a parameter would be printed as raw bytes.
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

// With endingSeen the saves are written before createScene(), so that the scene starts from them;
// without it the title starts from the fixture's fresh save directory.
void title(ScreenFixture& f, bool endingSeen) {
    if (endingSeen) {
        save::write(save::ending, true);
        save::write(save::openningDoneFlg, 1);
        save::write(save::tutorialConditions, 6);
    }
    f.harness.run(TitleScene::createScene());
    // The extra tenth of a second carries the clock just past the splash, so the title itself is
    // on screen when the caller goes on.
    f.settle(TitleScene::kSplashSeconds + 0.1);
}
// A missed tap returns from here but not from the calling shot, whose later taps still run; the
// message names the button, so the first failure reported is the one to read.
void tap(ScreenFixture& f, const std::string& name) {
    ASSERT_TRUE(f.harness.tap(name)) << name;
    f.settle();
}
// EXPECT rather than ASSERT, because googletest's fatal macros return without a value and so need
// a void function.
MainGame* mainGame(ScreenFixture& f) {
    MainGame* game = f.startMainGame();
    EXPECT_NE(game, nullptr);
    return game;
}
// The button is looked up by its tag under the first factory, so the node itself is tapped instead
// of going through a name.
void tapBandButton(ScreenFixture& f, MainGame& game) {
    f.harness.tapNode(*game.getFactories().front()->getChildByTag(Factory::kButtonTag));
    f.settle();
}

// One entry makes four tests, two checks in two languages, and needs two approved pictures. Order
// does not matter, since googletest builds a new fixture, with its own save directory, for each
// test.
const Shot kShots[] = {
    {"title_splash",
     [](ScreenFixture& f) {
         f.harness.run(TitleScene::createScene());
         f.settle(1);
     }},
    {"title_tap_to_start", [](ScreenFixture& f) { title(f, false); }},
    {"title_continue", [](ScreenFixture& f) { title(f, true); }},
    {"title_dialog",
     [](ScreenFixture& f) {
         title(f, true);
         tap(f, "TitleNextRoundButton");
     }},
    {"title_last_warning",
     [](ScreenFixture& f) {
         title(f, true);
         tap(f, "TitleNextRoundButton");
         tap(f, "YesButton");
     }},
    {"opening",
     [](ScreenFixture& f) {
         f.harness.run(MainGame::createScene());
         f.settle();
     }},
    {"tutorial_1", [](ScreenFixture& f) { f.startTutorialAt(1); }},
    {"tutorial_2", [](ScreenFixture& f) { f.startTutorialAt(2); }},
    {"tutorial_popup",
     [](ScreenFixture& f) {
         // Has to come before startTutorialAt(), which flushes the saves and creates the scene.
         save::write(save::chinsuko, 1000.0);
         tapBandButton(f, f.startTutorialAt(2)->game());
     }},
    {"tutorial_3",
     [](ScreenFixture& f) {
         f.startTutorialAt(3);
         // Comes on top of the second that startTutorialAt() has already settled, so four seconds
         // have run by the time of the picture.
         f.settle(3);
     }},
    {"tutorial_4", [](ScreenFixture& f) { f.startTutorialAt(4); }},
    {"stage", [](ScreenFixture& f) { mainGame(f); }},
    {"factory_popup",
     [](ScreenFixture& f) {
         save::write(save::chinsuko, 10'000.0);
         tapBandButton(f, *mainGame(f));
     }},
    {"shop",
     [](ScreenFixture& f) {
         mainGame(f);
         tap(f, "shopButton");
     }},
    {"item_page",
     [](ScreenFixture& f) {
         mainGame(f);
         tap(f, "shopButton");
         tap(f, "itemCell42");
     }},
    {"collection",
     [](ScreenFixture& f) {
         save::write(save::grossChinsuko, 123'456'789.0);
         save::write(save::collectionOn(0), std::string("true"));
         mainGame(f);
         tap(f, "collectionButton");
     }},
    {"ukon_page",
     [](ScreenFixture& f) {
         save::write(save::collectionOn(0), std::string("true"));
         mainGame(f);
         tap(f, "collectionButton");
         tap(f, "collectionUkon0");
     }},
    {"history",
     [](ScreenFixture& f) {
         save::write(save::scenarioCompleteFlag, 8);
         mainGame(f);
         tap(f, "storyButton");
     }},
    {"settings",
     [](ScreenFixture& f) {
         mainGame(f);
         tap(f, "settingsButton");
     }},
    {"help",
     [](ScreenFixture& f) {
         mainGame(f);
         tap(f, "settingsButton");
         tap(f, "help");
     }},
    {"licence",
     [](ScreenFixture& f) {
         mainGame(f);
         tap(f, "settingsButton");
         tap(f, "license");
     }},
    {"talk_first_page",
     [](ScreenFixture& f) {
         mainGame(f)->getScreens().push(StoryTalk::create(3, false));
         f.settle();
     }},
    {"talk_third_page",
     [](ScreenFixture& f) {
         mainGame(f)->getScreens().push(StoryTalk::create(3, false));
         f.settle();
         // Two taps lead from the first page to the third. Settling after each lets one turn
         // finish before the next tap lands.
         for (int page = 0; page < 2; ++page) {
             f.harness.tapAt({100, 60});
             f.settle();
         }
     }},
    {"note",
     [](ScreenFixture& f) {
         mainGame(f)->getScreens().push(StoryNote::create(1, false));
         f.settle();
     }},
    {"ending_1",
     [](ScreenFixture& f) {
         f.harness.run(EndingScene::createScene());
         f.settle();
     }},
    {"ending_2",
     [](ScreenFixture& f) {
         save::write(save::gameRound, 2);
         f.harness.run(EndingScene::createScene());
         f.settle();
     }},
    {"share_panel",
     [](ScreenFixture& f) {
         mainGame(f);
         // Goes straight to the harness, because tap() would also settle and let a second pass
         // before the capture below has been served.
         ASSERT_TRUE(f.harness.tap("cameraButton"));
         auto frame = kiln::OffscreenFrame::createAtDesignSize();
         ASSERT_NE(frame, nullptr);
         // Draws whichever view the capture asks for, from the same director that runs the scene.
         // Only after that does time move on and the panel come in.
         kiln::serveCaptures(f.harness.engine().director(), [&](kiln::Director::View view) {
             return std::optional<kiln::Image>(frame->draw(f.harness.engine().director(), view));
         });
         f.settle();
     }},
    {"movie_confirm",
     [](ScreenFixture& f) {
         mainGame(f)->AdMoviePlayConfirm();
         f.settle();
     }},
    {"movie_result",
     [](ScreenFixture& f) {
         save::write(save::productRate, 1234.5);
         mainGame(f)->AdMovieIncentiveGrant();
         f.settle();
     }},
    {"away_card",
     [](ScreenFixture& f) {
         mainGame(f);
         // The Japanese card keeps the lines it was approved with.
         host::showAwayNotice(
             f.overlay(),
             f.language == kiln::Language::Japanese
                 ? std::vector<std::string>{"おかえりなさい", "留守の間に 1,234,567 ちんすこう",
                                            "うこんの襲来 3 回、迎撃 3 回"}
                 : awayNoticeLines({5 * 3600, 1234567, 3, 0, 0}, f.words()));
         // One step instead of a settle, so the card is pictured right after it is put up.
         f.harness.step();
     }},
};

// The frame averaged over kShrink x kShrink blocks.
kiln::Image shrink(const kiln::Image& big) {
    // Whole-number division: 720 x 1280 becomes 180 x 320, and a side that is no multiple of
    // kShrink loses its remainder, so 722 would also give 180.
    kiln::Image small{big.width / kShrink, big.height / kShrink, {}};
    small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            // Alpha is averaged like the colours, which keeps the result a full four-channel
            // picture.
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy) {
                    for (int dx = 0; dx < kShrink; ++dx) {
                        // Row, then column, then channel. In a picture 720 wide, the block x = 1,
                        // y = 1 starts at (4 * 720 + 4) * 4 = byte 11,536.
                        sum += big.rgba[((static_cast<std::size_t>(y) * kShrink + dy) * big.width +
                                         x * kShrink + dx) *
                                            4 +
                                        c];
                    }
                }
                // The sum is at most 16 * 255 = 4,080, and the division rounds down. A block of
                // one even shade keeps that shade exactly.
                small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4 + c] =
                    static_cast<uint8_t>(sum / (kShrink * kShrink));
            }
        }
    }
    return small;
}

// Filled by compare(). The two numbers decide whether the test passes; the picture is only for a
// person to look at.
struct Difference {
    double mean = 0;      // per colour channel
    double changed = 0;   // share of pixels
    kiln::Image picture;  // black where alike, bright where apart
};

// Both pictures must have the same size, since was is read with indexes worked out from now; the
// caller asserts this first.
Difference compare(const kiln::Image& now, const kiln::Image& was) {
    Difference d;
    // Copied for its size alone: the loop overwrites all four channels of every pixel.
    d.picture = now;
    const std::size_t pixels = static_cast<std::size_t>(now.width) * now.height;
    std::size_t changed = 0;
    double sum = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        // The largest step among the three colours, so a pixel counts once however many channels
        // moved. Steps of 10, 60 and 0 add 70 to the sum and one changed pixel.
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const int step = std::abs(now.rgba[p * 4 + c] - was.rgba[p * 4 + c]);
            sum += step;
            most = std::max(most, step);
            // Multiplied by four so that faint differences can be seen: a step of 10 shows as 40,
            // and from 64 up it is held at 255.
            d.picture.rgba[p * 4 + c] = static_cast<uint8_t>(std::min(255, step * 4));
        }
        // Full alpha, or the difference could be see-through where the screen was.
        d.picture.rgba[p * 4 + 3] = 255;
        changed += most > kPixelStep ? 1 : 0;
    }
    d.mean = sum / (static_cast<double>(pixels) * 3);
    d.changed = static_cast<double>(changed) / static_cast<double>(pixels);
    return d;
}

// Each screen in each language; the English pictures are approved apart, in
// tests/refpics/en/.
class ReferencePictures : public ScreenFixture,
                          public ::testing::WithParamInterface<std::tuple<Shot, kiln::Language>> {
public:
    // GetParam() is static, so it can be called here although the WithParamInterface base is
    // constructed after ScreenFixture.
    ReferencePictures() : ScreenFixture(std::get<1>(GetParam())) {}
    static const Shot& shot() { return std::get<0>(GetParam()); }
    // The picture's name under tests/refpics/.
    std::string pictureName() const {
        // The shot "stage" gives "stage" in Japanese and "en/stage" in English. The slash makes a
        // folder, which is why both writers below create the parent path first.
        const std::string folder = language == kiln::Language::Japanese ? "" : "en/";
        return folder + shot().name;
    }
};

TEST_P(ReferencePictures, TheScreenLooksAsApproved) {
    shot().show(*this);
    if (HasFatalFailure()) {
        return;
    }
    // Without a renderer there is nothing to compare, so the test is skipped, not failed.
    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        GTEST_SKIP() << "no software renderer";
    }
    // The stored pictures went through the same shrink() when they were saved, so the two sides
    // match in scale.
    const kiln::Image now = shrink(frame->draw(harness.engine().director()));
    const std::filesystem::path approved =
        std::filesystem::path(MILFOS_SOURCE_DIR) / "tests/refpics" / (pictureName() + ".png");
    const char* mode = std::getenv("MILFOS_REFPICS");
    // Only the exact word "update" stores pictures. The test then returns before comparing, so
    // such a run says nothing about whether a screen has changed.
    if (mode && std::string(mode) == "update") {
        std::filesystem::create_directories(approved.parent_path());
        ASSERT_TRUE(kiln::savePng(now, approved.string()));
        return;
    }
    const auto was = kiln::decodeImageFile(approved.string());
    ASSERT_NE(was, nullptr) << approved << " is missing: tools/refpics.sh update makes it";
    // Sizes are settled before compare(), which would otherwise read past the end of a smaller
    // stored picture.
    ASSERT_EQ(was->width, now.width);
    ASSERT_EQ(was->height, now.height);
    const Difference d = compare(now, *was);
    // Both limits must hold, and a value exactly on its limit still passes.
    const bool alike = d.mean <= kMeanTolerance && d.changed <= kChangedTolerance;
    // Written only on a mismatch and before the EXPECT below. The endings are added to the whole
    // name, giving files such as en/stage.now.png next to en/stage.was.png and en/stage.diff.png.
    if (const char* dir = std::getenv("MILFOS_REFPICS_DIFF"); dir && !alike) {
        const std::filesystem::path out = std::filesystem::path(dir) / pictureName();
        std::filesystem::create_directories(out.parent_path());
        kiln::savePng(now, out.string() + ".now.png");
        kiln::savePng(*was, out.string() + ".was.png");
        kiln::savePng(d.picture, out.string() + ".diff.png");
    }
    EXPECT_TRUE(alike) << pictureName() << " differs from " << approved << ": mean " << d.mean
                       << " per channel, " << d.changed * 100 << " % of pixels changed";
}

// What the screen holds is whole on it or wholly off it (a page yet to turn
// to, say): no control, text or small picture is cut by an edge. Content
// that scrolls up and down may be cut by the top and the foot, not by the
// sides; art larger than half the screen is a backdrop.
// At 0 % the progress marker stands at x = 740, past the edge, where its
// place is given.
bool placedPastTheEdge(const kiln::Node& node) {
    return node.getName() == "progressMarker";
}

// Walks the tree depth first and collects descriptions in cut instead of failing at once. A hidden
// node ends its whole branch, while one with zero opacity is passed over itself but still has its
// children visited.
void expectNothingCut(kiln::Node& node, bool scrolls, std::vector<std::string>& cut) {
    if (!node.isVisible()) {
        return;
    }
    const bool control = dynamic_cast<kiln::Button*>(&node) || dynamic_cast<kiln::MenuItem*>(&node);
    const bool part = dynamic_cast<kiln::Sprite*>(&node) && node.getParent() &&
                      (dynamic_cast<kiln::Button*>(node.getParent()) ||
                       dynamic_cast<kiln::MenuItem*>(node.getParent()));
    // On the stage, chinsuko, belts and planets drift in past the sides on
    // purpose: there only controls, texts and named pictures count.
    const bool sprite = dynamic_cast<kiln::Sprite*>(&node) && (!scrolls || !node.getName().empty());
    if (node.getOpacity() > 0 && !part && !placedPastTheEdge(node) &&
        (control || dynamic_cast<kiln::Label*>(&node) || sprite)) {
        const kiln::Rect painted = milfos::test::paintedBox(node);
        const kiln::Rect& screen = milfos::test::kDesignArea;
        // Both sides must be within half of the 720 x 1280 screen; a strip 700 wide and 50 high
        // counts as a backdrop and is not reported.
        const bool small = painted.size.width <= 360 && painted.size.height <= 640;
        // A box wholly off the screen has no overlap and is left alone; only one that straddles an
        // edge can be cut.
        const bool partlyOn = milfos::test::overlap(painted, screen) > 0;
        // One unit of slack absorbs rounding. In scrolling content a box from x = -1 to 100 passes
        // and one from -2 to 100 is reported, whatever its height on the screen.
        const bool whole =
            scrolls ? painted.minX() >= screen.minX() - 1 && painted.maxX() <= screen.maxX() + 1
                    : milfos::test::contains(screen, painted, 1);
        if (small && partlyOn && !whole) {
            // The node's name if it has one, then a label's own text, so that a nameless node can
            // still be found from the failure.
            const std::string what = !node.getName().empty() ? node.getName()
                                     : dynamic_cast<kiln::Label*>(&node)
                                         ? static_cast<kiln::Label&>(node).getString()
                                         : "a picture";
            cut.push_back(what + " " + milfos::test::describe(painted));
        }
    }
    // A control is judged by its own box, so its inner pictures and texts are not reported a
    // second time.
    if (control) {
        return;
    }
    // Once inside a scroll view, everything below it is held to the looser rule, however deep it
    // lies.
    const bool inView = scrolls || dynamic_cast<kiln::ScrollView*>(&node) != nullptr;
    for (const auto& child : node.getChildren()) {
        expectNothingCut(*child, inView, cut);
    }
}

TEST_P(ReferencePictures, NothingIsCutByTheScreenEdge) {
    shot().show(*this);
    if (HasFatalFailure()) {
        return;
    }
    std::vector<std::string> cut;
    // The overlay is not part of the scene's tree, so it needs a walk of its own; the away card
    // and the banner live there.
    expectNothingCut(*harness.scene(), false, cut);
    expectNothingCut(overlay(), false, cut);
    for (const std::string& what : cut) {
        // One failure for each item, so a single run lists all that is cut.
        ADD_FAILURE() << what << " is cut by the screen's edge";
    }
}

// Pairs each shot with each language under names like stage_Japanese. languageName() takes a
// googletest info object, so one is made on the spot; its index 0 is not used.
INSTANTIATE_TEST_SUITE_P(Screens, ReferencePictures,
                         ::testing::Combine(::testing::ValuesIn(kShots),
                                            milfos::test::kBothLanguages),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    milfos::test::languageName({std::get<1>(test.param), 0});
                         });

}  // namespace
