/*
 * Builds the ad cards as node trees and hands them back without a parent; the caller puts them on
 * the overlay. The full-screen cards share one build: a modal layer with a dim backdrop, content
 * above it and a close button wired through removing(), which takes the card away and then tells
 * the caller. The movie card also runs itself, with an action sequence on the card that calls the
 * shared answers in the order start, then reward, while a scheduled tick redraws the countdown.
 * Close comes from a tap, on the skip button or on the close button that replaces it.
 */
#include "host/desktop/ad_cards.h"

#include <cmath>
#include <string>

#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "texts/texts.h"

namespace host::ad_cards {

namespace {

constexpr char kFont[] = "fonts/mplus-1p-bold.ttf";
constexpr kiln::Color4B kCream{255, 248, 232, 255};
constexpr kiln::Color4B kInk{70, 40, 20, 255};
constexpr kiln::Color4B kDim{0, 0, 0, 170};
constexpr kiln::Size kStage = kiln::Director::kDesignSize;

std::shared_ptr<kiln::Label> label(std::string_view text, float size, kiln::Color4B color,
                                   kiln::Vec2 position) {
    auto made = kiln::Label::createWithTTF(std::string(text), kFont, size);
    made->setTextColor(color);
    made->setPosition(position);
    return made;
}

// The "ad" mark every placement carries, its top left corner at corner.
void markAsAd(kiln::Node& card, kiln::Vec2 corner) {
    auto tag = kiln::LayerColor::create({230, 90, 40, 255}, 56, 28);
    // A layer is placed by its bottom left corner, so the tag's height of 28 comes off: a corner
    // at y 106 puts the tag from 78 to 106.
    tag->setPosition({corner.x, corner.y - 28});
    tag->addChild(label(texts().adMark, 18, {255, 255, 255, 255}, {28, 14}));
    card.addChild(tag, 5);
}

std::shared_ptr<kiln::Sprite> picture(const std::string& file, kiln::Vec2 position, float scale) {
    auto made = kiln::Sprite::create(file);
    made->setPosition(position);
    made->setScale(scale);
    return made;
}

// A full-screen card that nothing under it can be touched through.
std::shared_ptr<kiln::Node> fullScreen(const std::string& name, kiln::Color4B dim) {
    auto card = kiln::ModalLayer::create();
    card->setName(name);
    card->addChild(kiln::LayerColor::create(dim));
    return card;
}

// Adds a cream panel above the dim backdrop and returns it for the caller to fill. Children are
// placed in the panel's own coordinates, so on the 560 by 840 panel the ad mark's corner is at
// (12, 828).
std::shared_ptr<kiln::Node> panel(kiln::Node& card, kiln::Vec2 origin, kiln::Size size) {
    auto made = kiln::LayerColor::create(kCream, size.width, size.height);
    made->setPosition(origin);
    card.addChild(made, 1);
    markAsAd(*made, {12, size.height - 12});
    return made;
}

std::shared_ptr<kiln::Button> closeButton(const std::string& name, kiln::Vec2 position,
                                          std::function<void()> onClose) {
    auto button = kiln::Button::create("AdMovie/closeButton.png");
    button->setName(name);
    button->setPosition(position);
    button->addClickEventListener([onClose = std::move(onClose)](kiln::Node*) { onClose(); });
    return button;
}

// Removes the card first, so whatever the answer opens is not under it.
std::function<void()> removing(kiln::Node& card, std::function<void()> then) {
    // The card is held by reference and not by shared pointer: the closure lives in a button
    // inside the card, and an owning pointer would keep the card alive in a circle. It must run
    // only while the card exists.
    return [&card, then = std::move(then)] {
        // Removal may drop the last owner of the card, and with it the button whose listener is
        // running. This reference keeps both alive until then() has returned.
        auto keep = card.self();
        card.removeFromParent();
        if (then) {
            then();
        }
    };
}

}  // namespace

std::shared_ptr<kiln::Node> banner() {
    auto strip = kiln::LayerColor::create(kCream, kStage.width, 110);
    strip->setName(kBanner);
    strip->addChild(picture("res/submarine.png", {110, 55}, 0.55f));
    strip->addChild(label(texts().adBanner, 28, kInk, {430, 55}));
    markAsAd(*strip, {4, 106});
    return strip;
}

std::shared_ptr<kiln::Node> native(const std::string& line) {
    auto card = kiln::LayerColor::create(kCream, 280, 100);
    card->setPosition({0, 1080});
    card->addChild(picture("res/chinsuko.png", {40, 42}, 1.8f));
    card->addChild(label(line, 20, kInk, {170, 42}));
    markAsAd(*card, {4, 96});
    return card;
}

std::shared_ptr<kiln::Node> interstitial(const std::string& line, std::function<void()> closed) {
    auto card = fullScreen(kInterstitial, kDim);
    auto body = panel(*card, {80, 220}, {560, 840});
    body->addChild(picture("title.png", {280, 470}, 0.5f));
    body->addChild(label(line, 28, kInk, {280, 170}));
    body->addChild(closeButton(kInterstitialClose, {280, 70}, removing(*card, std::move(closed))),
                   3);
    return card;
}

std::shared_ptr<kiln::Node> offerWall() {
    auto card = fullScreen(kOfferWall, kDim);
    auto body = panel(*card, {60, 160}, {600, 960});
    body->addChild(label(texts().adRecommended, 34, kInk, {300, 900}));
    const Texts& words = texts();
    const std::string_view rows[] = {words.adWorks, words.adFillTheBook, words.adToTheEdge};
    // The centre of a row, each 150 high and 180 below the last: 780, 600 and 420, which leaves
    // gaps of 30. The last row ends at 345, clear of the close button at 70.
    float y = 780;
    for (std::string_view row : rows) {
        auto line = kiln::LayerColor::create({255, 236, 200, 255}, 540, 150);
        line->setPosition({30, y - 75});
        line->addChild(picture("res/submarine.png", {90, 75}, 0.45f));
        line->addChild(label(row, 24, kInk, {340, 75}));
        body->addChild(line);
        y -= 180;
    }
    body->addChild(closeButton(kOfferWallClose, {300, 70}, removing(*card, nullptr)), 3);
    return card;
}

std::shared_ptr<kiln::Node> movie(float seconds, MovieAnswers answers) {
    auto card = fullScreen(kMovie, {20, 16, 40, 255});
    kiln::Node& node = *card;
    markAsAd(node, {20, kStage.height - 20});
    // Starts 140 left of the stage and ends 140 past its right edge, taking as long as the movie
    // plays.
    auto submarine = picture("res/submarine.png", {-140, 700}, 1.0f);
    submarine->runAction(kiln::MoveTo::create(seconds, {kStage.width + 140, 700}));
    node.addChild(submarine);
    node.addChild(label(texts().adWorks, 32, {255, 255, 255, 255}, {360, 900}));
    auto countdown = label("", 30, {255, 230, 120, 255}, {360, 500});
    countdown->setName(kMovieCountdown);
    node.addChild(countdown);

    // One set of answers serves the skip button, the sequence and the close button. start and
    // reward are called unchecked, so both must be set; close may be empty, as removing() tests
    // for it.
    auto shared = std::make_shared<MovieAnswers>(std::move(answers));
    auto skip = kiln::Button::create("titlebutton.png");
    skip->setName(kMovieSkip);
    skip->setPosition({620, 1200});
    skip->setScale(1.6f, 0.7f);
    // Skipping takes the card away with the sequence that would have paid the reward. removing()
    // gets a copy of close, so the shared answer stays whole.
    skip->addClickEventListener([&node, shared](kiln::Node*) { removing(node, shared->close)(); });
    node.addChild(skip, 3);
    auto skipText = label(texts().adSkip, 22, kInk, {620, 1200});
    node.addChild(skipText, 4);

    // The remaining whole seconds, shown once a frame.
    auto left = std::make_shared<float>(seconds);
    // Copies of the tick share the same remaining time through left. Rounding up keeps 5 on show
    // from 5.0 down to just above 4.0, and 0 appears only when the time is used up.
    auto tick = [countdown, left](float dt) {
        *left = std::max(0.0f, *left - dt);
        countdown->setString(
            fill(texts().adCountdown, {std::to_string(static_cast<int>(std::ceil(*left)))}));
    };
    // Fills in the label at once, so it is not empty before the first scheduled tick.
    tick(0);
    node.schedule(tick, 0, "countdown");
    // start is called from the sequence and not from movie() itself, so the caller already has the
    // card when its network hears of it.
    node.runAction(kiln::Sequence::create({
        kiln::DelayTime::create(0),
        kiln::CallFunc::create([shared] { shared->start(); }),
        kiln::DelayTime::create(seconds),
        kiln::CallFunc::create([&node, shared, skip, skipText, countdown] {
            // The tick has to stop before the thanks go up, or its next run would write the
            // countdown over them.
            node.unschedule("countdown");
            countdown->setString(std::string(texts().adThanks));
            // With the skip button gone, the close button added below is the one way left to close
            // the card after the reward.
            skip->removeFromParent();
            skipText->removeFromParent();
            node.addChild(closeButton(kMovieClose, {360, 300}, removing(node, shared->close)), 3);
            shared->reward();
        }),
    }));
    return card;
}

}  // namespace host::ad_cards
