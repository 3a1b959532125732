#pragma once

#include <memory>

#include "game/main/main_game.h"

namespace kiln {
class Action;
class Sprite;
}  // namespace kiln

// The scene of a first play: the main game, with everything but one control
// out of reach at each of five steps and a blinking arrow pointing at it. The
// step is "tutorialConditions"; after the last it hands over to the main game.
class Tutorial : public MainGame {
public:
    static constexpr int kArrowTag = 400;
    static constexpr int kArrowZOrder = 101;
    static constexpr int kLastSubmarineTap = 15;
    static constexpr float kInvasionDelay = 3;
    static constexpr double kProgressGoal = 7.0e15;
    // Where the "tap" label stands: over the arrow, or to its left where over
    // it would leave the screen or cover a control.
    enum class LabelSide { Above, Left };

    static std::shared_ptr<kiln::Scene> createScene();
    static std::shared_ptr<Tutorial> create();

    Tutorial();
    bool init() override;
    void makeStage() override;
    void update(float dt) override;
    void onTouchSubMarin() override;
    void openFactoryPopup(double price, int index) override;

    void MakeTutorialArrow();
    void TutorialConditionsCheck();
    void TutorialConditionsFlagUp();
    void formationUkonScheduleOnce(float dt);

    kiln::Sprite* getTutorial_arrow() const { return arrow.get(); }
    int getStep() const { return step; }
    bool isHandedOver() const { return handedOver; }

protected:
    void registerListeners() override;
    void animationChinsuho() override;
    void deleteUkon(kiln::Armature* armature, kiln::Armature::MovementEventType movementType,
                    const std::string& movementId) override;

private:
    void setUpStep();
    void placeArrow(kiln::Node& parent, kiln::Vec2 position, float rotation, LabelSide side);
    void setSubmarineTouch(bool enabled);
    void setFirstBuyButtonTouch(bool enabled);
    void hideStoryIcons();
    void onTalkClosed();
    void tutorialTick();
    void tutorialBelts();
    void tutorialMusic();
    void handOver();

    std::shared_ptr<kiln::Sprite> arrow;
    int step = 0;
    bool stepBusy = false;
    bool handedOver = false;
    int talkToOpen = 0;
    int submarineTaps = 0;
    int tickCounter = 0;
};
