/*
 * The fixture fills a scroll view with bands and collects the payload of each buy-button event in
 * pushed. The tests then send touches through the harness, step the engine so that they are
 * handled, and compare the collected kinds with the buttons' positions. A second stage, generated
 * with the last argument true, gets the same kind of tap and must leave both unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game_events.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/scroll_view.h"
#include "game/factories/factory.h"
#include "game/factories/factory_generator.h"
#include "tests/factories/factory_fixture.h"

namespace {

// The eleven bands in a stage-sized scroll view, as the game scenes hold them.
class FactoryStage : public milfos::test::FactoryFixture {
protected:
    FactoryStage() {
        stage = kiln::ScrollView::create();
        stage->setContentSize({720, 1280});
        // The content is 1715 taller than the view, so after jumpToTop a child at height y appears
        // at y - 1715. Band 0's button at 2195 shows at 480, while band 3's at 1640 lands at -75,
        // below the view.
        stage->setInnerContainerSize({720, 2995});
        scene->addChild(stage, 2);
        FactoryGenerator().generateFactory(factories, *stage, false);
        stage->jumpToTop();
        game_event::listen(
            game_event::fromFactoryBuyButtonPushed,
            [this](const kiln::EventCustom& e) { pushed.push_back(game_event::intPayload(e)); });
        harness.step();
    }

    kiln::Button& button(int kind) {
        return *factories[kind]->getChildByTag<kiln::Button>(Factory::kButtonTag);
    }

    std::shared_ptr<kiln::ScrollView> stage;
    std::vector<std::shared_ptr<Factory>> factories;
    std::vector<int> pushed;
};

TEST_F(FactoryStage, TappingABandButtonAsksForItsPopupAndSlidesTheButtonOut) {
    // Kind 3's band starts just below the view: scroll it in first.
    harness.tapNode(button(3));
    EXPECT_TRUE(pushed.empty()) << "a band outside the view does not react";

    // Dragging 400 upwards takes button 3 from -75 to roughly 325, and the following second lets
    // scrolling settle before positions are read.
    harness.drag({360, 200}, {360, 600}, 20);
    harness.stepSeconds(1);
    ASSERT_GT(button(3).convertToWorldSpaceAR({0, 0}).y, 100);

    const kiln::Vec2 start = button(3).getPosition();
    const kiln::Size size = button(3).getContentSize();
    const kiln::Vec2 centre = button(3).convertToWorldSpace({size.width / 2, size.height / 2});
    // The touch is queued in two halves instead of using tapNode, so that half a second can pass
    // while the button is held.
    harness.engine().director().queueTouch(kiln::TouchPhase::Began, centre);
    harness.stepSeconds(0.5);
    EXPECT_TRUE(pushed.empty()) << "a held button waits for the touch to end";
    EXPECT_EQ(button(3).getPosition(), start);
    harness.engine().director().queueTouch(kiln::TouchPhase::Ended, centre);
    harness.step();
    EXPECT_EQ(pushed, std::vector<int>{3});

    harness.stepSeconds(0.5);
    EXPECT_EQ(button(3).getPosition(), start + kiln::Vec2(150, 0));
    EXPECT_FLOAT_EQ(button(3).getRotation(), 45);
    EXPECT_EQ(button(2).getPosition(), kiln::Vec2(640, 2195 - 185 * 2)) << "other bands stay";
}

TEST_F(FactoryStage, TutorialStageIgnoresTheButtons) {
    std::vector<std::shared_ptr<Factory>> tutorial;
    auto tutorialStage = kiln::ScrollView::create();
    tutorialStage->setContentSize({720, 1280});
    tutorialStage->setInnerContainerSize({720, 2995});
    // The fixture's own stage leaves the scene so that the tutorial stage alone lies under the
    // tap.
    stage->removeFromParent();
    scene->addChild(tutorialStage, 2);
    FactoryGenerator().generateFactory(tutorial, *tutorialStage, true);
    tutorialStage->jumpToTop();
    harness.step();

    kiln::Node& first = *tutorial[0]->getChildByTag(Factory::kButtonTag);
    // Without this check the test could pass for the wrong reason, since a button outside the view
    // ignores taps too.
    ASSERT_NEAR(first.convertToWorldSpaceAR({0, 0}).y, 480, 1) << "in the view";
    const kiln::Vec2 start = first.getPosition();
    harness.tapNode(first);
    harness.stepSeconds(0.5);
    EXPECT_TRUE(pushed.empty());
    EXPECT_EQ(first.getPosition(), start);
}

}  // namespace
