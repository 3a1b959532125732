/*
 * Checks that nodes, actions, timers and listeners can be removed from inside the very callback
 * that is running, and that nothing removed is called afterwards. Tests on nodes build them under
 * the running scene, drop the local shared pointers so that the tree owns them, then drive the
 * harness with taps, frames or a custom event. Callbacks that need a node from outside capture a
 * raw pointer, because an owning capture would keep the node alive and spoil the result. Call
 * counters then show what ran, and the count of Tracked nodes must be back at zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/action/action.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/button.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/harness/harness.h"

using kiln::Node;
using kiln::Touch;

namespace {

// Counts calls into a node that has been destroyed; ASan catches any real use.
struct Tracked : Node {
    // Raised by the constructor and lowered by the destructor, so zero after a removal means that
    // no owner is left, not even one inside the engine.
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static std::shared_ptr<Tracked> create() { return kiln::makeNode<Tracked>(); }
};

// An action whose step runs a function once.
class Once : public kiln::Action {
public:
    explicit Once(std::function<void()> fn) : fn_(std::move(fn)) {}
    // done_ is set before fn_ runs, so isDone() is already true while the function works, and no
    // member is touched after fn_ returns.
    float step(float dt) override {
        done_ = true;
        fn_();
        return dt;
    }
    bool isDone() const override { return done_; }
    // The copy shares no state with this action: it gets its own function object and starts with
    // done_ false, so it can run once more.
    std::shared_ptr<kiln::Action> clone() const override { return std::make_shared<Once>(fn_); }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

class Lifetime : public ::testing::Test {
protected:
    milfos::test::Harness h;
    std::shared_ptr<kiln::Scene> scene = kiln::Scene::create();
    void SetUp() override {
        // The count is static and outlives a test, so one failing test would otherwise shift the
        // numbers of the next.
        Tracked::alive = 0;
        h.run(scene);
    }
};

TEST_F(Lifetime, ButtonRemovingItselfAndItsParentInItsHandler) {
    auto parent = Tracked::create();
    scene->addChild(parent);
    auto button = kiln::Button::create("");
    button->setContentSize({100, 100});
    button->setPosition(50, 50);
    int calls = 0;
    Node* rawParent = parent.get();
    button->addClickEventListener([&calls, rawParent](Node* self) {
        ++calls;
        self->removeFromParent();
        // The button has just left its parent, but the scene holds the parent until this call, so
        // the raw pointer still points at a living node.
        rawParent->removeFromParent();
    });
    parent->addChild(button);
    // With both local owners gone, the removals in the handler drop the last references while the
    // button's own click is still being handled.
    parent.reset();
    button.reset();
    h.tapAt({50, 50});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tracked::alive, 0);
    // The same point is tapped again to show that the detached button gets no second click.
    h.tapAt({50, 50});
    EXPECT_EQ(calls, 1);
}

TEST_F(Lifetime, MenuItemRemovingItsMenu) {
    int calls = 0;
    auto item =
        kiln::MenuItem::createWithSprites(kiln::Sprite::create(), nullptr, [&calls](Node* self) {
            ++calls;
            // The parent of the item is the menu, so this takes the whole menu out of the scene,
            // and the item that is being clicked goes with it.
            self->getParent()->removeFromParent();
        });
    item->setContentSize({80, 80});
    auto menu = kiln::Menu::create({item});
    menu->setPosition(100, 100);
    scene->addChild(menu);
    item.reset();
    menu.reset();
    h.tapAt({100, 100});
    h.tapAt({100, 100});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Lifetime, NodeRemovedByItsOwnActionAndItsOtherActionsNeverRunAfter) {
    auto node = Tracked::create();
    scene->addChild(node);
    int later = 0;
    Node* raw = node.get();
    node->runAction(std::make_shared<Once>([raw] { raw->removeFromParent(); }));
    // Both actions are due in the same frame. The first removes the node, so this one must be
    // dropped although it was already queued.
    node->runAction(std::make_shared<Once>([&later] { ++later; }));
    node.reset();
    h.step(3);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(later, 0);
}

TEST_F(Lifetime, NodeRemovedByItsOwnSchedule) {
    auto node = Tracked::create();
    scene->addChild(node);
    int calls = 0;
    Node* raw = node.get();
    // An interval of 0 fires once a frame, so the three frames below would give three calls if the
    // removal did not end the timer.
    node->schedule(
        [raw, &calls](float) {
            ++calls;
            raw->removeFromParent();
        },
        0, "bye");
    node.reset();
    h.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tracked::alive, 0);
}

// Its own update and its own timer each remove the node, then still use it.
TEST_F(Lifetime, NodeLeavingInItsOwnUpdateOrTimerLivesUntilTheCallReturns) {
    struct Leaving : Tracked {
        int* calls = nullptr;
        void update(float) override {
            removeFromParent();
            // Reading calls goes through this, so the node must outlive its removal until update()
            // returns.
            ++*calls;
        }
    };
    int calls = 0;
    auto updating = kiln::makeNode<Leaving>();
    updating->calls = &calls;
    scene->addChild(updating);
    updating->scheduleUpdate();
    auto timed = Tracked::create();
    scene->addChild(timed);
    Node* raw = timed.get();
    timed->schedule(
        [raw, &calls](float) {
            raw->removeFromParent();
            // Adds 1 if the removed node has stopped running and 100 if not. With 1 from update()
            // the sum is 2; a node still running would give 101, and a repeated call at least 3.
            calls += raw->isRunning() ? 100 : 1;
        },
        0, "bye");
    updating.reset();
    timed.reset();
    h.step(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(Lifetime, TouchListenerRemovingItsNodeInTouchBegan) {
    auto node = Tracked::create();
    node->setContentSize({100, 100});
    scene->addChild(node);
    auto listener = std::make_shared<kiln::TouchListener>();
    Node* raw = node.get();
    int ended = 0;
    // Returning true claims the touch, which would normally bring onEnded when the tap is
    // released.
    listener->onBegan = [raw](const Touch&) {
        raw->removeFromParent();
        return true;
    };
    listener->onEnded = [&ended](const Touch&) { ++ended; };
    h.engine().events().addTouchListener(listener, raw);
    node.reset();
    h.tapAt({50, 50});
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(ended, 0) << "its listener went with the node";
}

TEST_F(Lifetime, TouchListenerRemovedDuringTheDispatchIsNotCalled) {
    auto& events = h.engine().events();
    auto back = Tracked::create();
    back->setContentSize({100, 100});
    scene->addChild(back, 1);
    // A plain Node, so that the count of Tracked nodes speaks for the back node alone. Its higher
    // z puts its listener ahead of the back one.
    auto front = Node::create();
    scene->addChild(front, 2);
    int backCalls = 0;
    auto backListener = std::make_shared<kiln::TouchListener>();
    backListener->onBegan = [&backCalls](const Touch&) {
        ++backCalls;
        return true;
    };
    events.addTouchListener(backListener, back.get());
    auto frontListener = std::make_shared<kiln::TouchListener>();
    frontListener->onBegan = [raw = back.get()](const Touch&) {
        raw->removeFromParent();
        // Returning false lets the touch go on to the next listener, so the back one stays silent
        // because it was removed and not because the touch was claimed.
        return false;
    };
    events.addTouchListener(frontListener, front.get());
    back.reset();
    h.tapAt({50, 50});
    EXPECT_EQ(backCalls, 0);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(Lifetime, EventListenerRemovedDuringDispatchIsNotCalledAfter) {
    auto& events = h.engine().events();
    std::vector<int> calls;
    // Declared before the first listener, which captures it by reference; the real id is filled in
    // below, before the dispatch reads it.
    kiln::ListenerId second = 0;
    events.addCustomListener("e", [&](const kiln::EventCustom&) {
        calls.push_back(1);
        events.removeListener(second);
        events.addCustomListener("e", [&](const kiln::EventCustom&) { calls.push_back(3); });
    });
    second = events.addCustomListener("e", [&](const kiln::EventCustom&) { calls.push_back(2); });
    events.dispatchCustom("e");
    EXPECT_EQ(calls, std::vector<int>{1}) << "removed and added listeners wait";
}

TEST_F(Lifetime, EventListenerRemovingItselfAndTheNodeItBelongsTo) {
    auto& events = h.engine().events();
    auto node = Tracked::create();
    scene->addChild(node);
    Node* raw = node.get();
    node.reset();
    kiln::ListenerId id = 0;
    int calls = 0;
    // id is captured by reference because its value is known only once addCustomListener returns,
    // while raw is copied into the closure.
    id = events.addCustomListener("bye", [&, raw](const kiln::EventCustom&) {
        ++calls;
        events.removeListener(id);
        // raw is read from the closure after its listener was removed, so the dispatcher has to
        // keep the function alive until it returns.
        raw->removeFromParent();
    });
    events.dispatchCustom("bye");
    // A listener still registered here would raise calls to 2 and use a pointer to a destroyed
    // node.
    events.dispatchCustom("bye");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
