#include "game/collection/ukon.h"

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/base/number_text.h"
#include "engine/scene/button.h"
#include "engine/scene/sprite.h"
#include "game/collection/collection_detail_layer.h"
#include "game/collection/ukon_catalogue.h"
#include "game/ui/look.h"

namespace {

using save::UkonField;

std::shared_ptr<kiln::Button> panelButton(const char* picture, kiln::Vec2 position,
                                          const std::string& name) {
    auto button = kiln::Button::create(picture);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    button->setTouchEnabled(true);
    button->setName(name);
    return button;
}

}  // namespace

std::shared_ptr<Ukon> Ukon::create(int index) {
    return kiln::makeNode<Ukon>(index);
}

bool Ukon::init(int index) {
    if (!kiln::Layer::init() || index < 0 || index >= kUkonKinds) {
        return false;
    }
    const UkonCatalogueEntry& entry = kUkonCatalogue[index];
    auto stored = [index](UkonField field, const char* catalogueValue) {
        return save::read(save::ukonField(field, index, catalogueValue));
    };
    ukonIndex = index;
    ukonName = stored(UkonField::ukonName, entry.ukonName);
    ukonSpriteAddress = stored(UkonField::ukonSpriteAddress, entry.ukonSpriteAddress);
    ukonSpriteAddress2 = stored(UkonField::ukonSpriteAddress2, entry.ukonSpriteAddress2);
    ukonBookSpriteAddress = stored(UkonField::ukonBookSpriteAddress, entry.ukonBookSpriteAddress);
    ukonPattern = kiln::leadingNumber<int>(stored(UkonField::ukonPattern, entry.ukonPattern));
    chinsuhoPattern =
        kiln::leadingNumber<int>(stored(UkonField::chinsuhoPattern, entry.chinsuhoPattern));
    rewriteParam = kiln::leadingNumber<float>(stored(UkonField::rewriteParam, entry.rewriteParam));
    collectionOn = stored(UkonField::collectionOn, entry.collectionOn) == "true";
    indefiniteUkonSpriteAddress =
        stored(UkonField::indefiniteUkonSpriteAddress, entry.indefiniteUkonSpriteAddress);
    collectionUkonSpriteAddress =
        stored(UkonField::collectionUkonSpriteAddress, entry.collectionUkonSpriteAddress);
    ukonSize = kiln::leadingNumber<float>(stored(UkonField::ukonSize, entry.ukonSize));
    nextWaitingTime =
        kiln::leadingNumber<float>(stored(UkonField::nextWaitingTime, entry.nextWaitingTime));
    return true;
}

void Ukon::buttonSpriteCollectionUkon(float x, float y, kiln::Node& parent) {
    if (!collectionOn) {
        indefiniteUkonSprite(x, y, parent);
        return;
    }
    const int index = ukonIndex;
    auto button = kiln::Button::create(collectionUkonSpriteAddress);
    button->setAnchorPoint({0, 1});
    button->setPosition(x, y);
    button->setTouchEnabled(true);
    button->setName("collectionUkon" + std::to_string(index));
    kiln::Node* grid = &parent;
    button->addClickEventListener([this, grid](kiln::Node*) {
        createUkonBook(*grid);
        clearNewMark(*grid);
    });
    parent.addChild(button, 3);
    if (save::read(save::collectionNewFlagForUkon(index))) {
        auto mark = kiln::Sprite::create("shop_new.png");
        mark->setAnchorPoint({0, 1});
        mark->setPosition(x + 105, y + 30);
        mark->setName("collectionNewMark" + std::to_string(index));
        parent.addChild(mark, 4, kNewMarkTagBase + index);
    }
}

void Ukon::clearNewMark(kiln::Node& parent) {
    if (!parent.getChildByTag(kNewMarkTagBase + ukonIndex)) {
        return;
    }
    parent.removeChildByTag(kNewMarkTagBase + ukonIndex);
    const int count = save::read(save::collectionNewCount);
    save::write(save::collectionNewFlagForUkon(ukonIndex), false);
    save::write(save::collectionNewCount, count - 1);
    save::flush();
    if (count == 1) {
        game_event::send(game_event::deleteCollectionNewMark);
    }
}

void Ukon::indefiniteUkonSprite(float x, float y, kiln::Node& parent) {
    auto placeholder = kiln::Sprite::create(indefiniteUkonSpriteAddress);
    placeholder->setAnchorPoint({0, 1});
    placeholder->setPosition(x, y);
    placeholder->setName("noUkon" + std::to_string(ukonIndex));
    parent.addChild(placeholder, 3);
}

void Ukon::createUkonBook(kiln::Node& parent) {
    auto popup = CollectionDetailLayer::create({.dimmerAlpha = 128, .openSound = sound::kPopup});
    popup->setName("ukonBook");
    popup->open(parent, 20, kBookTag);
    kiln::Node& panel = popup->panel();
    spriteUkonBook(panel);
    buttonSpriteClose(*popup);
    buttonSpriteTwitter(panel);
    buttonSpriteFacebook(panel);
    buttonSpriteLine(panel);
}

void Ukon::spriteUkonBook(kiln::Node& panel) {
    auto book = kiln::Sprite::create(ukonBookSpriteAddress);
    book->setAnchorPoint({0.5f, 0.5f});
    book->setPosition(360, 710);
    book->setName("ukonBookPicture");
    panel.addChild(book, 2);
}

void Ukon::buttonSpriteClose(Popup& popup) {
    popup.addCloseButton({{675, 1125}, "ukonBookClose"});
}

void Ukon::buttonSpriteTwitter(kiln::Node& panel) {
    panel.addChild(panelButton("collection/twitterButton.png", {100, 1065}, "ukonBookTwitter"), 3);
}

void Ukon::buttonSpriteFacebook(kiln::Node& panel) {
    panel.addChild(panelButton("collection/facebookButton.png", {100, 925}, "ukonBookFacebook"), 3);
}

void Ukon::buttonSpriteLine(kiln::Node& panel) {
    panel.addChild(panelButton("collection/lineButton.png", {100, 785}, "ukonBookLine"), 3);
}
