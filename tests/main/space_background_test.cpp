#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "game/main/main_game_back_ground.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::Harness;

class SpaceBackground : public ::testing::Test {
protected:
    SpaceBackground() : harness(options()) {
        auto scene = kiln::Scene::create();
        background = MainGameBackGround::create(0);
        scene->addChild(background);
        harness.run(scene);
    }
    static Harness::Options options() {
        Harness::Options o;
        o.assetRoot = milfos::test::mainGameAssets();
        return o;
    }
    // Until the next planet check (every 59 frames after the first 60).
    void checkWithGross(double gross) {
        harness.store().setDouble(save::grossChinsuko.name, gross);
        harness.step(60);
    }
    float planetX(int i) { return background->planetSprite(i)->getPositionX(); }

    Harness harness;
    std::shared_ptr<MainGameBackGround> background;
};

TEST_F(SpaceBackground, PlanetsSlideAcrossTheirRanges) {
    checkWithGross(0);
    ASSERT_NE(background->planetSprite(0), nullptr);
    EXPECT_EQ(planetX(0), -300) << "Earth enters at the first chinsuko";
    checkWithGross(350000);
    EXPECT_EQ(planetX(0), 210);
    checkWithGross(700000);
    EXPECT_EQ(planetX(0), 720);
    ASSERT_NE(background->planetSprite(1), nullptr);
    EXPECT_EQ(planetX(1), -300) << "Mars comes in as Earth leaves";
    checkWithGross(700001);
    EXPECT_EQ(background->planetSprite(0), nullptr);
    EXPECT_NE(background->planetSprite(1), nullptr);
}

TEST_F(SpaceBackground, NoPlanetPastTheLastRange) {
    checkWithGross(3e13);
    for (int i = 0; i < MainGameBackGround::kPlanets; ++i) {
        EXPECT_EQ(background->planetSprite(i), nullptr) << i;
    }
}

TEST_F(SpaceBackground, StarFieldDriftsAndWraps) {
    kiln::Sprite& second = *background->starField(1);
    EXPECT_EQ(second.getPositionX(), -720);
    harness.stepSeconds(10.1);
    EXPECT_EQ(second.getPositionX(), -719) << "one point every ten seconds";
    second.setPositionX(721);
    harness.stepSeconds(10.1);
    EXPECT_EQ(second.getPositionX(), -720);
}

TEST_F(SpaceBackground, MeteorsComeAndGo) {
    const std::size_t atStart = background->getChildrenCount();
    EXPECT_EQ(atStart, 2u + 7u) << "two star fields and seven meteors";
    harness.stepSeconds(101);
    // Ten more came, one every ten seconds; the first seven have flown by.
    EXPECT_EQ(background->getChildrenCount(), 2u + 10u + 1u) << "and Earth";
}

}  // namespace
