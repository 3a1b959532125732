/*
 * Checks the engine's actions, the moves, turns, fades and callbacks that change a node over time,
 * and the manager that steps them. A fixture holds a running root node with sprites under it, and
 * its tests advance time by updating the manager in frames of 1/60 s, while one test runs whole
 * engine frames. Tables of cases cover end and midway states, and compare managed stepping with
 * stepping by hand. The other tests fix the order in which targets are stepped, when new actions
 * start, how leftover time passes on, and what happens when callbacks stop actions or remove nodes
 * in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/action/actions.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/harness/harness.h"

namespace {

using namespace kiln;

// A float cannot hold 1/60 exactly, so summed frames carry a little rounding. That is why
// positions reached midway are compared with a tolerance, while end points can be compared
// exactly.
constexpr float kFrame = 1.0f / 60;

// A running root with sprites under it; frames step the action manager alone.
class Actions : public ::testing::Test {
protected:
    // Entering makes the root run, and sprites added under it run too. Without this their actions
    // would stay paused and no frame would change anything.
    Actions() { root->onEnter(); }

    // The start values are neither zero nor the usual defaults, so relative and absolute actions
    // cannot be confused: a move by (5, 5) ends at (15, 25), a move to (5, 5) would not.
    std::shared_ptr<Sprite> addSprite() {
        auto sprite = Sprite::create();
        sprite->setPosition(10, 20);
        sprite->setRotation(30);
        sprite->setOpacity(100);
        sprite->setColor({10, 20, 30});
        root->addChild(sprite);
        return sprite;
    }

    // The manager belongs to the engine, not to one node, so its count covers the actions of all
    // nodes, paused ones included.
    static ActionManager& manager() { return Engine::get().actions(); }

    // Updates the manager and nothing else: no scene is drawn and no other part of the engine
    // takes a step.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            manager().update(kFrame);
        }
    }

    // Built before the root and destroyed after it, so the harness is there for the root's whole
    // life.
    milfos::test::Harness harness;
    std::shared_ptr<Node> root = Node::create();
};

struct StateCase {
    const char* name;
    // A function that makes the action, not the action itself, so each test gets a fresh one once
    // its fixture is set up.
    std::function<std::shared_ptr<Action>()> make;
    float seconds;  // stepped in frames of 1/60 s
    // Start state: position (10, 20), rotation 30, scale 1, opacity 100, colour (10, 20, 30).
    std::function<void(const Sprite&)> expect;
};

class ActionState : public Actions, public ::testing::WithParamInterface<StateCase> {};

// The original and a clone, on two nodes, reach the same state.
TEST_P(ActionState, ReachesExpectedState) {
    const StateCase& c = GetParam();
    auto sprite = addSprite();
    auto twin = addSprite();
    auto action = c.make();
    sprite->runAction(action);
    // The clone is taken after the original has been handed to its node, so it must start from its
    // own node and share no state with the other.
    twin->runAction(action->clone());
    // Rounds to the nearest whole frame: 0.45 s gives 27. Plain truncation could lose a frame when
    // the product falls just under a whole number.
    frames(static_cast<int>(c.seconds * 60 + 0.5f));
    c.expect(*sprite);
    c.expect(*twin);
}

// For finished actions: the position must match to the last bit, and the sprite must have nothing
// left running.
void expectPosition(const Sprite& s, Vec2 p) {
    EXPECT_EQ(s.getPosition(), p);
    EXPECT_EQ(s.getNumberOfRunningActions(), 0u);
}

// For states on the way and for sums of several moves, where rounding shows; it does not ask
// whether anything is still running.
void expectNear(const Sprite& s, Vec2 p) {
    EXPECT_NEAR(s.getPositionX(), p.x, 1e-3);
    EXPECT_NEAR(s.getPositionY(), p.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    EndStates, ActionState,
    ::testing::Values(
        StateCase{"moveTo",
                  [] {
                      // A move to a point must land on exactly that point. Adding the whole
                      // distance to the start need not do so, since 10 + (0.3f - 10) can differ
                      // from 0.3f in its last bits.
                      return MoveTo::create(0.5f, {0.3f, 0.7f});
                  },
                  1,
                  [](const Sprite& s) {
                      expectPosition(s, {0.3f, 0.7f});
                  }},
        StateCase{"moveBy",
                  [] {
                      // A relative move has no given end point, so the expected one is the same
                      // float sum of start and distance.
                      return MoveBy::create(0.5f, {0.1f, -0.3f});
                  },
                  1, [](const Sprite& s) { expectPosition(s, Vec2(10, 20) + Vec2(0.1f, -0.3f)); }},
        StateCase{"jumpTo",
                  [] {
                      // A jump is back on its base line when it ends, so its height of 40 and its
                      // three hops must leave nothing behind in y.
                      return JumpTo::create(0.5f, {0.3f, 0.7f}, 40, 3);
                  },
                  1,
                  [](const Sprite& s) {
                      expectPosition(s, {0.3f, 0.7f});
                  }},
        StateCase{"jumpBy",
                  [] {
                      // The start (10, 20) plus (100, -5) gives (110, 15), with no trace of the
                      // height.
                      return JumpBy::create(0.5f, {100, -5}, 40, 3);
                  },
                  1,
                  [](const Sprite& s) {
                      expectPosition(s, {110, 15});
                  }},
        StateCase{"rotateTo", [] { return RotateTo::create(0.5f, 350); }, 1,
                  [](const Sprite& s) { EXPECT_EQ(s.getRotation(), 350); }},
        StateCase{"rotateBy", [] { return RotateBy::create(0.5f, -45); }, 1,
                  [](const Sprite& s) { EXPECT_EQ(s.getRotation(), -15); }},
        StateCase{"scaleTo", [] { return ScaleTo::create(0.5f, 0.3f, 1.7f); }, 1,
                  [](const Sprite& s) {
                      EXPECT_EQ(s.getScaleX(), 0.3f);
                      EXPECT_EQ(s.getScaleY(), 1.7f);
                  }},
        StateCase{"scaleBy", [] { return ScaleBy::create(0.5f, 0.3f, 3); }, 1,
                  [](const Sprite& s) {
                      EXPECT_EQ(s.getScaleX(), 0.3f);
                      EXPECT_EQ(s.getScaleY(), 3);
                  }},
        StateCase{"fadeIn", [] { return FadeIn::create(0.5f); }, 1,
                  [](const Sprite& s) { EXPECT_EQ(s.getOpacity(), 255); }},
        StateCase{"fadeOut", [] { return FadeOut::create(0.5f); }, 1,
                  [](const Sprite& s) { EXPECT_EQ(s.getOpacity(), 0); }},
        StateCase{"fadeTo", [] { return FadeTo::create(0.5f, 128); }, 1,
                  [](const Sprite& s) { EXPECT_EQ(s.getOpacity(), 128); }},
        StateCase{"tintTo",
                  [] {
                      return TintTo::create(0.5f, {200, 0, 255});
                  },
                  1,
                  [](const Sprite& s) {
                      EXPECT_EQ(s.getColor(), (Color3B{200, 0, 255}));
                  }},
        StateCase{"flipX", [] { return FlipX::create(true); }, kFrame,
                  [](const Sprite& s) { EXPECT_TRUE(s.isFlippedX()); }},
        StateCase{"hide",
                  [] {
                      // Looked at after 0.1 s, in the middle of the delay, so the hiding must
                      // already have taken effect while its sequence still runs.
                      return Sequence::create({Hide::create(), DelayTime::create(0.2f)});
                  },
                  0.1f, [](const Sprite& s) { EXPECT_FALSE(s.isVisible()); }},
        StateCase{"show",
                  [] {
                      // Both steps take no time, so one frame runs the two in order and the sprite
                      // ends up visible.
                      return Sequence::create({Hide::create(), Show::create()});
                  },
                  kFrame, [](const Sprite& s) { EXPECT_TRUE(s.isVisible()); }},
        StateCase{"zeroDurationMove",
                  [] {
                      // With no duration the whole distance is covered in the first frame, and the
                      // action is finished in that same frame.
                      return MoveBy::create(0, {5, 5});
                  },
                  kFrame,
                  [](const Sprite& s) {
                      expectPosition(s, {15, 25});
                  }},
        StateCase{"delayHoldsTheNextStep",
                  [] {
                      // 0.45 s is 27 frames and the delay lasts 30, so the instant move behind it
                      // must not have happened yet.
                      return Sequence::create({DelayTime::create(0.5f), MoveBy::create(0, {5, 0})});
                  },
                  0.45f, [](const Sprite& s) { EXPECT_EQ(s.getPosition(), Vec2(10, 20)); }},
        StateCase{"easeOutEnd",
                  [] {
                      // Easing bends the way there but not its end, which must match the plain
                      // move exactly.
                      return EaseOut::create(MoveBy::create(0.5f, {0.1f, 0}), 3);
                  },
                  1, [](const Sprite& s) { expectPosition(s, Vec2(10, 20) + Vec2(0.1f, 0)); }},
        StateCase{"spawn",
                  [] {
                      // The parts end at different times, the move at 0.2 s and the turn at 0.5 s.
                      // The sprite has to stay at (1, 2) while the turn goes on, and the spawn
                      // ends with its longest part.
                      return Spawn::create({MoveTo::create(0.2f, {1, 2}), RotateTo::create(0.5f, 0),
                                            Hide::create()});
                  },
                  1,
                  [](const Sprite& s) {
                      expectPosition(s, {1, 2});
                      EXPECT_EQ(s.getRotation(), 0);
                      EXPECT_FALSE(s.isVisible());
                  }},
        StateCase{"repeat", [] { return Repeat::create(RotateBy::create(0.1f, 10), 3); }, 1,
                  [](const Sprite& s) { EXPECT_EQ(s.getRotation(), 60); }},
        StateCase{"repeatZeroTimes", [] { return Repeat::create(RotateBy::create(0.1f, 10), 0); },
                  kFrame, [](const Sprite& s) { EXPECT_EQ(s.getRotation(), 30); }},
        // Midway states.
        StateCase{"moveByHalfway",
                  [] {
                      // Half of (100, -40) is (50, -20), which added to the start gives (60, 0).
                      return MoveBy::create(1, {100, -40});
                  },
                  0.5f,
                  [](const Sprite& s) {
                      expectNear(s, {60, 0});
                  }},
        StateCase{"jumpByApex",
                  [] {
                      // Half way through a single hop the sprite is at its highest: x is 10 + 50
                      // and y is 20 + 50.
                      return JumpBy::create(1, {100, 0}, 50, 1);
                  },
                  0.5f,
                  [](const Sprite& s) {
                      expectNear(s, {60, 70});
                  }},
        StateCase{"jumpByTwoHopsLanded",
                  [] {
                      // With two hops the half-way point is the landing between them, so y is back
                      // at 20 while x has covered half its distance.
                      return JumpBy::create(1, {100, 0}, 50, 2);
                  },
                  0.5f,
                  [](const Sprite& s) {
                      expectNear(s, {60, 20});
                  }},
        // 30 to 350 is 40 degrees the short way round.
        StateCase{"rotateToShortWay", [] { return RotateTo::create(1, 350); }, 0.5f,
                  [](const Sprite& s) { EXPECT_NEAR(s.getRotation(), 10, 1e-3); }},
        StateCase{"fadeToHalfway", [] { return FadeTo::create(1, 200); }, 0.5f,
                  [](const Sprite& s) { EXPECT_EQ(s.getOpacity(), 150); }},
        StateCase{"tintToHalfway",
                  [] {
                      // Each channel goes its own way: red rises from 10 to 60, green falls from
                      // 20 to 10, and blue starts at its target of 30 and stays.
                      return TintTo::create(1, {110, 0, 30});
                  },
                  0.5f,
                  [](const Sprite& s) {
                      EXPECT_EQ(s.getColor(), (Color3B{60, 10, 30}));
                  }},
        StateCase{"scaleByHalfway", [] { return ScaleBy::create(1, 3); }, 0.5f,
                  [](const Sprite& s) { EXPECT_NEAR(s.getScale(), 2, 1e-4); }},
        // progress^(1/2) at one half.
        StateCase{"easeOutHalfway",
                  [] {
                      return EaseOut::create(MoveBy::create(1, {100, 0}), 2);
                  },
                  0.5f,
                  [](const Sprite& s) {
                      expectNear(s, {10 + 70.7107f, 20});
                  }},
        StateCase{"easeSineOutHalfway",
                  [] {
                      // The sine of a quarter of pi is 0.7071, which happens to match the square
                      // root of one half in the case above.
                      return EaseSineOut::create(MoveBy::create(1, {100, 0}));
                  },
                  0.5f,
                  [](const Sprite& s) {
                      expectNear(s, {10 + 70.7107f, 20});
                  }},
        StateCase{"easeExponentialOutHalfway",
                  [] {
                      // 1 - 2^(-10 * 0.5) is 1 - 1/32, or 0.96875 of the way.
                      return EaseExponentialOut::create(MoveBy::create(1, {100, 0}));
                  },
                  0.5f,
                  [](const Sprite& s) {
                      expectNear(s, {10 + 96.875f, 20});
                  }}),
    [](const auto& test) { return std::string(test.param.name); });

// Seven steps stepped at 1/60 s end exactly on the end point in the frame the
// total time runs out (0.7 s: frame 42; 0.875 s: frame 53, though no single step
// fits whole frames), and stay there.
TEST_F(Actions, ChainsHandOnLeftoverTimeWithoutDrift) {
    // A step of 0.1 s is six frames, one of 0.125 s is seven and a half. In the second chain,
    // steps therefore end in mid-frame and must pass the unused half on to the next step.
    struct Chain {
        float stepTime;
        int lastFrame;
    };
    for (Chain c : {Chain{0.1f, 42}, Chain{0.125f, 53}}) {
        std::vector<std::shared_ptr<FiniteTimeAction>> steps;
        for (int i = 0; i < 7; ++i) {
            steps.push_back(MoveBy::create(c.stepTime, {1.1f, -0.7f}));
        }
        // The same seven moves as a list and as a repeat, because both have to hand time on alike.
        std::shared_ptr<Action> chains[] = {
            Sequence::create(steps), Repeat::create(MoveBy::create(c.stepTime, {1.1f, -0.7f}), 7)};
        for (const auto& chain : chains) {
            auto sprite = addSprite();
            // The end point is summed move by move, as the chain itself does it. Adding seven
            // times the distance at once could round differently and fail the exact comparison.
            Vec2 end = sprite->getPosition();
            for (int i = 0; i < 7; ++i) {
                end += Vec2(1.1f, -0.7f);
            }
            sprite->runAction(chain);
            frames(c.lastFrame - 1);
            // One frame early the sprite must not be there yet, so a chain that rounds its steps
            // to shorter times fails here.
            EXPECT_NE(sprite->getPosition(), end) << c.stepTime;
            frames(1);
            EXPECT_EQ(sprite->getPosition(), end) << c.stepTime;
            EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
            // Runs on to frame 1000 in all, so that a late correction or an extra step would show.
            frames(1000 - c.lastFrame);
            EXPECT_EQ(sprite->getPosition(), end);
        }
    }
}

TEST_F(Actions, InstantStepsRunInTheFrameTheirTurnComes) {
    auto sprite = addSprite();
    std::vector<Vec2> seen;
    // Notes where the sprite stands at the moment of each call, which shows how much of the move
    // before it had been applied.
    auto record = [&] { seen.push_back(sprite->getPosition()); };
    sprite->runAction(Sequence::create({CallFunc::create(record), MoveBy::create(0.1f, {6, 0}),
                                        CallFunc::create(record), CallFunc::create(record),
                                        MoveBy::create(0.1f, {6, 0}), CallFunc::create(record)}));
    // The first call belongs to the very first frame, which goes on to start the move behind it.
    frames(1);
    ASSERT_EQ(seen.size(), 1u);
    // Frame 6 completes the 0.1 s move, and both callbacks behind it run in that frame without
    // waiting for frames of their own.
    frames(5);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], Vec2(16, 20));
    // The second move has its six frames here too; it lost none to the callbacks in between.
    frames(6);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], Vec2(22, 20));
}

// A bobbing loop and a long arrival move on one sprite add up, as do turns and
// scales; a move to a point keeps the bobbing too.
TEST_F(Actions, ConcurrentRelativeActionsAddUp) {
    // One bob takes a second: 5 points up in the first half and down again in the second, so it
    // adds 5 at 0.5 s and nothing at whole seconds.
    auto bob = [] {
        return RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, {0, 5}), MoveBy::create(0.5f, {0, -5})}));
    };
    auto sprite = addSprite();
    sprite->runAction(bob());
    sprite->runAction(MoveBy::create(2, {300, 0}));
    sprite->runAction(RotateBy::create(1, 90));
    sprite->runAction(RotateBy::create(0.5f, -30));
    sprite->runAction(ScaleBy::create(1, 2));
    sprite->runAction(ScaleBy::create(0.5f, 3));
    auto slider = addSprite();
    slider->runAction(bob());
    slider->runAction(MoveTo::create(2, {290, 20}));
    // After 0.5 s a quarter of each long move is done, 75 of 300 and 70 of 280, and both sprites
    // are at the top of their bob.
    frames(30);
    expectNear(*sprite, {10 + 75, 25});
    expectNear(*slider, {10 + 70, 25});
    frames(30);
    // The turns add to the start of 30, while the scales multiply: 2 times 3 gives 6. The two
    // shorter actions have been over for half a second by now, and their share must remain.
    EXPECT_NEAR(sprite->getRotation(), 30 + 90 - 30, 1e-3);
    EXPECT_NEAR(sprite->getScale(), 6, 1e-4);
    frames(60);
    expectNear(*sprite, {310, 20});
    expectNear(*slider, {290, 20});
    // Just the endless bob is left.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

// Through whole engine frames: a bobbing icon crosses the screen and then removes
// itself, taking its endless bobbing with it.
TEST(ActionsInFrames, ABobbingCrossingEndsByRemovingItself) {
    milfos::test::Harness harness;
    auto scene = Scene::create();
    harness.run(scene);
    // A weak pointer watches the icon without keeping it alive. The block below drops the local
    // strong one, so the test does not hold the icon afterwards.
    std::weak_ptr<Node> watched;
    {
        auto icon = Sprite::create();
        watched = icon;
        scene->addChild(icon);
        icon->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(2, {0, 10}), MoveBy::create(2, {0, -10})})));
        // 800 points in 30 s take 1800 frames, so after 900 of them the icon stands at 400.
        icon->runAction(Sequence::create({MoveBy::create(30, {800, 0}), RemoveSelf::create()}));
    }
    harness.step(60 * 15);
    ASSERT_FALSE(watched.expired());
    EXPECT_NEAR(watched.lock()->getPositionX(), 400, 1e-2);
    // One frame more than the crossing needs, which leaves room for rounding in the summed time.
    harness.step(60 * 15 + 1);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(Engine::get().actions().getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, PausedWhileTheTargetIsNotRunning) {
    auto sprite = Sprite::create();
    sprite->runAction(MoveBy::create(1, {60, 0}));
    // The sprite has no parent yet and so is not running. These 30 frames must not count towards
    // its move, or it would be too far along later.
    frames(30);
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
    root->addChild(sprite);
    frames(30);
    EXPECT_NEAR(sprite->getPositionX(), 30, 1e-3);
    // Passing false takes the sprite out but keeps its actions: the move is paused half way at 30
    // and is still counted.
    sprite->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_NEAR(sprite->getPositionX(), 30, 1e-3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, AnActionAddedDuringThePassStartsNextFrame) {
    auto first = addSprite();
    auto later = addSprite();
    // The callback runs while the pass is under way. Neither a target whose turn is still to come
    // nor the one being stepped may start its new move in this frame.
    first->runAction(CallFunc::create([&] {
        later->runAction(MoveBy::create(1, {60, 0}));
        first->runAction(MoveBy::create(1, {60, 0}));
    }));
    later->runAction(DelayTime::create(10));  // so later is stepped after first in the pass
    frames(1);
    EXPECT_EQ(later->getPosition(), Vec2(10, 20));
    EXPECT_EQ(first->getPosition(), Vec2(10, 20));
    // One frame of a move at 60 points a second is one point, so both start together, one frame
    // after the call.
    frames(1);
    EXPECT_NEAR(later->getPositionX(), 11, 1e-4);
    EXPECT_NEAR(first->getPositionX(), 11, 1e-4);
}

// Each frame, each target notes its id when it is stepped.
class StepOrder : public Actions {
protected:
    // Notes the id once a frame for as long as it runs, because a loop that takes no time makes
    // one round per frame.
    std::shared_ptr<Action> tick(int id) {
        return RepeatForever::create(CallFunc::create([this, id] { order.push_back(id); }));
    }
    // Clears the notes first, so the result holds the ids of this one frame in the order they were
    // stepped.
    std::vector<int> frame() {
        order.clear();
        frames(1);
        return order;
    }

    std::vector<int> order;
};

using Ids = std::vector<int>;

TEST_F(StepOrder, ATargetThatLostEveryActionGoesLastWhenItGetsOneAgain) {
    auto a = addSprite();
    auto b = addSprite();
    auto c = addSprite();
    a->runAction(tick(1));
    // runAction returns a plain pointer, which the test uses while the action is still running.
    Action* bTick = b->runAction(tick(2));
    c->runAction(tick(3));
    EXPECT_EQ(frame(), (Ids{1, 2, 3}));
    b->stopAction(bTick);  // the middle target's last action
    EXPECT_EQ(frame(), (Ids{1, 3}));
    b->runAction(tick(2));
    EXPECT_EQ(frame(), (Ids{1, 3, 2}));
    a->stopAllActions();  // the first target's
    // Stopping and starting again between two frames still counts as having lost every action, so
    // the first target moves to the end.
    a->runAction(tick(1));
    EXPECT_EQ(frame(), (Ids{3, 2, 1}));
}

// Within one pass it never had no actions at all, so it keeps its place.
TEST_F(StepOrder, ATargetThatLosesAndGetsActionsInOnePassKeepsItsPlace) {
    auto a = addSprite();
    auto b = addSprite();
    auto c = addSprite();
    a->runAction(tick(1));
    a->runAction(CallFunc::create([this, b] {
        b->stopAllActions();
        b->runAction(tick(2));
    }));
    b->runAction(tick(2));
    c->runAction(tick(3));
    // The 2 is missing because the tick that replaced the old one starts with the next frame;
    // there it appears in the middle, not at the end.
    EXPECT_EQ(frame(), (Ids{1, 3}));
    EXPECT_EQ(frame(), (Ids{1, 2, 3}));
}

// One target's callback removes every other target and adds as many new ones:
// the removed are not stepped and are freed, the new ones start next frame
// after the survivors, and the survivors' moves go on undisturbed.
TEST_F(StepOrder, ManyTargetsAddedAndRemovedInOneFrame) {
    constexpr int kTargets = 200;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<std::shared_ptr<Sprite>> added;
    std::vector<std::weak_ptr<Node>> removed;
    auto conductor = addSprite();
    // The first frame leaves half a frame of the delay, so the callback runs in the second. The
    // sprites are filled in below, before any frame runs, and the lambda reaches them by
    // reference.
    conductor->runAction(
        Sequence::create({DelayTime::create(1.5f * kFrame), CallFunc::create([&] {
                              for (int i = 0; i < kTargets; i += 2) {
                                  // The test lets go of its own strong pointer after taking the
                                  // node out. The weak one can then tell whether the manager has
                                  // let go as well.
                                  removed.push_back(sprites[i]);
                                  sprites[i]->removeFromParent();
                                  sprites[i].reset();
                                  added.push_back(addSprite());
                                  added.back()->runAction(tick(1000 + i));
                                  added.back()->runAction(MoveBy::create(1, {60, 0}));
                              }
                          })}));
    for (int i = 0; i < kTargets; ++i) {
        sprites.push_back(addSprite());
        sprites.back()->runAction(tick(i));
        sprites.back()->runAction(MoveBy::create(1, {60, 0}));
    }
    Ids odd;
    Ids oddThenAdded;
    for (int i = 1; i < kTargets; i += 2) {
        odd.push_back(i);
        oddThenAdded.push_back(i);
    }
    for (int i = 0; i < kTargets; i += 2) {
        oddThenAdded.push_back(1000 + i);
    }
    EXPECT_EQ(frame().size(), static_cast<std::size_t>(kTargets));
    EXPECT_EQ(frame(), odd);  // the conductor goes first
    // 100 survivors and 100 new sprites have two actions each, which makes 400. The conductor's
    // sequence has ended and no longer counts.
    EXPECT_EQ(manager().getNumberOfRunningActions(), 2u * kTargets);
    EXPECT_EQ(frame(), oddThenAdded);
    for (const auto& node : removed) {
        EXPECT_TRUE(node.expired());
    }
    // The survivors have moved in all three frames, one point in each: 10 + 3.
    for (int i = 1; i < kTargets; i += 2) {
        EXPECT_NEAR(sprites[i]->getPositionX(), 13, 1e-4);
    }
    // Added during the second frame, these were stepped in the third alone, so they have moved one
    // point.
    for (const auto& sprite : added) {
        EXPECT_NEAR(sprite->getPositionX(), 11, 1e-4);
    }
    root->removeAllChildren();
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, TagsFindAndStopTheFirstMatch) {
    auto sprite = addSprite();
    sprite->runAction(RotateBy::create(1, 10))->setTag(1);
    // The move and the fade below share tag 2, and the move was added first, so lookups and stops
    // by that tag must reach it first.
    Action* firstTwo = sprite->runAction(MoveBy::create(1, {10, 0}));
    firstTwo->setTag(2);
    Action* secondTwo = sprite->runAction(FadeOut::create(1));
    secondTwo->setTag(2);
    EXPECT_EQ(sprite->getActionByTag(2), firstTwo);
    EXPECT_EQ(sprite->getActionByTag(3), nullptr);
    sprite->stopActionByTag(2);
    // One of the three is gone. The second action with the same tag goes on and is now the one
    // that the tag finds.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(sprite->getActionByTag(2), secondTwo);
    sprite->stopActionByTag(3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u);
    // The move was stopped before its first step, so a full second leaves the position alone,
    // while the fade, which was not stopped, runs to its end.
    frames(60);
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    bool called = false;
    std::weak_ptr<Node> watched;
    {
        auto sprite = addSprite();
        watched = sprite;
        sprite->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(),
                                            CallFunc::create([&] { called = true; })}));
        sprite->runAction(MoveBy::create(1, {10, 0}));
    }
    // 0.1 s is six frames, and in the sixth the sprite removes itself. The callback behind it
    // would have run in that same frame had the sequence gone on.
    frames(6);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(called);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The move beside the sequence had most of its second left and must go with the node.
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

// Whatever a callback removes, nothing removed is stepped or called again.
TEST_F(Actions, RemovalFromInsideACallbackIsSafe) {
    int laterCalls = 0;
    auto countLater = [&] { return CallFunc::create([&] { ++laterCalls; }); };
    std::weak_ptr<Node> self;
    std::weak_ptr<Node> other;
    {
        auto first = addSprite();
        auto second = addSprite();
        self = first;
        other = second;
        // Stops its own actions, then drops another node (and its parent's hold on itself).
        first->runAction(Sequence::create({CallFunc::create([this, f = first.get()] {
                                               f->stopAllActions();
                                               root->removeAllChildren();
                                           }),
                                           countLater()}));
        first->runAction(countLater());
        second->runAction(countLater());
        // A loop that holds its own node keeps nothing alive once removed.
        second->runAction(RepeatForever::create(CallFunc::create([keep = second] {})));
    }
    // The second frame would show anything removed in the first that was still in line to be
    // stepped.
    frames(2);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_TRUE(self.expired());
    EXPECT_TRUE(other.expired());
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

// The node stays alive until its callback, which removed it, returns.
TEST_F(Actions, ANodeMayRemoveItselfAndStillUseItselfInItsCallback) {
    std::weak_ptr<Node> watched;
    Vec2 seen;
    {
        auto sprite = addSprite();
        watched = sprite;
        // The test has no strong pointer left by the time this runs and the parent lets go inside
        // it, so the lines after the removal rely on the manager keeping the node.
        sprite->runAction(CallFunc::create([s = sprite.get(), &seen] {
            s->removeFromParentAndCleanup(true);
            s->setPosition(1, 2);
            seen = s->getPosition();
        }));
    }
    frames(1);
    EXPECT_EQ(seen, Vec2(1, 2));
    // Kept just for the length of the call: after the frame the node must be freed.
    EXPECT_TRUE(watched.expired());
}

TEST_F(Actions, StopByTagFromInsideASequence) {
    auto sprite = addSprite();
    bool after = false;
    // Stopping one action by its tag must not disturb the sequence that asks for it, whose second
    // callback still has to run.
    sprite->runAction(Sequence::create({CallFunc::create([&] { sprite->stopActionByTag(7); }),
                                        CallFunc::create([&] { after = true; })}));
    sprite->runAction(MoveBy::create(1, {60, 0}))->setTag(7);
    frames(2);
    EXPECT_TRUE(after);
    // The move was added after the sequence, so its turn in the first frame comes after the stop
    // and it never takes a step.
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, DroppingANodeDropsItsActions) {
    auto sprite = Sprite::create();
    sprite->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    // The sprite was never added to a parent, so its action is paused, but it is counted all the
    // same.
    EXPECT_EQ(manager().getNumberOfRunningActions(), 1u);
    sprite.reset();
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
    // A frame after the sprite is gone must find nothing of it left to step.
    frames(1);
}

TEST_F(Actions, OneActionRunOnTwoNodesDrivesBoth) {
    auto first = addSprite();
    auto second = addSprite();
    auto move = MoveBy::create(0.5f, {10, 0});
    first->runAction(move);
    // The move already drives the first sprite, so the second gets a copy, and the pointer
    // returned is the copy's, not that of the object passed in.
    Action* copy = second->runAction(move);
    EXPECT_NE(copy, move.get());
    frames(30);
    EXPECT_EQ(first->getPosition(), Vec2(20, 20));
    EXPECT_EQ(second->getPosition(), Vec2(20, 20));
    first->runAction(move);  // done: the same object runs again
    frames(30);
    // Run again, the move starts from where the sprite now stands: 20 + 10.
    EXPECT_EQ(first->getPosition(), Vec2(30, 20));
}

TEST_F(Actions, ZeroTimeLoopRunsOncePerFrame) {
    auto sprite = addSprite();
    int calls = 0;
    sprite->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    // The loop's content takes no time, so it could go round without end inside one frame; one
    // round per frame keeps the frame finite.
    frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(Actions, CreateWithoutAnInnerActionGivesNothing) {
    // A wrapper around nothing gives null instead of an action that would fail when stepped, and
    // runAction below passes null through in the same way.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2), nullptr);
    auto sprite = addSprite();
    EXPECT_EQ(sprite->runAction(nullptr), nullptr);
    // A null among the steps is left out, and the move behind it still runs.
    sprite->runAction(Sequence::create({nullptr, MoveBy::create(0, {1, 0})}));
    frames(1);
    EXPECT_EQ(sprite->getPosition(), Vec2(11, 20));
}

// The manager steps the intervals a running action is made of directly while
// none of them ends; each frame must leave the node exactly as stepping the
// whole action would.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Action>()> make;
};

class ActionShape : public Actions, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ActionShape, StepsAsTheWholeActionWould) {
    auto managed = addSprite();
    auto whole = addSprite();
    auto action = GetParam().make();
    // The manager gets the clone and the test keeps the original, so the two progress
    // independently.
    managed->runAction(action->clone());
    // Started by hand and not through runAction, so the manager does not know it and frames()
    // leaves this sprite alone.
    action->startWithTarget(whole.get());
    // 240 frames are four seconds, longer than the longest shape that ends, at 2.25 s. The frames
    // after its end are therefore compared as well.
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        action->step(kFrame);
        // Compared exactly, without a tolerance, since both ways are meant to do the same
        // arithmetic. The ASSERTs stop at the first frame that differs.
        ASSERT_EQ(managed->getPosition(), whole->getPosition()) << "frame " << frame;
        ASSERT_EQ(managed->getRotation(), whole->getRotation()) << "frame " << frame;
        ASSERT_EQ(managed->getScaleX(), whole->getScaleX()) << "frame " << frame;
        ASSERT_EQ(managed->getOpacity(), whole->getOpacity()) << "frame " << frame;
        // The manager must drop the action in the very frame in which it is done, neither one
        // earlier nor one later.
        ASSERT_EQ(managed->getNumberOfRunningActions() == 0, action->isDone()) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ActionShape,
    ::testing::Values(
        ShapeCase{"loopOfSteps",
                  [] {
                      // 0.125 s is seven and a half frames, so steps end within a frame, and the
                      // last one takes no time at all. The loop has to carry the leftover across
                      // both.
                      return RepeatForever::create(Sequence::create(
                          {MoveBy::create(0.3f, {7, 0}), MoveBy::create(0.125f, {0, -3}),
                           DelayTime::create(0.05f), MoveBy::create(0, {1, 1})}));
                  }},
        ShapeCase{"spawnOfThree",
                  [] {
                      // The parts last 1.1, 1.05 and 0.7 s, so the spawn goes on with fewer and
                      // fewer of them, and the repeated turn ends a round on the way.
                      return Spawn::create({MoveBy::create(1.1f, {50, 0}),
                                            Repeat::create(RotateBy::create(0.35f, 90), 3),
                                            FadeTo::create(0.7f, 20)});
                  }},
        ShapeCase{"spawnOfFour",
                  [] {
                      // Four different lengths, with the scale the last to end at 1.3 s.
                      return Spawn::create({MoveBy::create(0.4f, {5, 0}),
                                            RotateBy::create(0.9f, 40), FadeTo::create(0.6f, 200),
                                            ScaleBy::create(1.3f, 2)});
                  }},
        ShapeCase{"spawnInASequence",
                  [] {
                      // Three stages of 0.5, 1 and 0.3 s, where the middle one mixes a move, a
                      // repeated turn and an instant callback.
                      return Sequence::create(
                          {JumpBy::create(0.5f, {30, 0}, 20, 2),
                           Spawn::create({MoveBy::create(1, {-40, 10}),
                                          Repeat::create(RotateBy::create(0.25f, 45), 4),
                                          CallFunc::create([] {})}),
                           MoveTo::create(0.3f, {0, 0})});
                  }},
        ShapeCase{"repeatOfEasedSteps",
                  [] {
                      // One round takes 0.45 s, or 27 frames, and five take 2.25 s. The two turns
                      // give absolute angles, so each round has to read its start anew.
                      return Repeat::create(
                          Sequence::create({EaseOut::create(MoveBy::create(0.2f, {9, 0}), 2),
                                            RotateTo::create(0.15f, 90),
                                            RotateTo::create(0.1f, 0)}),
                          5);
                  }},
        ShapeCase{"zeroTimeLoop",
                  [] {
                      // Neither step takes any time, so there is no interval in which to stay and
                      // each frame has to run the steps themselves.
                      return RepeatForever::create(
                          Sequence::create({MoveBy::create(0, {1, 0}), DelayTime::create(0)}));
                  }}),
    [](const auto& test) { return std::string(test.param.name); });

// An interval whose update stops everything its node runs, once past half way.
class StopsAllHalfway : public ActionInterval {
public:
    StopsAllHalfway() : ActionInterval(1) {}
    void update(float progress) override {
        // The interval lasts one second, so this is reached around frame 30.
        if (progress >= 0.5f) {
            // This stops the interval itself too, while its own update is still running, along
            // with the spawn that it is part of.
            target_->stopAllActions();
        }
    }
    std::shared_ptr<Action> clone() const override { return std::make_shared<StopsAllHalfway>(); }
};

// Nothing beside it in its spawn is stepped once it has stopped them, in that
// frame or later.
TEST_F(Actions, AnIntervalThatStopsItsActionStopsItsNeighboursInThatFrame) {
    auto sprite = addSprite();
    sprite->runAction(
        Spawn::create({std::make_shared<StopsAllHalfway>(), MoveBy::create(1, {60, 0})}));
    // Up to here both run side by side: 29 frames move the sprite from 10 to 39.
    frames(29);
    EXPECT_NEAR(sprite->getPositionX(), 39, 1e-4);
    // The interval comes first in the spawn, so its stop takes effect before the move's turn. One
    // more step of the move would show as 40.
    frames(1);
    EXPECT_NEAR(sprite->getPositionX(), 39, 1e-4);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    frames(30);
    EXPECT_NEAR(sprite->getPositionX(), 39, 1e-4);
}

}  // namespace
