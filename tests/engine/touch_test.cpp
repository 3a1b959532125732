/*
 * Tests who hears a touch, in what order, and how buttons, menus and scroll views act on it. A
 * test adds nodes to a scene that is already running, sends taps or drags through the harness, and
 * then compares a log of names or a count of clicks. A listener's onBegan returns true to claim
 * the touch; swallowing stops later listeners only when the touch is also claimed. The log and the
 * counter live in the fixture and add up over a test, so some tests clear the log between taps
 * while others check that it has not grown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/button.h"
#include "engine/scene/menu.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "tests/harness/harness.h"

using kiln::Node;
using kiln::Touch;
using kiln::TouchListener;
using kiln::Vec2;

namespace {

// A touchable box that records what reached it.
struct Box {
    std::shared_ptr<Node> node;
    std::shared_ptr<TouchListener> listener;
};

// The box covers 100 x 100 units up and right from its position. The listener keeps a reference to
// the log, so the log must outlive it, and a plain pointer to the node, so that it does not keep
// the node alive.
Box addBox(Node& parent, const std::string& name, Vec2 position, int z,
           std::vector<std::string>& log, bool swallow) {
    Box box{Node::create(), std::make_shared<TouchListener>()};
    box.node->setContentSize({100, 100});
    box.node->setPosition(position);
    box.listener->swallowTouches = swallow;
    Node* raw = box.node.get();
    box.listener->onBegan = [raw, name, &log](const Touch& t) {
        if (!raw->hitTest(t.location)) {
            return false;
        }
        log.push_back(name);
        return true;
    };
    parent.addChild(box.node, z);
    kiln::Engine::get().events().addTouchListener(box.listener, raw);
    return box;
}

class TouchOrder : public ::testing::Test {
protected:
    milfos::test::Harness h;
    // Declared after the harness, so the engine is up when the scene is created and the scene is
    // released first.
    std::shared_ptr<kiln::Scene> scene = kiln::Scene::create();
    std::vector<std::string> log;
    void SetUp() override { h.run(scene); }
};

TEST_F(TouchOrder, FrontmostNodeFirstAndSwallowStops) {
    addBox(*scene, "back", {0, 0}, 1, log, false);
    addBox(*scene, "front", {50, 50}, 2, log, true);
    // The boxes cover 0..100 and 50..150 on both axes. This point is in both, so the front box
    // must swallow it; (25, 25) is only in the back one.
    h.tapAt({75, 75});
    EXPECT_EQ(log, std::vector<std::string>{"front"});
    log.clear();
    h.tapAt({25, 25});
    EXPECT_EQ(log, std::vector<std::string>{"back"});
}

TEST_F(TouchOrder, AHitFollowsTheNodesTurnedAndScaledShape) {
    auto parent = Node::create();
    parent->setPosition(300, 300);
    parent->setRotation(90);
    parent->setScale(2);
    scene->addChild(parent);
    addBox(*parent, "turned", {0, 0}, 1, log, true);
    // Turned a quarter clockwise and doubled, the 100 x 100 box covers x 300..500, y 100..300.
    struct Case {
        Vec2 point;
        bool hit;
    };
    // A local point (x, y) lands at (300 + 2y, 300 - 2x), so (310, 110) is local (95, 5), just
    // inside, and (400, 90) is local (105, 50), just outside. The point (450, 350) would be hit if
    // the scale were applied without the turn.
    for (Case c : {Case{{310, 110}, true}, Case{{490, 290}, true}, Case{{450, 350}, false},
                   Case{{290, 200}, false}, Case{{400, 90}, false}}) {
        log.clear();
        h.tapAt(c.point);
        EXPECT_EQ(log.size(), c.hit ? 1u : 0u) << c.point.x << ", " << c.point.y;
    }
}

// As a popup is at the start of its grow-in.
TEST_F(TouchOrder, ANodeScaledToNothingCoversNothing) {
    auto popup = Node::create();
    popup->setPosition(300, 600);
    popup->setScale(0);
    scene->addChild(popup);
    addBox(*popup, "button", {0, 0}, 1, log, true);
    // The first point would hit if the popup's transform were ignored; the second is the spot the
    // whole popup shrinks to. A scale of zero cannot be inverted, so the hit test has no local
    // point to work out.
    for (Vec2 point : {Vec2{50, 50}, Vec2{300, 600}}) {
        h.tapAt(point);
    }
    EXPECT_TRUE(log.empty());
    popup->setScale(1);
    h.tapAt({350, 650});
    EXPECT_EQ(log, std::vector<std::string>{"button"});
}

TEST_F(TouchOrder, TheOverlayIsInFrontOfEveryScene) {
    // The z-orders favour the scene by 1000 to -1, so only the overlay's own place in front can
    // explain the result.
    addBox(*scene, "scene", {0, 0}, 1000, log, true);
    addBox(h.engine().director().getOverlay(), "overlay", {0, 0}, -1, log, true);
    h.tapAt({50, 50});
    EXPECT_EQ(log, std::vector<std::string>{"overlay"});
}

// Both boxes claim the touch, yet claiming alone does not keep it from the one behind.
TEST_F(TouchOrder, NonSwallowingListenersAllSeeTheTouch) {
    addBox(*scene, "back", {0, 0}, 1, log, false);
    addBox(*scene, "front", {0, 0}, 2, log, false);
    h.tapAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

// Every listener in a tree of mixed z-orders, equal ones among them, with
// children above and below their parents, several listeners on one node and
// a hidden branch: the touch goes exactly against the draw order.
TEST_F(TouchOrder, NodeListenersHearInTheReverseOfTheDrawOrderWhateverTheNesting) {
    auto& events = h.engine().events();
    std::vector<std::shared_ptr<Node>> nodes{scene};
    std::vector<std::string> hidden;
    // A fixed seed builds the same tree on each run, so a failure can be repeated.
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525U + 1013904223U;
        // Uses the upper bits, since the low bits of such a generator repeat after short cycles.
        return (seed >> 16) % n;
    };
    for (int i = 1; i < 60; ++i) {
        auto node = Node::create();
        node->setName("n" + std::to_string(i));
        // The parent is picked from the nodes made so far, which keeps this a tree. The z-order
        // runs from -2 to 2, and with 60 nodes many siblings share one.
        nodes[next(static_cast<uint32_t>(nodes.size()))]->addChild(node,
                                                                   static_cast<int>(next(5)) - 2);
        nodes.push_back(node);
    }
    nodes[5]->setVisible(false);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Indices 0, 7, 14 and so on get two listeners, to fix the order among listeners of one
        // node. Index 0 is the scene, whose name is empty.
        for (std::size_t copy = 0; copy < (i % 7 == 0 ? 2U : 1U); ++copy) {
            auto listener = std::make_shared<TouchListener>();
            std::string name = nodes[i]->getName() + "." + std::to_string(copy);
            listener->onBegan = [name, this](const Touch&) {
                log.push_back(name);
                // Claims nothing and tests no position, so a single tap reaches all listeners that
                // can hear it.
                return false;
            };
            events.addTouchListener(listener, nodes[i].get());
        }
    }
    // An order fixed when the listeners were added would now be wrong; it has to follow the
    // current z-order.
    nodes[12]->setLocalZOrder(-3);  // moved after its listener was added
    std::vector<std::string> expected;
    // Rebuilds the number of copies from the name: empty is the scene, and "n14" gives 14, a
    // multiple of 7. Copies are listed 0 then 1, so after the reversal the listener added later to
    // a node is expected first.
    scene->visitInDrawOrder([&](Node& node) {
        const int copies =
            node.getName().empty() || std::stoi(node.getName().substr(1)) % 7 == 0 ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            expected.push_back(node.getName() + "." + std::to_string(copy));
        }
    });
    std::reverse(expected.begin(), expected.end());
    h.tapAt({50, 50});
    EXPECT_EQ(log, expected);
    // Checked apart from the comparison, which would still pass if both the walk and the touch
    // wrongly went into hidden nodes. The dot in "n5." keeps n50 to n59 from matching.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& name) { return name.rfind("n5.", 0) == 0; }),
              0)
        << "the hidden branch hears nothing";
}

TEST_F(TouchOrder, NegativeFixedPriorityComesBeforeTheSceneGraphAndPositiveAfter) {
    addBox(*scene, "node", {0, 0}, 1, log, false);
    auto& events = h.engine().events();
    // The late listener is added first, so the order heard comes from the priorities and not from
    // the order of adding. It still hears the touch after two claims because nobody swallows.
    for (auto [name, priority] : {std::pair{"late", 5}, std::pair{"early", -129}}) {
        auto listener = std::make_shared<TouchListener>();
        std::string n = name;
        listener->onBegan = [n, this](const Touch&) {
            log.push_back(n);
            return true;
        };
        events.addTouchListenerWithFixedPriority(listener, priority);
    }
    h.tapAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"early", "node", "late"}));
}

// A modal layer: a swallowing listener before the scene graph hides the touch
// from it, but only when it claims the touch.
TEST_F(TouchOrder, AFixedListenerThatClaimsAndSwallowsHidesTheTouchFromWhatComesAfter) {
    struct Case {
        int priority;
        bool claims;
        std::vector<std::string> expected;
    };
    // The second case swallows without claiming, so the node still hears. In the third the node
    // comes first and does not swallow, so both are logged.
    const Case cases[] = {
        {-1, true, {"fixed"}},
        {-1, false, {"fixed", "node"}},
        {1, true, {"node", "fixed"}},
    };
    addBox(*scene, "node", {0, 0}, 1, log, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        auto listener = std::make_shared<TouchListener>();
        listener->swallowTouches = true;
        listener->onBegan = [this, claims = c.claims](const Touch&) {
            log.push_back("fixed");
            return claims;
        };
        auto id = h.engine().events().addTouchListenerWithFixedPriority(listener, c.priority);
        log.clear();
        h.tapAt({50, 50});
        EXPECT_EQ(log, c.expected);
        // Without this the listener would stay for the next case and log a second "fixed".
        h.engine().events().removeListener(id);
    }
}

// The log is not cleared here: a size that stays at 1 means the later taps added nothing.
TEST_F(TouchOrder, OpacityZeroIsTouchableButInvisibleIsNot) {
    auto box = addBox(*scene, "box", {0, 0}, 1, log, true);
    box.node->setOpacity(0);
    h.tapAt({50, 50});
    EXPECT_EQ(log.size(), 1u);

    // Opacity goes back to full so that visibility is the only thing that differs in the next tap.
    box.node->setOpacity(255);
    box.node->setVisible(false);
    h.tapAt({50, 50});
    EXPECT_EQ(log.size(), 1u);

    auto parent = Node::create();
    scene->addChild(parent);
    // The inner node itself stays visible; only its parent is hidden.
    auto inner = addBox(*parent, "inner", {0, 0}, 1, log, true);
    parent->setVisible(false);
    h.tapAt({50, 50});
    EXPECT_EQ(log.size(), 1u) << "a node under an invisible parent is not touchable";
}

class ButtonTouch : public TouchOrder {
protected:
    int clicks = 0;
    std::shared_ptr<kiln::Button> makeButton(Node& parent) {
        auto button = kiln::Button::create("");
        button->setContentSize({100, 100});
        // With the anchor in the corner the button covers 100..200 on both axes of its parent,
        // which the taps at (150, 150) rely on.
        button->setAnchorPoint({0, 0});
        button->setPosition(100, 100);
        button->addClickEventListener([this](Node*) { ++clicks; });
        parent.addChild(button);
        return button;
    }
};

TEST_F(ButtonTouch, ActsOnlyWhenTheTouchEndsInside) {
    makeButton(*scene);
    h.tapAt({150, 150});
    EXPECT_EQ(clicks, 1);
    h.drag({150, 150}, {400, 400}, 5);
    EXPECT_EQ(clicks, 1) << "ended outside";
    h.tapAt({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouch, ARemovedButtonWorksAgainWhenAddedBack) {
    // This pointer keeps the button alive while it is out of the scene.
    auto button = makeButton(*scene);
    button->removeFromParent();
    h.tapAt({150, 150});
    EXPECT_EQ(clicks, 0);
    scene->addChild(button);
    h.tapAt({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouch, DisabledButtonIgnoresTouches) {
    auto button = makeButton(*scene);
    button->setTouchEnabled(false);
    h.tapAt({150, 150});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTouch, ADragInAScrollViewCancelsTheChildButton) {
    auto view = kiln::ScrollView::create();
    view->setContentSize({720, 1280});
    view->setInnerContainerSize({720, 3000});
    scene->addChild(view);
    makeButton(*view);
    // At the bottom the container's lower left corner lies on the view's, so the button is on
    // screen where its own position says.
    view->jumpToBottom();

    h.tapAt({150, 150});
    EXPECT_EQ(clicks, 1) << "a plain tap still reaches the button";

    float before = view->getScrollY();
    // The drag ends at y 120, still inside the button's original area, so leaving the button is
    // not what cancels the click: the view has taken over the touch.
    h.drag({150, 150}, {150, 120}, 6);
    EXPECT_EQ(clicks, 1) << "a drag beyond the threshold is the view's";
    EXPECT_LT(view->getScrollY(), before);

    // Undoes the scroll from the last drag, so the button is under the finger again.
    view->jumpToBottom();
    h.drag({150, 150}, {150, 145}, 3);
    EXPECT_EQ(clicks, 2) << "a small wobble is still a tap";
}

TEST_F(ButtonTouch, ScrollViewClipsItsChildrenForTouches) {
    auto view = kiln::ScrollView::create();
    view->setContentSize({720, 400});
    view->setPosition(0, 0);
    view->setInnerContainerSize({720, 2000});
    scene->addChild(view);
    auto button = makeButton(*view);
    button->setPosition(100, 500);  // inside the container, above the view
    view->jumpToBottom();
    // The button covers y 500..600 while the view ends at 400, so the point is on the button but
    // outside the view.
    h.tapAt({150, 550});
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchOrder, MenuItemActsOnEndInsideAndNotWhenDraggedOff) {
    int pressed = 0;
    auto item = kiln::MenuItem::createWithSprites(kiln::Sprite::create(), nullptr,
                                                  [&](Node*) { ++pressed; });
    // The sprite is created without a picture, so the item is given an area to hit.
    item->setContentSize({80, 80});
    auto menu = kiln::Menu::create({item});
    menu->setPosition(200, 200);
    scene->addChild(menu);
    h.tapAt({200, 200});
    EXPECT_EQ(pressed, 1);
    h.drag({200, 200}, {500, 500}, 4);
    EXPECT_EQ(pressed, 1);
}

TEST(ScrollView, DragScrollsWithoutGoingPastTheEndsAndFlickCarriesOn) {
    milfos::test::Harness h;
    auto scene = kiln::Scene::create();
    h.run(scene);
    auto view = kiln::ScrollView::create();
    view->setContentSize({720, 1280});
    view->setInnerContainerSize({720, 3000});
    scene->addChild(view);
    view->jumpToTop();
    // The scroll position runs from 1280 - 3000 = -1720 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(view->getScrollY(), 1280 - 3000);

    h.drag({360, 600}, {360, 300}, 10);  // pull down: content cannot go above its top
    EXPECT_FLOAT_EQ(view->getScrollY(), 1280 - 3000);

    // 400 units in only 4 steps leave speed behind for the inertia checked below; the position
    // must reach at least -1320 by the end of the drag.
    h.drag({360, 300}, {360, 700}, 4);  // a quick push up
    float afterDrag = view->getScrollY();
    EXPECT_GE(afterDrag, 1280 - 3000 + 400) << "follows the finger";
    h.step(30);
    EXPECT_GT(view->getScrollY(), afterDrag) << "inertia";
    h.step(600);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LE(view->getScrollY(), 0);

    view->scrollToTop(1.0f, true);
    // A little longer than the one second asked for, so the scroll has finished.
    h.stepSeconds(1.1);
    EXPECT_FLOAT_EQ(view->getScrollY(), 1280 - 3000);
}

}  // namespace
