#pragma once

#include <memory>

#include "engine/scene/scene.h"

// The end of a round: its picture, its words and a button that leads on.
class EndingScene : public kiln::Layer {
public:
    static constexpr float kFadeInSeconds = 2;
    static constexpr float kFadeOutSeconds = 1;

    static std::shared_ptr<kiln::Scene> createScene();
    static std::shared_ptr<EndingScene> create();
    // Replaces the running scene with the ending, fading through black.
    static void open();

    bool init() override;
    void SoundEffect();

private:
    void leave();
};
