#pragma once

#include <array>
#include <memory>

#include "engine/scene/scene.h"

namespace kiln {
class Sprite;
}

// Space behind the production line: a drifting star field, meteors, and the
// planets of the journey, each sliding across while the gross production
// passes through its range.
class MainGameBackGround : public kiln::Layer {
public:
    static constexpr int kPlanets = 11;

    static std::shared_ptr<MainGameBackGround> create(double gross);
    using kiln::Layer::init;
    bool init(double gross);
    void update(float dt) override;

    void spriteEarth(double gross) { planet(0, gross); }
    void spriteMars(double gross) { planet(1, gross); }
    void spriteJupiter(double gross) { planet(2, gross); }
    void spriteSaturn(double gross) { planet(3, gross); }
    void spriteUranus(double gross) { planet(4, gross); }
    void spriteNeptune(double gross) { planet(5, gross); }
    void spritePluto(double gross) { planet(6, gross); }
    void spriteElise(double gross) { planet(7, gross); }
    void spriteSuperEarth(double gross) { planet(8, gross); }
    void spriteSaturn2(double gross) { planet(9, gross); }
    void spriteTurmeric(double gross) { planet(10, gross); }
    void spriteMeteor();
    void removeSelfLayer(kiln::Node* node);

    // The planet shown in slot i, or null.
    kiln::Sprite* planetSprite(int i) const { return planets[i].get(); }
    kiln::Sprite* starField(int i) const { return stars[i].get(); }

private:
    void planet(int i, double gross);

    std::array<std::shared_ptr<kiln::Sprite>, 2> stars;
    std::array<std::shared_ptr<kiln::Sprite>, kPlanets> planets;
    float scrollTimer = 0;
    float scrollInterval = 10;
    float meteorTimer = 0;
    float meteorInterval = 10;
    int frameCounter = 0;
};
