/*
 * Drives a scroll view with wheel notches, touches and key presses through the harness and checks
 * where the view comes to rest. Input is only queued on the director, so a test must step the
 * harness before it can see an effect. Heights are the y of the view's inner container: 0 shows
 * the bottom, -1720 the top, and a notch towards the user adds 120. A glide needs ten steps to be
 * surely over, one more than its nine frames. The last test leaves the wheel and follows the Back
 * key through listeners bound to nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/button.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "tests/harness/harness.h"

using kiln::ScrollView;
using kiln::Vec2;

namespace {

constexpr float kTop = 1280 - 3000;  // the container's y with the top shown
constexpr int kGlideFrames = 9;      // 0.15 s

// A full-screen view over content 3000 points tall.
class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        scene = kiln::Scene::create();
        h.run(scene);
        view = ScrollView::create();
        view->setContentSize({720, 1280});
        view->setInnerContainerSize({720, 3000});
        scene->addChild(view);
        // The top is reached only with both sizes set, since it is their difference: 1280 - 3000 =
        // -1720.
        view->jumpToTop();
    }

    // Queues the notch only; the view first moves in the next step.
    void wheel(Vec2 at, float notches) { h.engine().director().queueWheel(at, notches); }

    milfos::test::Harness h;
    std::shared_ptr<kiln::Scene> scene;
    std::shared_ptr<ScrollView> view;
};

TEST_F(Wheel, GlidesANotchAsADragWouldWithinTheEndsWithoutBounce) {
    struct Case {
        const char* what;
        float start;
        std::vector<float> notches;  // one a frame
        float end;
    };
    const Case cases[] = {
        {"a notch towards the user shows what lies below", kTop, {-1}, kTop + 120},
        {"notches in quick turns add up", kTop, {-1, -1, -1}, kTop + 360},
        {"a touchpad's fraction of a notch", -1000, {-0.25f}, -1000 + 30},
        {"away from the user shows what lies above", -1000, {2}, -1000 - 240},
        {"at the top, up does nothing", kTop, {3}, kTop},
        {"at the bottom, down does nothing", 0, {-1}, 0},
        {"near the bottom it stops at the end", -60, {-1}, 0},
        {"near the top it stops at the top", kTop + 60, {5}, kTop},
        {"up and down again", -1000, {1, -1}, -1000},
    };
    // The container is placed by hand, because no jump leads to a height such as -1000 in the
    // middle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->jumpToBottom();
        view->getInnerContainer()->setPositionY(c.start);
        std::vector<float> seen;
        // With one notch a frame, the later ones arrive while the first still glides. They must
        // add to its target and not to the height reached so far: three from -1720 end at -1360.
        for (float n : c.notches) {
            wheel({360, 640}, n);
            h.step();
            seen.push_back(view->getScrollY());
        }
        for (int i = 0; i < kGlideFrames + 1; ++i) {
            h.step();
            seen.push_back(view->getScrollY());
        }
        EXPECT_FLOAT_EQ(view->getScrollY(), c.end);
        EXPECT_FALSE(view->isScrolling());
        // The end value alone would not show an overshoot that springs back. Five notches up from
        // -1660 ask for 600 points where 60 are left, and no frame may go below -1720.
        for (float y : seen) {
            EXPECT_GE(y, kTop);
            EXPECT_LE(y, 0);
        }
    }
}

TEST_F(Wheel, ANotchIsASmoothGlideNotAJump) {
    wheel({360, 640}, -1);
    h.step();
    float first = view->getScrollY() - kTop;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 120) << "the first frame shows part of the step";
    float last = first;
    // Frames two to nine may stand still but never run back; the tenth step then has to land on
    // the full 120.
    for (int i = 1; i < kGlideFrames; ++i) {
        h.step();
        float moved = view->getScrollY() - kTop;
        EXPECT_GE(moved, last) << "frame " << i;
        last = moved;
    }
    h.step();
    EXPECT_FLOAT_EQ(view->getScrollY(), kTop + 120);
}

// Two notches are 240 design points, as is the drag from y 300 to 540. At half scale both must
// move the container by 480 of the view's own points.
TEST_F(Wheel, EndsWhereADragOfTheSameDistanceEndsInAScaledView) {
    // Under a parent at half size a design point is two of the view's.
    auto holder = kiln::Node::create();
    holder->setScale(0.5f);
    // The fixture's own pointer keeps the view alive between its two parents.
    view->removeFromParent();
    holder->addChild(view);
    scene->addChild(holder);
    view->jumpToTop();

    wheel({100, 300}, -2);
    h.step(kGlideFrames + 1);
    float wheeled = view->getScrollY();

    view->jumpToTop();
    h.drag({100, 300}, {100, 540}, 12, 10);
    // The extra frames let any motion after the release die down, so resting places are compared.
    h.step(30);
    EXPECT_FLOAT_EQ(view->getScrollY(), wheeled);
    EXPECT_FLOAT_EQ(wheeled, kTop + 480);
}

TEST_F(Wheel, ReachesOnlyAViewUnderThePointerThatNothingModalHides) {
    view->setContentSize({720, 600});  // the lower part of the screen only
    view->jumpToTop();
    const float top = 600 - 3000;
    // Each call starts again from the top, where a notch down has room to move, so a false result
    // means the notch did not reach the view. The exact comparison holds because an unmoved view
    // stays at the -2400 the jump gave it.
    auto moved = [&](Vec2 at) {
        view->jumpToTop();
        wheel(at, -1);
        h.step(kGlideFrames + 1);
        return view->getScrollY() != top;
    };
    EXPECT_TRUE(moved({360, 300}));
    EXPECT_FALSE(moved({360, 900})) << "over no scroll view";

    auto button = kiln::Button::create("");
    int clicks = 0;
    button->setContentSize({200, 200});
    button->setPosition(360, 300);
    button->addClickEventListener([&](kiln::Node*) { ++clicks; });
    scene->addChild(button, 1);
    EXPECT_TRUE(moved({360, 300})) << "a button over the view lets the wheel through";
    EXPECT_EQ(clicks, 0) << "a wheel is never a tap";

    auto modal = kiln::ModalLayer::create();
    scene->addChild(modal, 5);
    EXPECT_FALSE(moved({360, 300})) << "a modal layer in front hides the view";
    view->removeFromParent();
    modal->addChild(view);
    EXPECT_TRUE(moved({360, 300})) << "a view on the modal layer is in front of it";
    view->setVisible(false);
    EXPECT_FALSE(moved({360, 300})) << "a hidden view";
}

TEST_F(Wheel, WhileAFingerHoldsTheViewTheWheelIsDropped) {
    auto& director = h.engine().director();
    director.queueTouch(kiln::TouchPhase::Began, {360, 640});
    h.step();
    wheel({360, 640}, -3);
    h.step(kGlideFrames + 1);
    EXPECT_FLOAT_EQ(view->getScrollY(), kTop);
    // The finger lifts where it landed, so the touch itself scrolls nothing.
    director.queueTouch(kiln::TouchPhase::Ended, {360, 640});
    h.step();
    wheel({360, 640}, -3);
    h.step(kGlideFrames + 1);
    // 360 and not 720: the notches made under the finger were dropped, not kept for later.
    EXPECT_FLOAT_EQ(view->getScrollY(), kTop + 360) << "and heard again once it lets go";
}

TEST_F(Wheel, ATouchOrHomeTakesOverFromAGlide) {
    wheel({360, 640}, -5);
    h.step(2);
    view->scrollToTop(0.2f, true);
    // 0.3 s outlasts both the 0.2 s scroll home and the rest of the glide, so a glide still alive
    // would show as a distance from the top.
    h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(view->getScrollY(), kTop) << "home wins over the rest of the glide";
    wheel({360, 640}, -5);
    h.step(2);
    float caught = view->getScrollY();
    h.tapAt({360, 640});
    h.step(kGlideFrames);
    EXPECT_FLOAT_EQ(view->getScrollY(), caught) << "a touch stops the glide where it is";
    // Five notches aim at 600. A smaller value proves the glide was still under way when the touch
    // came.
    EXPECT_LT(caught, kTop + 600);
}

// Keys go front to back to listeners bound to nodes, as touches do.
TEST(Keys, TheFrontmostListenerHearsFirstAndTakingStopsTheRest) {
    milfos::test::Harness h;
    auto scene = kiln::Scene::create();
    h.run(scene);
    auto& events = h.engine().events();
    std::vector<std::string> heard;
    // The name is captured by value because the listener outlives this call; the list is shared by
    // reference so that all listeners write to one order.
    auto listen = [&](kiln::Node& node, const std::string& name, bool takes) {
        events.addKeyListener(
            [&heard, name, takes](kiln::Key) {
                heard.push_back(name);
                return takes;
            },
            &node);
    };
    auto back = kiln::Node::create();
    auto front = kiln::Node::create();
    scene->addChild(back, 1);
    scene->addChild(front, 2);
    listen(*back, "back", true);
    listen(*front, "front", false);
    listen(h.engine().director().getOverlay(), "overlay", false);

    auto press = [&] {
        heard.clear();
        h.engine().director().queueKey(kiln::Key::Back);
        h.step();
        return heard;
    };
    EXPECT_EQ(press(), (std::vector<std::string>{"overlay", "front", "back"}));
    front->setVisible(false);
    EXPECT_EQ(press(), (std::vector<std::string>{"overlay", "back"})) << "hidden: deaf";
    front->setVisible(true);
    listen(*front, "front, taking", true);
    // Of two listeners on one node the later one is heard first, and by taking the key it silences
    // the earlier one too.
    EXPECT_EQ(press(), (std::vector<std::string>{"overlay", "front, taking"}));
    // The local pointer still owns the node, so leaving the scene is enough to silence its
    // listeners.
    front->removeFromParent();
    EXPECT_EQ(press(), (std::vector<std::string>{"overlay", "back"})) << "gone with its node";

    // A listener that closes its own screen while it hears the key.
    auto screen = kiln::Node::create();
    scene->addChild(screen, 3);
    events.addKeyListener(
        [&](kiln::Key) {
            // The reset gives up the test's own reference, so the node may die while its listener
            // runs. The dispatcher has to get through that and still honour the returned true,
            // which keeps the key from "back".
            screen->removeFromParent();
            screen.reset();
            return true;
        },
        screen.get());
    EXPECT_EQ(press(), (std::vector<std::string>{"overlay"}));
    EXPECT_FALSE(screen);
    EXPECT_EQ(press(), (std::vector<std::string>{"overlay", "back"}));

    h.engine().director().replaceScene(kiln::Scene::create(), 1.0f);
    h.step();
    // Even the overlay, which heard every press before, stays deaf during the fade.
    EXPECT_EQ(press(), (std::vector<std::string>{})) << "no keys while scenes fade";
}

}  // namespace
