/*
 * Builds the demo scene: textures computed pixel by pixel, labels, endless actions and callbacks
 * run by the scheduler. createDemoScene lays everything out on a 720 x 1280 plane with y up, and
 * the helpers add their nodes to the scene it passes in. The tap count lives in the engine's
 * store, and the counter label only mirrors it. Callbacks keep raw pointers to nodes that the
 * scene holds, so those nodes must stay in place as long as their callbacks can run.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "engine/store/store.h"
#include "texts/texts.h"

namespace milfos::app {

namespace {

constexpr const char* kFont = "fonts/mplus-1p-bold.ttf";
constexpr const char* kTapsKey = "demo.taps";

// Pixels from a function of the position in 0..1 (y down), antialiased at
// the edge by the coverage it returns.
template <class Shade>
std::shared_ptr<kiln::Texture> paint(const std::string& name, int w, int h, Shade shade) {
    // Rows are packed without padding, four bytes a pixel, top row first. Adding 0.5 samples each
    // pixel at its centre, so with w = 16 the first u is 0.03125 and no sample falls on 0 or 1.
    auto image = std::make_shared<kiln::Image>();
    image->width = w;
    image->height = h;
    image->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            kiln::Color4B c =
                shade((x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h));
            auto* p = &image->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return std::make_shared<kiln::Texture>(name, std::move(image));
}

// Turns a signed distance from the edge, positive inside, into alpha across a band one pixel wide:
// -0.5 gives 0, 0 gives 127 and 0.5 or more gives 255.
uint8_t coverage(float distanceInside, float pixel) {
    return static_cast<uint8_t>(std::clamp(distanceInside / pixel + 0.5f, 0.0f, 1.0f) * 255);
}

// A golden, rounded bar of chinsuko with a darker rim and a few ridges.
std::shared_ptr<kiln::Texture> sweetTexture() {
    constexpr int kW = 240;
    constexpr int kH = 120;
    return paint("demo:sweet", kW, kH, [](float u, float v) -> kiln::Color4B {
        float px = u * kW;
        float py = v * kH;
        float r = 40;
        // Distance to a rounded rectangle: dx and dy are 0 in the straight middle and grow only
        // towards the sides and corners. The final 2 pulls the outline in from the border, so the
        // soft edge is not cut off: halfway up, px = 2 gives inside = 0.
        float dx = std::max({r - px, px - (kW - r), 0.0f});
        float dy = std::max({r - py, py - (kH - r), 0.0f});
        float inside = r - std::sqrt(dx * dx + dy * dy) - 2;
        // The cosine makes five full waves over the width. At the top light reaches at most 1.08,
        // and 236 * 1.08 = 254.88 still fits a byte.
        float ridge = 0.5f + 0.5f * std::cos(u * 6.2832f * 5);
        float light = 1.0f - 0.35f * v + 0.08f * ridge;
        bool rim = inside < 8;
        auto tone = [&](float base) {
            return static_cast<uint8_t>(
                std::clamp(base * light * (rim ? 0.8f : 1.0f), 0.0f, 255.0f));
        };
        return {tone(236), tone(176), tone(92), coverage(inside, 1)};
    });
}

std::shared_ptr<kiln::Texture> dotTexture() {
    return paint("demo:dot", 16, 16, [](float u, float v) -> kiln::Color4B {
        // The distance is in pixels from the centre; a radius of 7 in a 16-pixel square leaves
        // room for the soft edge.
        float d = std::hypot(u - 0.5f, v - 0.5f) * 16;
        return {255, 255, 255, coverage(7 - d, 1)};
    });
}

std::shared_ptr<kiln::Texture> barTexture() {
    return paint("demo:bar", 480, 28, [](float u, float v) -> kiln::Color4B {
        auto g = static_cast<uint8_t>(150 + 80 * (1 - v));
        return {static_cast<uint8_t>(90 + 120 * u), g, 255, 255};
    });
}

std::shared_ptr<kiln::Label> text(const std::string& s, float size, kiln::Color4B color) {
    auto label = kiln::Label::createWithTTF(s, kFont, size);
    label->setTextColor(color);
    return label;
}

void addStars(kiln::Scene& scene) {
    // One texture serves all the stars; only position, scale, opacity and fade period differ.
    auto dot = dotTexture();
    kiln::Random& random = kiln::Engine::get().random();
    for (int i = 0; i < 40; ++i) {
        auto star = kiln::Sprite::createWithTexture(dot);
        star->setPosition(static_cast<float>(random.next(0, 720)),
                          static_cast<float>(random.next(300, 1280)));
        star->setScale(static_cast<float>(random.next(2, 8)) / 10.0f);
        star->setOpacity(static_cast<uint8_t>(random.next(60, 220)));
        float period = static_cast<float>(random.next(10, 30)) / 10.0f;
        // One period fades down and the next fades up, so a star with period 1.5 twinkles every 3
        // seconds.
        star->runAction(kiln::RepeatForever::create(kiln::Sequence::create(
            {kiln::FadeTo::create(period, 40), kiln::FadeTo::create(period, 230)})));
        // Order -1 puts the stars above the background at -10 and below the nodes added without an
        // order.
        scene.addChild(star, -1);
    }
}

void addSweet(kiln::Scene& scene, kiln::Label& counter) {
    auto sweet = kiln::Sprite::createWithTexture(sweetTexture());
    sweet->setName("demo.sweet");
    sweet->setPosition(360, 700);
    // The turns sum to zero (8 - 16 + 8), so the sweet is back at its starting angle after each
    // 6-second round and does not drift.
    sweet->runAction(kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::RotateBy::create(1.5f, 8), kiln::RotateBy::create(3.0f, -16),
                                kiln::RotateBy::create(1.5f, 8)})));
    auto listener = std::make_shared<kiln::TouchListener>();
    listener->swallowTouches = true;
    kiln::Sprite* target = sweet.get();
    kiln::Label* label = &counter;
    listener->onBegan = [target](const kiln::Touch& touch) {
        return target->hitTest(touch.getLocation());
    };
    // A tap counts only when the finger also lifts on the sweet; sliding off before release leaves
    // the count alone.
    listener->onEnded = [target, label](const kiln::Touch& touch) {
        if (!target->hitTest(touch.getLocation())) {
            return;
        }
        kiln::Store& store = kiln::Engine::get().store();
        // Reads the stored count afresh, so the first tap on an empty store writes 1, and flushes
        // at once rather than leaving the new count pending.
        int taps = store.getInt(kTapsKey, 0) + 1;
        store.setInt(kTapsKey, taps);
        store.flush();
        label->setString(std::to_string(taps) + " chinsuko");
        // Ends a pulse still running from a quick earlier tap, so two never fight over the scale.
        // ScaleTo aims at absolute sizes, so an interrupted pulse still settles at 1.0. The
        // rocking action is not given this tag and goes on.
        target->stopActionByTag(1);
        auto pulse = kiln::Sequence::create(
            {kiln::ScaleTo::create(0.06f, 1.12f), kiln::ScaleTo::create(0.12f, 1.0f)});
        pulse->setTag(1);
        target->runAction(pulse);
    };
    kiln::Engine::get().events().addTouchListener(listener, sweet.get());
    scene.addChild(sweet);
}

void addProgress(kiln::Scene& scene) {
    // The frame leaves a 6-pixel border round the 480 x 28 bar: 360 - 240 = 120 against 114, and
    // 490 - 14 = 476 against 470. Move or resize both together.
    auto frame = kiln::LayerColor::create({255, 255, 255, 40}, 492, 40);
    frame->setPosition(114, 470);
    scene.addChild(frame);
    auto bar = kiln::ProgressTimer::create(kiln::Sprite::createWithTexture(barTexture()));
    // With the midpoint on the left edge and change in x only, the bar fills from left to right at
    // full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(360, 490);
    kiln::ProgressTimer* shown = bar.get();
    bar->schedule(
        [shown](float dt) {
            // Adds 25 percent a second, a full bar in 4 seconds. fmod keeps the overshoot, so
            // 100.5 becomes 0.5 and the pace stays even.
            shown->setPercentage(std::fmod(shown->getPercentage() + dt * 25, 100));
        },
        0, "demo.progress");
    scene.addChild(bar);
}

void addList(kiln::Scene& scene) {
    static constexpr const char* kLines[] = {
        "scene graph and z order", "actions and easing",
        "touch dispatch",          "scheduler",
        "TrueType labels",         "progress bars",
        "clipped scroll views",    "SQLite save store",
        "Ogg Vorbis sound",        "PNG captures",
        "headless scripts",        "show-all letterbox",
    };
    constexpr float kRow = 52;
    auto view = kiln::ScrollView::create();
    view->setContentSize({600, 300});
    // Twelve rows of 52 make 624, and 16 more leaves 8 pixels above and below. The first label is
    // centred at 624 - 26 + 8 = 606, the last at 34.
    view->setInnerContainerSize({600, kRow * std::size(kLines) + 16});
    view->setBackGroundColor({36, 42, 78});
    view->setPosition(60, 80);
    float y = kRow * std::size(kLines);
    for (const char* line : kLines) {
        auto label = text(std::string(texts().listBullet) + line, 30, {220, 226, 255, 255});
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(28, y - kRow / 2 + 8);
        view->addChild(label);
        y -= kRow;
    }
    // With y up, the first row sits at the high end of a container 340 pixels taller than the
    // view, so the list has to be moved there to start at its first line.
    view->jumpToTop();
    scene.addChild(view);
}

std::string clockText(double epoch) {
    return kiln::timeText(static_cast<std::time_t>(epoch), "%Y-%m-%d %H:%M:%S UTC",
                          kiln::TimeZone::Utc);
}

}  // namespace

std::shared_ptr<kiln::Scene> createDemoScene() {
    auto scene = kiln::Scene::create();
    scene->addChild(kiln::LayerColor::create({16, 20, 44, 255}), -10);
    addStars(*scene);

    auto title = text(std::string(texts().appName), 96, {255, 214, 120, 255});
    title->setPosition(360, 1120);
    scene->addChild(title);
    auto subtitle = text("Milfos: the kiln engine demo", 34, {200, 206, 240, 255});
    subtitle->setPosition(360, 1020);
    scene->addChild(subtitle);

    int taps = kiln::Engine::get().store().getInt(kTapsKey, 0);
    auto counter = text(std::to_string(taps) + " chinsuko", 48, {255, 240, 200, 255});
    counter->setPosition(360, 880);
    scene->addChild(counter);
    // The counter is already in the scene here, which keeps it alive for the touch callback that
    // holds a plain pointer to it.
    addSweet(*scene, *counter);
    auto hint = text("tap the sweet", 28, {150, 160, 210, 255});
    hint->setPosition(360, 580);
    scene->addChild(hint);

    addProgress(*scene);

    auto clock = text(clockText(kiln::Engine::get().clock().now()), 26, {150, 160, 210, 255});
    clock->setPosition(360, 420);
    kiln::Label* clockLabel = clock.get();
    // Four updates a second keep the shown second at most about a quarter second late without
    // redoing the text every frame.
    clock->schedule(
        [clockLabel](float) {
            clockLabel->setString(clockText(kiln::Engine::get().clock().now()));
        },
        0.25f, "demo.clock");
    scene->addChild(clock);

    addList(*scene);
    return scene;
}

}  // namespace milfos::app
