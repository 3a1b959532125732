#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "framework/nimbo_core.h"
#include "game/main/main_game.h"
#include "game/movie/movie_dialogs.h"
#include "game/ui/look.h"

// The rewarded-movie bonus: now and then an icon floats along the production
// line; a player who watches a movie to its reward gets two minutes of
// production at once.

namespace {

constexpr kiln::Vec2 kIconStart{-64, 2630};
// Over the invader (z 31) and the submarine's tap area (z 28) that lie on its
// path: drawn under them, the icon would still show through, but a tap on it
// would reach them instead.
constexpr int kIconZ = 32;
constexpr float kIconCrossSeconds = 30;
constexpr double kBonusSeconds = 120;

}  // namespace

void MainGame::AdMovieIconDisp() {
    if (stage->getChildByName(kMovieIconName) || movieAsked ||
        !nimbo::NimboCore::getInstance().isAdMovieReady()) {
        return;
    }
    auto icon = kiln::Node::create();
    icon->setName(kMovieIconName);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(kIconStart);

    auto button = kiln::Button::create("AdMovie/AdMovieIcon.png");
    button->setName("AdMovieIconButton");
    button->runAction(kiln::RepeatForever::create(kiln::RotateBy::create(3, 360)));
    button->addClickEventListener([this](kiln::Node*) { AdMoviePlayConfirm(); });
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
    icon->runAction(kiln::Sequence::create({
        kiln::MoveBy::create(kIconCrossSeconds, {width + button->getContentSize().width, 0}),
        kiln::RemoveSelf::create(),
    }));
    stage->addChild(icon, kIconZ);
}

void MainGame::AdMoviePlayConfirm() {
    addChild(movie_dialog::confirm([this] {
                 storyOpen = true;
                 movieAsked = true;
                 movieRewarded = false;
                 stage->removeChildByName(kMovieIconName);
                 nimbo::NimboCore::getInstance().showAdMovie();
             }),
             zorder::kModalDialog);
}

void MainGame::AdMovieIncentiveGrant() {
    movieAsked = false;
    movieRewarded = false;
    storyOpen = false;
    const double bonus = production.grantSeconds(kBonusSeconds);
    addChild(movie_dialog::result(bonus), zorder::kModalDialog);
}

// A movie closed before its reward grants nothing, and must not leave the
// production and the invasions paused.
void MainGame::onMovieClosed() {
    if (movieAsked && !movieRewarded) {
        movieAsked = false;
        storyOpen = false;
    }
}
