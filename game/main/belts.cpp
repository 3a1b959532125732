/*
 * Turns the production rate and the taps into moving sprites on the stage, and brings in a belt
 * when the rate first reaches its threshold. The stage, the batches and the saved belt flags have
 * to be set before anything is laid; prefill then restores the scene, and feed or feedFirstPlay
 * runs once per production tick. Both go through carry, whose single skip counter thins out the
 * sprites of all four belts together. The built flags keep a belt from being brought in twice.
 */
#include "game/main/belts.h"

#include <algorithm>

#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_batch.h"

// Sprites are fire and forget: each removes itself when its ride ends.

namespace {

constexpr const char* kChinsukoTextures[] = {"res/chinsuko.png", "res/chinsuko2.png",
                                             "res/chinsuko3.png", "res/chinsuko4.png"};
constexpr int kBatchCapacity = 29;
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
    // Powers not listed return themselves, so throwTap has to cap them: 50 gives 21 sprites, while
    // 400 gives only 3.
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

// How each belt comes in (belt 1 has a way of its own) and how far it bobs.
struct Belt {
    const char* picture;
    float y;
    int z;
    float fadeSeconds;
    float moveSeconds;
    float bobStep;
};
// By belt index, 0 to 3; y is the belt's top edge. Belt 1's fade time is not read from here but
// from style.belt1FadeIn.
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
// Indexed by type - 1. Each z range lies just above its own belt and below the next belt in front:
// belt 2 is at 24, its sprites at 25 to 26, belt 1 at 28. The fourth belt runs from right to left.
constexpr Ride kRides[] = {{0, 2395, 2515, 29, 30, 5, 15, -10, 750},
                           {1, 2465, 2575, 25, 26, 16, 25, -10, 750},
                           {2, 2585, 2615, 22, 23, 26, 35, -10, 750},
                           {3, 2615, 2645, 19, 20, 36, 45, 730, -10}};

void bob(kiln::Node& belt, float step) {
    // The four steps cancel out, so the belt never drifts from its height, and being relative they
    // add to a slide that runs at the same time.
    belt.runAction(kiln::RepeatForever::create(kiln::Sequence::create({
        kiln::MoveBy::create(1, {0, step}),
        kiln::MoveBy::create(1, {0, -step}),
        kiln::MoveBy::create(1, {0, step}),
        kiln::MoveBy::create(1, {0, -step}),
    })));
}

void arrive(kiln::Node& belt, float fadeSeconds, float moveSeconds) {
    belt.setOpacity(0);
    belt.runAction(kiln::FadeIn::create(fadeSeconds));
    // Takes a belt placed at x -1440 exactly to 0. The fade runs beside the slide, so either may
    // end first.
    belt.runAction(kiln::MoveBy::create(moveSeconds, {1440, 0}));
}

void markBuilt(int belt) {
    // Flushed at once, so a belt once brought in stands in place at the next load instead of
    // sliding in again.
    save::write(save::beltConveyorOn[belt], true);
    save::flush();
}

}  // namespace

Belts::Belts() = default;

Belts::Belts(const Style& lineStyle) : style(lineStyle) {}

void Belts::load() {
    for (std::size_t n = 0; n < built.size(); ++n) {
        built[n] = save::read(save::beltConveyorOn[n]);
    }
}

void Belts::addBatches(kiln::Node& parent) {
    for (std::size_t i = 0; i < batches.size(); ++i) {
        batches[i] = kiln::SpriteBatch::create(kChinsukoTextures[i], kBatchCapacity);
        parent.addChild(batches[i]);
    }
}

std::shared_ptr<kiln::Sprite> Belts::makeChinsuko(int texture) const {
    // Only the texture comes from the batch, so addBatches must have run; the sprite itself goes
    // on the stage, where it can have a z between the belts.
    auto sprite = kiln::Sprite::createWithTexture(batches[texture]->getTexture());
    sprite->setRotation(randomf(0, 360));
    return sprite;
}

void Belts::throwTap(int power) {
    const int count =
        std::min(style.spritePerChinsuko ? power : spritesForTap(power), kMaxTapSprites);
    const float startX = built[2] ? 600 : 550;
    for (int i = 0; i < count; ++i) {
        auto sprite = makeChinsuko(0);
        sprite->setPosition(startX, 2615);
        stage->addChild(sprite, kiln::random(27, 28));
        const kiln::Vec2 landing(randomf(0, 350), randomf(2415, 2545));
        const float t = randomf(5, 15);
        // The landing x is 0 to 350, so the ride of 800 ends at 800 or more, past the 750 where
        // the belts' own sprites end.
        sprite->runAction(kiln::Sequence::create({
            kiln::JumpTo::create(1, landing, 150, 1),
            kiln::Spawn::create({kiln::MoveBy::create(t, {800, 0}), spinning(t)}),
            kiln::RemoveSelf::create(),
        }));
    }
}

void Belts::carry(int count, int type, int randomX) {
    // Counts calls, not sprites or ticks, and for all belts together. With a throttle of 4, four
    // calls lay nothing and the fifth lays its sprites. At a rate of 200000 each tick calls for
    // belt 1 and then belt 2, so that fifth call falls on each of them in turn.
    if (skipCounter < throttle_) {
        ++skipCounter;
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
    skipCounter = 0;
}

void Belts::overflow(int count) {
    count = std::min(count, kMaxOverflowSprites);
    for (int i = 0; i < count; ++i) {
        auto sprite = makeChinsuko(0);
        sprite->setPosition(randomf(0, 720), 2415);
        stage->addChild(sprite, kiln::random(10, 11));
        const float t = randomf(5, 15);
        // The fade takes 5 seconds and t is at least 5, so the sprite is invisible before it is
        // removed.
        sprite->runAction(kiln::Sequence::create({
            kiln::MoveBy::create(t, {10, -10}),
            kiln::Spawn::create(
                {kiln::MoveBy::create(t, {70, -110}), spinning(t), kiln::FadeOut::create(5)}),
            kiln::RemoveSelf::create(),
        }));
    }
}

void Belts::feed(double rate) {
    // Set before the first carry, which already obeys it. The highest threshold is tested first,
    // as a big rate passes the lower ones too.
    if (rate >= 1e11) {
        throttle_ = 10;
    } else if (rate >= 1e10) {
        throttle_ = 8;
    } else if (rate >= 1e8) {
        throttle_ = 6;
    } else if (rate >= 100000) {
        throttle_ = 4;
    } else if (rate >= 1000) {
        throttle_ = 2;
    } else {
        throttle_ = 4;
    }

    carry(1, 1, 0);
    if (rate < 1000) {
        return;
    }
    // The timers count ticks and start at their limits, so the first tick that gets here calls
    // carry at once and later ones every fifth tick. At exactly 100000 this and the next branch
    // both run.
    if (rate <= 100000 && ++timer2 >= 5) {
        carry(1, 2, 0);
        timer2 = 0;
    }
    if (rate >= 100000) {
        carry(2, 2, 0);
    }
    // Belt 1 has to be handled before belt 2: if one tick finds both missing at 1e8, belt 1 is
    // built and marked waiting here, then sent on below as soon as belt 2 is built.
    if (rate >= 100000 && !built[0]) {
        build(0, 1, rate);
        belt1Waiting = true;
    }
    if (rate >= 1e8 && !built[1]) {
        build(1, 1, rate);
        if (belt1Waiting) {
            build(0, 2, rate);
        }
    }
    if (rate >= 1e8 && ++timer3 >= 10) {
        carry(2, 3, 0);
        timer3 = 0;
    }
    if (rate >= 1e10 && !built[2]) {
        build(2, 1, rate);
    }
    if (rate >= 1e11 && !built[3]) {
        build(3, 1, rate);
    }
    if (rate >= 1e10) {
        // One sprite every fifth tick: the counter climbs from 0 to 4 over four ticks, and the
        // next one drops the sprite. The throttle has no say here.
        if (overflowCounter > 3) {
            overflow(1);
            overflowCounter = 0;
        } else {
            ++overflowCounter;
        }
    }
    if (rate >= 1e10 && ++timer4 >= 15) {
        carry(3, 4, 0);
        timer4 = 0;
    }
}

// Every call lays its sprites: the first play has no throttle.
void Belts::feedFirstPlay(double rate) {
    throttle_ = 0;
    carry(1, 1, 0);
    if (rate >= 100 && rate <= 1000 && ++timer2 >= 5) {
        carry(1, 2, 0);
        timer2 = 0;
    }
    if (rate >= 1000 && rate <= 5000) {
        carry(2, 2, 0);
    }
    // Does not mark belt 1 as waiting, so no mode 2 call follows; belt 1 comes all the way in only
    // with style.belt1FadeIn set.
    if (rate >= 1000 && !built[0]) {
        build(0, 1, rate);
    }
    if (rate >= 5000) {
        carry(1, 2, 0);
        if (!built[1]) {
            build(1, 1, rate);
        }
        if (++timer3 >= 10) {
            carry(2, 3, 0);
            timer3 = 0;
        }
    }
    if (rate >= 10000 && !built[2]) {
        build(2, 1, rate);
    }
    if (rate >= 100000) {
        if (!built[3]) {
            build(3, 1, rate);
        }
        overflow(1);
    }
    if (rate >= 150000 && ++timer4 >= 15) {
        carry(3, 4, 0);
        timer4 = 0;
    }
}

std::shared_ptr<kiln::Sprite> Belts::makeBelt(int belt, float x) {
    const Belt& b = kBelts[belt];
    auto sprite = kiln::Sprite::create(b.picture);
    sprite->setName("belt" + std::to_string(belt + 1));
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition(x, b.y);
    // Only belt 1 needs a tag, since mode 2 looks it up on the stage to move it on.
    if (belt == 0) {
        stage->addChild(sprite, b.z, kBelt1Tag);
    } else {
        stage->addChild(sprite, b.z);
    }
    belts[static_cast<std::size_t>(belt)] = sprite;
    return sprite;
}

void Belts::build(int belt, int mode, double rate) {
    if (belt == 0) {
        buildBelt1(mode, rate);
    } else {
        buildBelt(belt, mode);
    }
}

void Belts::buildBelt1(int mode, double rate) {
    if (mode == 2) {
        if (kiln::Node* belt = stage->getChildByTag(kBelt1Tag)) {
            // Without this stop an unfinished arrival would add its remaining distance to the new
            // move, and the belt would overshoot x 0.
            belt->stopActionByTag(kBelt1ArrivalTag);
            // A move by, so the bobbing it rides on carries on undisturbed.
            belt->runAction(kiln::MoveBy::create(20, {-belt->getPositionX(), 0}));
        }
        belt1Waiting = false;
        return;
    }
    if (mode == 1) {
        built[0] = true;
        markBuilt(0);
        auto belt = makeBelt(0, -1440);
        if (style.belt1FadeIn) {
            arrive(*belt, *style.belt1FadeIn, kBelts[0].moveSeconds);
            bob(*belt, kBelts[0].bobStep);
            return;
        }
        // Goes from -1440 to -720, half-way in; the tag lets mode 2 cut the slide short.
        auto arrival = kiln::MoveBy::create(kBelts[0].moveSeconds, {720, 0});
        arrival->setTag(kBelt1ArrivalTag);
        belt->runAction(arrival);
        bob(*belt, kBelts[0].bobStep);
        return;
    }
    // Back in the scene: belt 1 stands half-way until belt 2 has come, unless
    // it comes all the way in.
    const bool onward = style.belt1FadeIn || rate >= 1e8;
    auto belt = makeBelt(0, onward ? 0 : -720);
    belt1Waiting = !onward;
    bob(*belt, kBelts[0].bobStep);
}

// Belts 2 to 4: mode 1 builds the belt, which fades in as it slides on
// screen; otherwise it stands in place, back in the scene.
void Belts::buildBelt(int belt, int mode) {
    const Belt& b = kBelts[belt];
    if (mode != 1) {
        bob(*makeBelt(belt, 0), b.bobStep);
        return;
    }
    built[static_cast<std::size_t>(belt)] = true;
    markBuilt(belt);
    auto sprite = makeBelt(belt, -1440);
    arrive(*sprite, b.fadeSeconds, b.moveSeconds);
    bob(*sprite, b.bobStep);
}

void Belts::prefill(double rate) {
    // Has to run before the first feed: the throttle is still 0 then, and carry skips nothing.
    // Sprites follow the present rate, belts the saved flags, so a built belt stays even if the
    // rate is now below its threshold.
    for (int type = 1; type <= 4; ++type) {
        if (rate >= style.prefillRates[static_cast<std::size_t>(type - 1)]) {
            carry(style.prefill, type, 1);
        }
    }
    for (int belt = 0; belt < 4; ++belt) {
        if (built[static_cast<std::size_t>(belt)]) {
            build(belt, 0, rate);
        }
    }
}
