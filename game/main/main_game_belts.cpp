#include <algorithm>

#include "core/format.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_batch.h"
#include "game/main/main_game.h"
#include "game/ui/floating_label.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"

// The production line: the tap on the submarine, the chinsuko sprites that
// picture production, and the four belt conveyors that appear as it grows.
// Sprites are fire and forget: each removes itself when its ride ends.

namespace {

constexpr int kMaxTapSprites = 21;
constexpr int kMaxOverflowSprites = 11;
constexpr int kBelt1ArrivalTag = 100;

float randomf(int lo, int hi) {
    return static_cast<float>(kiln::random(lo, hi));
}

// Half a turn in half the ride, twice.
auto spinning(float seconds) {
    return kiln::Repeat::create(kiln::RotateBy::create(seconds / 2, 180), 2);
}

// The big tap powers throw a few sprites each, any other one per chinsuko.
int spritesForTap(int power) {
    switch (power) {
        case 20:
            return 2;
        case 400:
            return 3;
        case 10000:
            return 4;
        case 1000000:
            return 5;
        case 100000000:
            return 6;
        default:
            return power;
    }
}

// Taps counted per tap power; the shop offers the next tap item after so many.
struct TapItem {
    int power;
    int markAfter;
};
constexpr TapItem kTapItems[] = {{1, 100}, {20, 500}, {400, 1200}, {10000, 2000}, {1000000, 3500}};

// How each belt comes in (belt 1 has a way of its own) and how far it bobs.
struct Belt {
    const char* picture;
    float y;
    int z;
    float fadeSeconds;
    float moveSeconds;
    float bobStep;
};
constexpr Belt kBelts[] = {{"beltConveyor1.png", 2525, 28, 0, 20, -5},
                           {"beltConveyor2.png", 2575, 24, 15, 40, 5},
                           {"beltConveyor3.png", 2613, 21, 20, 50, 2},
                           {"beltConveyor4.png", 2642, 18, 30, 55, 4}};

struct Ride {
    int texture;
    int yLo, yHi;
    int zLo, zHi;
    int tLo, tHi;
    float startX;
    float endX;
};
constexpr Ride kRides[] = {{0, 2395, 2515, 29, 30, 5, 15, -10, 750},
                           {1, 2465, 2575, 25, 26, 16, 25, -10, 750},
                           {2, 2585, 2615, 22, 23, 26, 35, -10, 750},
                           {3, 2615, 2645, 19, 20, 36, 45, 730, -10}};

}  // namespace

void MainGame::onTouchSubMarin() {
    const int p = tapPower;
    productChinsuko(p);

    floatLabel(*stage, std::string("+").append(format::formatNumber(p)), {255, 255, 255, 255},
               {500, 2675}, 27);

    Production::addTapped(p);
    save::countUp(save::tapSubmarine);

    for (std::size_t i = 0; i < std::size(kTapItems); ++i) {
        if (kTapItems[i].power != p) {
            continue;
        }
        const int count = save::countUp(save::tapItems[i]);
        save::flush();
        if (count == kTapItems[i].markAfter) {
            menuMarkItemOn();
        }
    }

    save::flush();
    playSoundEffect(sound::kTap);
}

std::shared_ptr<kiln::Sprite> MainGame::makeChinsuko(int texture) const {
    auto sprite = kiln::Sprite::createWithTexture(chinsukoBatches[texture]->getTexture());
    sprite->setRotation(randomf(0, 360));
    return sprite;
}

void MainGame::productChinsuko(int power) {
    const int count =
        std::min(variant.spritePerChinsuko ? power : spritesForTap(power), kMaxTapSprites);
    const float startX = beltBuilt[2] ? 600 : 550;
    for (int i = 0; i < count; ++i) {
        auto sprite = makeChinsuko(0);
        sprite->setPosition(startX, 2615);
        stage->addChild(sprite, kiln::random(27, 28));
        const kiln::Vec2 landing(randomf(0, 350), randomf(2415, 2545));
        const float t = randomf(5, 15);
        sprite->runAction(kiln::Sequence::create({
            kiln::JumpTo::create(1, landing, 150, 1),
            kiln::Spawn::create({kiln::MoveBy::create(t, {800, 0}), spinning(t)}),
            kiln::RemoveSelf::create(),
        }));
    }
}

void MainGame::beltOn(int count, int type, int randomX) {
    if (beltSkipCounter < beltThrottle) {
        ++beltSkipCounter;
        return;
    }
    const Ride& ride = kRides[type - 1];
    for (int i = 0; i < count; ++i) {
        auto sprite = makeChinsuko(ride.texture);
        const float y = randomf(ride.yLo, ride.yHi);
        sprite->setPosition(randomX == 1 ? randomf(0, 720) : ride.startX, y);
        stage->addChild(sprite, kiln::random(ride.zLo, ride.zHi));
        const float t = randomf(ride.tLo, ride.tHi);
        sprite->runAction(kiln::Sequence::create({
            kiln::MoveTo::create(t, {ride.endX, y}),
            kiln::RemoveSelf::create(),
        }));
        sprite->runAction(spinning(t));
    }
    beltSkipCounter = 0;
}

void MainGame::overFlowChinsuko(int count) {
    count = std::min(count, kMaxOverflowSprites);
    for (int i = 0; i < count; ++i) {
        auto sprite = makeChinsuko(0);
        sprite->setPosition(randomf(0, 720), 2415);
        stage->addChild(sprite, kiln::random(10, 11));
        const float t = randomf(5, 15);
        sprite->runAction(kiln::Sequence::create({
            kiln::MoveBy::create(t, {10, -10}),
            kiln::Spawn::create(
                {kiln::MoveBy::create(t, {70, -110}), spinning(t), kiln::FadeOut::create(5)}),
            kiln::RemoveSelf::create(),
        }));
    }
}

void MainGame::feedBelts() {
    if (production.rate() >= 1e11) {
        beltThrottle = 10;
    } else if (production.rate() >= 1e10) {
        beltThrottle = 8;
    } else if (production.rate() >= 1e8) {
        beltThrottle = 6;
    } else if (production.rate() >= 100000) {
        beltThrottle = 4;
    } else if (production.rate() >= 1000) {
        beltThrottle = 2;
    } else {
        beltThrottle = 4;
    }

    beltOn(1, 1, 0);
    if (production.rate() < 1000) {
        return;
    }
    if (production.rate() <= 100000 && ++beltTimer2 >= 5) {
        beltOn(1, 2, 0);
        beltTimer2 = 0;
    }
    if (production.rate() >= 100000) {
        beltOn(2, 2, 0);
    }
    if (production.rate() >= 100000 && !beltBuilt[0]) {
        beltConvayor1(1);
        belt1Waiting = true;
    }
    if (production.rate() >= 1e8 && !beltBuilt[1]) {
        beltConvayor2(1);
        if (belt1Waiting) {
            beltConvayor1(2);
        }
    }
    if (production.rate() >= 1e8 && ++beltTimer3 >= 10) {
        beltOn(2, 3, 0);
        beltTimer3 = 0;
    }
    if (production.rate() >= 1e10 && !beltBuilt[2]) {
        beltConvayor3(1);
    }
    if (production.rate() >= 1e11 && !beltBuilt[3]) {
        beltConvayor4(1);
    }
    if (production.rate() >= 1e10) {
        if (overflowCounter > 3) {
            overFlowChinsuko(1);
            overflowCounter = 0;
        } else {
            ++overflowCounter;
        }
    }
    if (production.rate() >= 1e10 && ++beltTimer4 >= 15) {
        beltOn(3, 4, 0);
        beltTimer4 = 0;
    }
}

// The belts.

std::shared_ptr<kiln::Sprite> MainGame::makeBelt(int belt, float x) {
    const Belt& b = kBelts[belt];
    auto sprite = kiln::Sprite::create(b.picture);
    sprite->setName("belt" + std::to_string(belt + 1));
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition(x, b.y);
    if (belt == 0) {
        stage->addChild(sprite, b.z, kBelt1Tag);
    } else {
        stage->addChild(sprite, b.z);
    }
    belts[belt] = sprite;
    return sprite;
}

void MainGame::bob(kiln::Node& belt, float step) const {
    belt.runAction(kiln::RepeatForever::create(kiln::Sequence::create({
        kiln::MoveBy::create(1, {0, step}),
        kiln::MoveBy::create(1, {0, -step}),
        kiln::MoveBy::create(1, {0, step}),
        kiln::MoveBy::create(1, {0, -step}),
    })));
}

void MainGame::arrive(kiln::Node& belt, float fadeSeconds, float moveSeconds) const {
    belt.setOpacity(0);
    belt.runAction(kiln::FadeIn::create(fadeSeconds));
    belt.runAction(kiln::MoveBy::create(moveSeconds, {1440, 0}));
}

namespace {

void markBuilt(int belt) {
    save::write(save::beltConveyorOn[belt], true);
    save::flush();
}

}  // namespace

void MainGame::beltConvayor1(int mode) {
    if (mode == 2) {
        if (kiln::Node* belt = stage->getChildByTag(kBelt1Tag)) {
            belt->stopActionByTag(kBelt1ArrivalTag);
            // A move by, so the bobbing it rides on carries on undisturbed.
            belt->runAction(kiln::MoveBy::create(20, {-belt->getPositionX(), 0}));
        }
        belt1Waiting = false;
        return;
    }
    if (mode == 1) {
        beltBuilt[0] = true;
        markBuilt(0);
        auto belt = makeBelt(0, -1440);
        if (variant.belt1FadeIn) {
            arrive(*belt, *variant.belt1FadeIn, kBelts[0].moveSeconds);
            bob(*belt, kBelts[0].bobStep);
            return;
        }
        auto arrival = kiln::MoveBy::create(kBelts[0].moveSeconds, {720, 0});
        arrival->setTag(kBelt1ArrivalTag);
        belt->runAction(arrival);
        bob(*belt, kBelts[0].bobStep);
        return;
    }
    // Back in the scene: belt 1 stands half-way until belt 2 has come, unless
    // it comes all the way in.
    const bool onward = variant.belt1FadeIn || production.rate() >= 1e8;
    auto belt = makeBelt(0, onward ? 0 : -720);
    belt1Waiting = !onward;
    bob(*belt, kBelts[0].bobStep);
}

void MainGame::beltConvayor2(int mode) {
    buildBelt(1, mode);
}

void MainGame::beltConvayor3(int mode) {
    buildBelt(2, mode);
}

void MainGame::beltConvayor4(int mode) {
    buildBelt(3, mode);
}

// Belts 2 to 4: mode 1 builds the belt, which fades in as it slides on
// screen; otherwise it stands in place, back in the scene.
void MainGame::buildBelt(int belt, int mode) {
    const Belt& b = kBelts[belt];
    if (mode != 1) {
        bob(*makeBelt(belt, 0), b.bobStep);
        return;
    }
    beltBuilt[belt] = true;
    markBuilt(belt);
    auto sprite = makeBelt(belt, -1440);
    arrive(*sprite, b.fadeSeconds, b.moveSeconds);
    bob(*sprite, b.bobStep);
}

void MainGame::prefillBelts() {
    for (int type = 1; type <= 4; ++type) {
        if (production.rate() >= variant.prefillRates[static_cast<std::size_t>(type - 1)]) {
            beltOn(variant.beltPrefill, type, 1);
        }
    }
    if (beltBuilt[0]) {
        beltConvayor1(0);
    }
    if (beltBuilt[1]) {
        beltConvayor2(0);
    }
    if (beltBuilt[2]) {
        beltConvayor3(0);
    }
    if (beltBuilt[3]) {
        beltConvayor4(0);
    }
}
