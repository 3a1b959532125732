/*
 * Checks the geometry and the life of scene nodes: bounding boxes, conversion between node and
 * world space, child order and lookup, reparenting, and running state. The box cases are a table
 * run through one parameterized test, while the other tests build small trees by hand. Local
 * shared pointers stay in scope throughout, so a node can still be questioned after it has left
 * its parent. Where frames matter, the harness must be running a scene, since a node's timers stay
 * paused until it is part of it.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "tests/harness/harness.h"

using kiln::Node;
using kiln::Rect;
using kiln::Size;
using kiln::Vec2;

namespace {

// Compares corner and size with a small tolerance, because rotation goes through floating-point
// sines and cosines that do not land exactly on whole numbers.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

struct BoxCase {
    // Becomes part of the generated test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX;
    float scaleY;
    float rotation;
    Rect expected;  // in the parent's space, for a 100 x 50 node
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, FollowsAnchorScaleAndRotation) {
    milfos::test::Harness h;
    const BoxCase& c = GetParam();
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    expectRect(node->getBoundingBox(), c.expected);
}

// The anchor is the point of the node that sits at its position. For "centred" it is 50 right and
// 25 up from the corner, so the box starts at 10 - 50 = -40 and 20 - 25 = -5. "negativeScale"
// mirrors the node to x from -100 to 0, yet the width stays positive. In "rotated180" the node
// reaches 100 to the left of its anchor and 50 above; the half turn puts it 100 to the right and
// 50 below.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"plain", {10, 20}, {0, 0}, 1, 1, 0, {10, 20, 100, 50}},
                      BoxCase{"centred", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, {-40, -5, 100, 50}},
                      BoxCase{"topRight", {720, 1280}, {1, 1}, 1, 1, 0, {620, 1230, 100, 50}},
                      BoxCase{"scaled", {0, 0}, {0.5f, 0.5f}, 2, 0.5f, 0, {-100, -12.5f, 200, 25}},
                      BoxCase{"negativeScale", {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
                      // Clockwise by 90: the node's x axis points down.
                      BoxCase{"rotated90", {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
                      BoxCase{"rotated180", {0, 0}, {1, 0}, 1, 1, 180, {0, -50, 100, 50}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(NodeSpaces, NestedTransformsCompose) {
    milfos::test::Harness h;
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    parent->setRotation(90);
    auto child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's origin: 10 along the parent's x axis, which points down after
    // a clockwise quarter turn, doubled by the scale.
    Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 100, 1e-3);
    // 200 - 10 * 2 = 180; y grows upwards, so pointing down lowers it.
    EXPECT_NEAR(world.y, 180, 1e-3);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);

    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    // In a 20 x 10 node the centre anchor lies at (10, 5). Sending that point to world space and
    // back relative to the anchor must give zero.
    Vec2 ar = child->convertToNodeSpaceAR(child->convertToWorldSpace({10, 5}));
    EXPECT_NEAR(ar.x, 0, 1e-3);
    EXPECT_NEAR(ar.y, 0, 1e-3);
}

TEST(NodeTree, ChildrenSortByZThenArrivalAndFindByTagAndName) {
    milfos::test::Harness h;
    auto root = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    // The second argument is the z order; the third is a tag when it is a number and a name when
    // it is a string.
    root->addChild(a, 5, 1);
    root->addChild(b, -1, "b");
    root->addChild(c, 5, 3);
    const auto& children = root->getChildren();
    ASSERT_EQ(children.size(), 3u);
    // b comes first with z -1; a and c share z 5 and keep the order in which they were added.
    EXPECT_EQ(children[0], b);
    EXPECT_EQ(children[1], a);
    EXPECT_EQ(children[2], c);
    EXPECT_EQ(root->getChildByTag(3), c.get());
    EXPECT_EQ(root->getChildByName("b"), b.get());
    EXPECT_EQ(root->getChildByTag(99), nullptr);

    root->removeChildByTag(1);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 2u);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST(NodeTree, ReparentingMovesAChild) {
    milfos::test::Harness h;
    auto first = Node::create();
    auto second = Node::create();
    auto child = Node::create();
    first->addChild(child);
    // The child is not taken from its first parent beforehand: addChild has to do that, or it
    // would be listed under both.
    second->addChild(child);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), second.get());
}

TEST(NodeLifecycle, RunningFollowsTheSceneAndCleanupStopsEverything) {
    milfos::test::Harness h;
    auto scene = kiln::Scene::create();
    h.run(scene);
    auto node = Node::create();
    int ticks = 0;
    // Scheduled before the node is in any scene. The timer is kept but does not fire, and starts
    // once the node runs.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    h.step();
    EXPECT_EQ(ticks, 0) << "not running yet: paused";
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    h.step(3);
    EXPECT_EQ(ticks, 3);
    // Leaving the parent also cleans up, which deletes the timer and does not merely pause it.
    // Adding the node again therefore makes it run, but the ticks stay at 3.
    node->removeFromParent();
    EXPECT_FALSE(node->isRunning());
    scene->addChild(node);
    h.step(3);
    EXPECT_EQ(ticks, 3) << "cleanup dropped the schedule for good";
}

TEST(Sprite, MissingPictureGivesAnEmptySprite) {
    milfos::test::Harness h;
    auto sprite = kiln::Sprite::create("no/such/picture.png");
    // A failed load still gives a usable node, so callers see an empty sprite and not a null
    // pointer.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

}  // namespace
