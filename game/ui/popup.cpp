/*
 * Carries a popup from creation to removal. init installs the key listener and settles what panel_
 * points at, open hands the popup to its parent and grows that panel from nothing, and close takes
 * the popup off again and then calls the opener's callback. The close button sits on the panel, so
 * it grows with it.
 */
#include "game/ui/popup.h"

#include "engine/action/actions.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/button.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"

namespace {

constexpr float kGrowSeconds = 0.25f;
constexpr float kCloseTurnSeconds = 0.7f;
constexpr float kCloseTurn = 45;
constexpr int kCloseButtonZ = 3;

// Scaled about its middle, so it grows from the centre of the screen.
void centreAnchor(kiln::Node& node) {
    // Half the size as position makes up for the middle anchor: a 720 by 1280 panel set at 360,
    // 640 still has its corner at the parent's origin.
    const kiln::Size size = node.getContentSize();
    node.setAnchorPoint({0.5f, 0.5f});
    node.setPosition(size.width / 2, size.height / 2);
}

}  // namespace

std::shared_ptr<Popup> Popup::create() {
    return kiln::makeNode<Popup>();
}

std::shared_ptr<Popup> Popup::create(const Look& look) {
    return kiln::makeNode<Popup>(look);
}

bool Popup::init() {
    return init(Look{});
}

bool Popup::init(const Look& look) {
    if (!kiln::ModalLayer::init()) {
        return false;
    }
    look_ = look;
    kiln::Engine::get().events().addKeyListener([this](kiln::Key key) { return onKey(key); }, this);
    // With a dimmer the panel is a layer of its own, so only the panel is scaled and the dimmer
    // keeps its full size from the start. Without one, panel_ keeps pointing at the popup itself.
    if (look.dimmerAlpha > 0) {
        addChild(kiln::LayerColor::create({0, 0, 0, look.dimmerAlpha}));
        ownPanel_ = kiln::Layer::create();
        addChild(ownPanel_);
        panel_ = ownPanel_.get();
    }
    return true;
}

void Popup::open(kiln::Node& parent, int zOrder, int tag) {
    parent.addChild(self(), zOrder, tag);
    growIn();
}

void Popup::open(kiln::Node& parent, int zOrder, const std::string& name) {
    parent.addChild(self(), zOrder, name);
    growIn();
}

void Popup::growIn() {
    if (look_.openSound) {
        playSoundEffect(look_.openSound);
    }
    centreAnchor(*panel_);
    panel_->setScale(0);
    panel_->runAction(kiln::ScaleTo::create(kGrowSeconds, 1));
}

bool Popup::onKey(kiln::Key key) {
    if (key == kiln::Key::Back && hasCloseButton_) {
        close();
    }
    return true;
}

kiln::Button& Popup::addCloseButton(const CloseButton& spec) {
    hasCloseButton_ = true;
    auto button = kiln::Button::create("button_ex.png");
    button->setName(spec.name);
    button->setPosition(spec.position);
    button->setScale(spec.scale);
    // The popup owns the button, so it outlives every click.
    button->addClickEventListener([this](kiln::Node*) { close(); });
    panel_->addChild(button, kCloseButtonZ);
    if (spec.turnsIn) {
        button->runAction(kiln::RotateBy::create(kCloseTurnSeconds, kCloseTurn));
    } else {
        button->setRotation(kCloseTurn);
    }
    return *button;
}

void Popup::close(bool withSound) {
    if (withSound) {
        playSoundEffect(sound::kPopout);
    }
    // Kept alive to the end of this call, which may come from its own button.
    auto keep = self();
    // Taken out before the removal and called after it, so the opener's code runs with the popup
    // already off its parent.
    auto onClose = std::move(onClose_);
    removeFromParentAndCleanup(true);
    if (onClose) {
        onClose();
    }
}
