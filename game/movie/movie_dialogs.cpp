/*
 * Builds two full-screen dialogs as detached layers that the caller must add to the scene. Both
 * start from one helper that makes the grey layer and its picture, hang their buttons on that
 * picture, and end by routing the back key to the same removal as the dismissing button. The yes
 * callback is the only answer passed back to the caller.
 */
#include "game/movie/movie_dialogs.h"

#include "core/format.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/ui/look.h"

namespace movie_dialog {

namespace {

constexpr kiln::Color4B kGrey{64, 64, 64, 192};

// The grey layer, centred in the visible area, with the dialog's picture in
// the middle. The modal layer under it takes every touch.
std::shared_ptr<kiln::Node> dialog(const char* name, const char* picture, kiln::Sprite*& sprite) {
    auto layer = kiln::ModalLayer::create();
    layer->setName(name);
    kiln::Director& director = kiln::Engine::get().director();
    const kiln::Size visible = director.getVisibleSize();
    const kiln::Vec2 centre =
        director.getVisibleOrigin() + kiln::Vec2(visible.width / 2, visible.height / 2);
    auto grey = kiln::LayerColor::create(kGrey, 720, 1280);
    grey->setAnchorPoint({0.5f, 0.5f});
    grey->setPosition(centre);
    layer->addChild(grey);
    auto made = kiln::Sprite::create(picture);
    made->setPosition(centre);
    layer->addChild(made, 1);
    // The layer owns the picture as its child; sprite is a borrowed pointer, good only while the
    // layer lives.
    sprite = made.get();
    return layer;
}

void onBack(kiln::Node& layer, std::function<void()> answer) {
    kiln::Engine::get().events().addKeyListener(
        [answer = std::move(answer)](kiln::Key key) {
            if (key == kiln::Key::Back) {
                answer();
            }
            return true;  // nothing under the dialog hears it
        },
        &layer);
}

}  // namespace

std::shared_ptr<kiln::Node> confirm(std::function<void()> yes) {
    kiln::Sprite* sprite = nullptr;
    auto layer = dialog(kConfirm, "AdMovie/AdMoviePlayConfirm.png", sprite);
    kiln::Node* self = layer.get();
    // self is a raw pointer because the buttons sit under the layer: a shared_ptr in their
    // handlers would make the layer own itself and never be freed.
    auto remove = [self] { self->removeFromParent(); };

    auto no = kiln::Button::create("AdMovie/No.png");
    no->setName(kNo);
    no->setPosition({165, 80});
    no->addTouchEventListener([remove](kiln::Node*, kiln::Button::TouchEventType type) {
        // Acts on touch down and ignores the later events of the same touch, which would otherwise
        // call remove again on a detached layer.
        if (type == kiln::Button::TouchEventType::Began) {
            remove();
        }
    });
    sprite->addChild(no);

    auto ok = kiln::Button::create("AdMovie/Yes.png");
    ok->setName(kYes);
    ok->setPosition({435, 80});
    ok->addClickEventListener([remove, yes = std::move(yes)](kiln::Node*) {
        remove();
        yes();
    });
    sprite->addChild(ok);
    // Back shares remove with No, so neither calls yes.
    onBack(*layer, remove);
    return layer;
}

std::shared_ptr<kiln::Node> result(double bonus) {
    kiln::Sprite* sprite = nullptr;
    auto layer = dialog(kResult, "AdMovie/AdMovieCompleteBg.png", sprite);
    // Positions below are in the picture's own coordinates, so the contents are placed from its
    // top edge or centre whatever its size.
    const kiln::Size size = sprite->getContentSize();

    auto text = kiln::Sprite::create("AdMovie/AdMovieCompleteTxt.png");
    text->setPosition({size.width / 2, size.height - 140});
    sprite->addChild(text, 1);

    auto pile = kiln::Sprite::create("AdMovie/AdMovieCompleteChinsuko1.png");
    pile->setPosition({size.width / 2, size.height - 90});
    kiln::Sprite* shown = pile.get();
    // One loop lasts a second: 0.5 s of the first picture, then 0.5 s of the second. The action
    // runs on pile itself, so shown points at the node that carries it.
    pile->runAction(kiln::RepeatForever::create(kiln::Sequence::create({
        kiln::DelayTime::create(0.5f),
        kiln::CallFunc::create(
            [shown] { shown->setTexture("AdMovie/AdMovieCompleteChinsuko2.png"); }),
        kiln::DelayTime::create(0.5f),
        kiln::CallFunc::create(
            [shown] { shown->setTexture("AdMovie/AdMovieCompleteChinsuko1.png"); }),
    })));
    sprite->addChild(pile, 2);

    // bonus is only formatted for display; nothing in this function credits it.
    auto label = kiln::Label::createWithTTF(format::formatNumber(bonus), font::kBold, 36);
    label->setName(kBonusLabel);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition({size.width / 2, size.height / 2 + 10});
    sprite->addChild(label);

    kiln::Node* self = layer.get();
    auto remove = [self] { self->removeFromParent(); };
    auto close = kiln::Button::create("AdMovie/closeButton.png");
    close->setName(kResultClose);
    close->setPosition({size.width / 2, 80});
    close->addTouchEventListener([remove](kiln::Node*, kiln::Button::TouchEventType type) {
        if (type == kiln::Button::TouchEventType::Began) {
            remove();
        }
    });
    sprite->addChild(close);
    onBack(*layer, remove);
    return layer;
}

}  // namespace movie_dialog
