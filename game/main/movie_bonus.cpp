/*
 * Times a floating icon and carries a rewarded movie from the tap on it to the bonus. The path is
 * frame, showIcon, askToPlay, then grant or onClosed. The asked flag blocks new icons while a
 * movie is pending, and the pause set on confirming is lifted by whichever of the last two ends
 * the request. Call attach before anything that uses the stage, the scene or the pause callback.
 */
#include "game/main/movie_bonus.h"

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "framework/nimbo_core.h"
#include "game/main/production.h"
#include "game/movie/movie_dialogs.h"
#include "game/ui/look.h"

namespace {

constexpr kiln::Vec2 kIconStart{-64, 2630};
// Over the invader (z 31) and the submarine's tap area (z 28) that lie on its
// path: drawn under them, the icon would still show through, but a tap on it
// would reach them instead.
constexpr int kIconZ = 32;
constexpr float kIconCrossSeconds = 30;

}  // namespace

void MovieBonus::attach(kiln::Node& owner, std::shared_ptr<kiln::ScrollView> scrollView,
                        std::function<void(bool)> pauseScene) {
    // Kept as a plain pointer without ownership, so the scene must outlive this object.
    scene = &owner;
    stage = std::move(scrollView);
    pause = std::move(pauseScene);
}

// Until this runs the delay is 0, and the first frame would already try to show an icon.
void MovieBonus::start() {
    delay = static_cast<float>(kiln::random(30, 180));
}

void MovieBonus::frame(float dt) {
    timer += dt;
    if (timer >= delay) {
        // The wait restarts whether or not an icon appears: if no movie is ready now, the next try
        // comes 300 seconds later.
        timer = 0;
        delay = kRepeatSeconds;
        showIcon();
    }
}

void MovieBonus::showIcon() {
    if (stage->getChildByName(kIconName) || asked ||
        !nimbo::NimboCore::getInstance().isAdMovieReady()) {
        return;
    }
    auto icon = kiln::Node::create();
    icon->setName(kIconName);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(kIconStart);

    auto button = kiln::Button::create("AdMovie/AdMovieIcon.png");
    button->setName("AdMovieIconButton");
    button->runAction(kiln::RepeatForever::create(kiln::RotateBy::create(3, 360)));
    button->addClickEventListener([this](kiln::Node*) { askToPlay(); });
    icon->addChild(button);

    auto touch = kiln::Sprite::create("AdMovie/AdMovieIconTouch.png");
    touch->setPosition({0, 110});
    icon->addChild(touch);

    auto effect = kiln::Sprite::create("AdMovie/AdMovieIconEffect.png");
    effect->runAction(kiln::RepeatForever::create(kiln::Sequence::create({
        kiln::DelayTime::create(0.5f),
        kiln::FlipX::create(true),
        kiln::DelayTime::create(0.5f),
        kiln::FlipX::create(false),
    })));
    icon->addChild(effect);

    const float width = kiln::Engine::get().director().getVisibleSize().width;
    icon->runAction(kiln::RepeatForever::create(kiln::Sequence::create({
        kiln::MoveBy::create(2, {0, 10}),
        kiln::MoveBy::create(2, {0, -10}),
    })));
    // Crossing and bobbing run side by side, as both moves are relative. With a visible width of
    // 720 and a button 128 wide, the icon travels 848, from x -64 to 784. Removing itself then
    // frees the name that showIcon checks.
    icon->runAction(kiln::Sequence::create({
        kiln::MoveBy::create(kIconCrossSeconds, {width + button->getContentSize().width, 0}),
        kiln::RemoveSelf::create(),
    }));
    stage->addChild(icon, kIconZ);
}

void MovieBonus::hideIcon() {
    stage->removeChildByName(kIconName);
}

// Nothing changes until the player confirms; the icon keeps floating behind the dialog. The flags
// are set before the movie starts, so that onRewarded and onClosed find the request already
// marked.
void MovieBonus::askToPlay() {
    scene->addChild(movie_dialog::confirm([this] {
                        pause(true);
                        asked = true;
                        rewarded = false;
                        hideIcon();
                        nimbo::NimboCore::getInstance().showAdMovie();
                    }),
                    zorder::kModalDialog);
}

// Pays on every call without consulting the flags, so call it once for each reward. At a rate of 5
// the 120 seconds bring 600 chinsuko.
void MovieBonus::grant(const Production& production) {
    asked = false;
    rewarded = false;
    pause(false);
    const double bonus = production.grantSeconds(kBonusSeconds);
    scene->addChild(movie_dialog::result(bonus), zorder::kModalDialog);
}

// After a reward this does nothing and the scene stays paused until grant. If grant came first,
// asked is already false and the close is ignored too.
void MovieBonus::onClosed() {
    if (asked && !rewarded) {
        asked = false;
        pause(false);
    }
}
