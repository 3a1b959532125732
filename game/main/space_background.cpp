/*
 * Hangs two star pictures side by side and animates the sky from update(): one timer shifts the
 * stars, a frame counter triggers the planet checks and a second timer adds meteors. A planet
 * check reads the gross from the save and hands it to planet(), which creates, moves or removes
 * the sprite in that planet's slot. Meteors are left to their own actions and are not kept in a
 * member.
 */
#include "game/main/space_background.h"

#include <cmath>

#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"

namespace {

struct Planet {
    const char* picture;
    double lo;
    double hi;
    float y;
};

// The row number is the index that methods such as spriteMars() pass to planet(), so rows and
// methods must keep the same order. A row starts where the one before it ends, which leaves no gap
// in the journey.
constexpr Planet kPlanetTable[MainGameBackGround::kPlanets] = {
    {"mainGameBackground/earth.png", 0, 700000, 2695},
    {"mainGameBackground/mars.png", 700000, 7e7, 2845},
    {"mainGameBackground/jupiter.png", 7e7, 7e8, 2845},
    {"mainGameBackground/saturn.png", 7e8, 9e9, 2845},
    {"mainGameBackground/uranus.png", 9e9, 4e10, 2845},
    {"mainGameBackground/neptune.png", 4e10, 1.8e11, 2845},
    {"mainGameBackground/pluto.png", 1.8e11, 7e11, 2845},
    {"mainGameBackground/elise.png", 7e11, 1.7e12, 2845},
    {"mainGameBackground/superEarth.png", 1.7e12, 3.7e12, 2845},
    {"mainGameBackground/saturn2.png", 3.7e12, 1.1e13, 2845},
    {"mainGameBackground/turmeric.png", 1.1e13, 2.03e13, 2845},
};

constexpr float kTop = 2995;
constexpr float kWidth = 720;
constexpr int kInitialMeteors = 7;

}  // namespace

std::shared_ptr<MainGameBackGround> MainGameBackGround::create(double gross) {
    return kiln::makeNode<MainGameBackGround>(gross);
}

// The planets wait for the first check; the gross is not needed before.
bool MainGameBackGround::init(double /*gross*/) {
    if (!kiln::Layer::init()) {
        return false;
    }
    const float starX[] = {0, -kWidth};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i] = kiln::Sprite::create("mainGameBackground/MainGameBackground.png");
        stars[i]->setAnchorPoint({0, 1});
        stars[i]->setPosition(starX[i], kTop);
        addChild(stars[i]);
    }
    for (int i = 0; i < kInitialMeteors; ++i) {
        spriteMeteor();
    }
    scheduleUpdate();
    return true;
}

void MainGameBackGround::update(float dt) {
    scrollTimer += dt;
    if (scrollTimer > scrollInterval) {
        // The copy that leaves on the right goes back by two widths, not to a
        // fixed place, so it stays exactly one width behind the other and no
        // seam opens between them.
        for (auto& star : stars) {
            const float x = star->getPositionX() + 1;
            star->setPosition(x > kWidth ? x - 2 * kWidth : x, kTop);
        }
        scrollTimer = 0;
    }

    // The first check comes on the 60th update; the counter then restarts at 1, so later ones
    // follow 59 updates apart.
    if (frameCounter++ == 59) {
        frameCounter = 1;
        const double gross = save::read(save::grossChinsuko);
        spriteEarth(gross);
        spriteMars(gross);
        spriteJupiter(gross);
        spriteSaturn(gross);
        spriteUranus(gross);
        spriteNeptune(gross);
        spritePluto(gross);
        spriteElise(gross);
        spriteSuperEarth(gross);
        spriteSaturn2(gross);
        spriteTurmeric(gross);
    }

    meteorTimer += dt;
    if (meteorTimer > meteorInterval) {
        spriteMeteor();
        meteorTimer = 0;
    }
}

void MainGameBackGround::planet(int i, double gross) {
    const Planet& p = kPlanetTable[i];
    // Both ends count: at exactly 700000 Earth stands at 720 while Mars already enters at -300.
    const bool inRange = p.lo <= gross && gross <= p.hi;
    // Runs from -300 at lo to 720, the width of the sky, at hi. Earth at a gross of 350000 is
    // halfway: 0.5 * 1020 - 300 = 210.
    const float x = static_cast<float>(std::trunc((gross - p.lo) / (p.hi - p.lo) * 1020 - 300));
    auto& slot = planets[i];
    if (slot) {
        if (inRange) {
            slot->setPosition(x, p.y);
        } else if (slot->getPositionX() >= 1020 || gross >= p.hi) {
            // Detached first, while the slot still holds the sprite; the emptied slot lets a later
            // check create it anew.
            removeSelfLayer(slot.get());
            slot.reset();
        }
    } else if (inRange) {
        slot = kiln::Sprite::create(p.picture);
        slot->setAnchorPoint({0, 1});
        slot->setPosition(x, p.y);
        addChild(slot);
    }
}

void MainGameBackGround::spriteMeteor() {
    auto meteor = kiln::Sprite::create("mainGameBackground/meteor.png");
    // x first, then y: as two arguments of one call the order would be the
    // compiler's, and one seed would give other meteors elsewhere.
    const int x = kiln::random(0, 400);
    const int y = kiln::random(2495, 2895);
    meteor->setPosition(static_cast<float>(x), static_cast<float>(y));
    addChild(meteor);
    // A meteor drifts 10 points a second: one from x 0 ends at 1000 and one from 400 at 1400, both
    // past the sky's 720, before it removes itself.
    meteor->runAction(
        kiln::Sequence::create({kiln::MoveBy::create(100, {1000, 0}), kiln::RemoveSelf::create()}));
}

void MainGameBackGround::removeSelfLayer(kiln::Node* node) {
    node->removeFromParentAndCleanup(true);
}
