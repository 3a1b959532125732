/*
 * Runs the engine through the test harness and checks timing by counting callbacks. A test gives
 * the harness a scene, sets up callbacks or a transition, then advances with step or stepSeconds
 * before comparing the counts. Exact counts are possible because a second is a fixed 60 frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "tests/harness/harness.h"

namespace {

struct Counter : kiln::Node {
    int updates = 0;
    void update(float) override { ++updates; }
};

class SchedulerTest : public ::testing::Test {
protected:
    milfos::test::Harness h;
    std::shared_ptr<kiln::Scene> scene = kiln::Scene::create();
    void SetUp() override { h.run(scene); }
};

TEST_F(SchedulerTest, PerFrameUpdateIntervalAndOnce) {
    auto node = std::make_shared<Counter>();
    scene->addChild(node);
    node->scheduleUpdate();
    int every5s = 0;
    int once = 0;
    node->schedule([&](float) { ++every5s; }, 5.0f, "progress");
    node->scheduleOnce([&](float) { ++once; }, 2.0f, "later");
    h.stepSeconds(1.9);
    EXPECT_EQ(once, 0);
    h.stepSeconds(0.2);
    EXPECT_EQ(once, 1);
    h.stepSeconds(10);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every5s, 2);
    // The sum follows the three steps at 60 frames a second: 1.9 s is 114 frames, 0.2 s is 12 and
    // 10 s is 600. Those 12.1 s hold two whole 5 s periods, hence the 2 above.
    EXPECT_EQ(node->updates, 114 + 12 + 600);
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallbackAndRescheduleWaitsAFrame) {
    auto node = std::make_shared<Counter>();
    scene->addChild(node);
    int a = 0;
    int b = 0;
    node->schedule(
        [&](float) {
            ++a;
            node->unschedule("a");
            // Interval 0 means once a frame. Added while a callback is running, b waits for the
            // next frame, so the first step leaves it at 0 and the two after it give 2.
            node->schedule([&](float) { ++b; }, 0, "b");
        },
        0, "a");
    h.step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    h.step(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(Director, FadeSwapsHalfWayAndPauseStopsFrames) {
    milfos::test::Harness h;
    auto first = kiln::Scene::create();
    auto second = kiln::Scene::create();
    h.run(first);
    auto& director = h.engine().director();
    // A 2 s fade swaps scenes at 1 s: the checks at 0.9 and 1.1 s sit on either side of it, and by
    // 2.1 s the transition is over.
    director.replaceScene(second, 2.0f);
    h.stepSeconds(0.9);
    EXPECT_EQ(director.getRunningScene(), first.get());
    EXPECT_TRUE(director.isInTransition());
    h.stepSeconds(0.2);
    EXPECT_EQ(director.getRunningScene(), second.get());
    EXPECT_FALSE(first->isRunning());
    h.stepSeconds(1.0);
    EXPECT_FALSE(director.isInTransition());

    auto frames = director.getTotalFrames();
    h.engine().enterBackground();
    h.step(10);
    EXPECT_EQ(director.getTotalFrames(), frames);
    h.engine().enterForeground();
    h.step(10);
    EXPECT_EQ(director.getTotalFrames(), frames + 10);
}

TEST(Director, LifecycleHooksRunOnceEachWay) {
    milfos::test::Harness h;
    std::vector<std::string> calls;
    h.engine().setLifecycle({[&] { calls.push_back("bg"); }, [&] { calls.push_back("fg"); }});
    h.engine().enterBackground();
    // The repeated call finds the engine already in the background and must not run the hook
    // again.
    h.engine().enterBackground();
    h.engine().enterForeground();
    h.engine().enterForeground();
    EXPECT_EQ(calls, (std::vector<std::string>{"bg", "fg"}));
}

TEST(Random, SeededAndInclusive) {
    milfos::test::Harness::Options options;
    options.seed = 7;
    milfos::test::Harness a(options);
    std::vector<int> first;
    bool sawLo = false;
    bool sawHi = false;
    // The range holds 151 values, so 2000 draws give both ends ample chance to turn up. The first
    // 20 are kept to compare with the replay after reseeding.
    for (int i = 0; i < 2000; ++i) {
        int v = kiln::random(30, 180);
        ASSERT_GE(v, 30);
        ASSERT_LE(v, 180);
        sawLo |= v == 30;
        sawHi |= v == 180;
        if (i < 20) {
            first.push_back(v);
        }
    }
    EXPECT_TRUE(sawLo && sawHi);
    a.engine().random().seed(7);
    for (int v : first) {
        EXPECT_EQ(kiln::random(30, 180), v);
    }
}

}  // namespace
