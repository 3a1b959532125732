/*
 * Draws one ukon kind in the collection grid and answers taps on it. A known kind becomes a button
 * that opens the detail popup and then clears its new mark, while an unknown one becomes a plain
 * placeholder without a listener. The new mark lives both as a sprite in the grid and as a flag
 * and a shared count in the save data, and clearNewMark updates them together. The listeners hold
 * weak handles to the record, so it must be owned by a shared_ptr, as create arranges.
 */
#include "game/collection/ukon.h"

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/sprite.h"
#include "game/collection/collection_detail_layer.h"
#include "game/share/share_post.h"
#include "game/ui/look.h"

namespace {

// Centres the button on the given position, unlike the grid cells, whose position is their
// top-left corner.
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

// make_shared is what makes weak_from_this work in the listeners. On a record without a shared
// owner it would yield an empty handle, and a tap on the icon would do nothing.
std::shared_ptr<Ukon> Ukon::create(int index) {
    return isKind(index) ? std::make_shared<Ukon>(index) : nullptr;
}

void Ukon::buttonSpriteCollectionUkon(float x, float y, kiln::Node& parent) {
    if (!getCollectionOn()) {
        indefiniteUkonSprite(x, y, parent);
        return;
    }
    const int index = getUkonIndex();
    auto button = kiln::Button::create(getCollectionUkonSpriteAddress());
    button->setAnchorPoint({0, 1});
    button->setPosition(x, y);
    button->setTouchEnabled(true);
    button->setName("collectionUkon" + std::to_string(index));
    // The screen owns both the records and the grid; either may go first.
    std::weak_ptr<Ukon> record = weak_from_this();
    std::weak_ptr<kiln::Node> grid = parent.self();
    button->addClickEventListener([record, grid](kiln::Node*) {
        auto ukon = record.lock();
        auto cells = grid.lock();
        if (ukon && cells) {
            ukon->createUkonBook(*cells);
            ukon->clearNewMark(*cells);
        }
    });
    parent.addChild(button, 3);
    if (save::read(save::collectionNewFlagForUkon(index))) {
        auto mark = kiln::Sprite::create("shop_new.png");
        mark->setAnchorPoint({0, 1});
        // Offset from the cell's top-left corner towards the upper right: a cell at (110, 1100)
        // gets its mark at (215, 1130).
        mark->setPosition(x + 105, y + 30);
        mark->setName("collectionNewMark" + std::to_string(index));
        // The tag is how clearNewMark finds the sprite again: kind 4 is stored under 500 + 4 =
        // 504. The parent must therefore be the same node the listener passes on as the grid.
        parent.addChild(mark, 4, kNewMarkTagBase + index);
    }
}

void Ukon::clearNewMark(kiln::Node& parent) {
    // The sprite serves as the guard. After the first tap it is gone, so later taps on the same
    // icon still open the popup but do not lower the shared count again.
    if (!parent.getChildByTag(kNewMarkTagBase + getUkonIndex())) {
        return;
    }
    parent.removeChildByTag(kNewMarkTagBase + getUkonIndex());
    // Read before the writes, since both the new count and the test below depend on the old value.
    const int count = save::read(save::collectionNewCount);
    save::write(save::collectionNewFlagForUkon(getUkonIndex()), false);
    save::write(save::collectionNewCount, count - 1);
    save::flush();
    // An old count of 1 means this was the last new mark: 3 becomes 2 and sends nothing, 1 becomes
    // 0 and sends the event. Sending comes after the writes, so a receiver that reads the save
    // data finds the lowered count.
    if (count == 1) {
        game_event::send(game_event::deleteCollectionNewMark);
    }
}

void Ukon::indefiniteUkonSprite(float x, float y, kiln::Node& parent) {
    auto placeholder = kiln::Sprite::create(getIndefiniteUkonSpriteAddress());
    placeholder->setAnchorPoint({0, 1});
    placeholder->setPosition(x, y);
    placeholder->setName("noUkon" + std::to_string(getUkonIndex()));
    parent.addChild(placeholder, 3);
}

void Ukon::createUkonBook(kiln::Node& parent) {
    auto popup = CollectionDetailLayer::create({.dimmerAlpha = 128, .openSound = sound::kPopup});
    popup->setName("ukonBook");
    popup->open(parent, 20, kBookTag);
    kiln::Node& panel = popup->panel();
    spriteUkonBook(panel);
    // Takes the popup itself rather than its panel, because the close button is made by
    // Popup::addCloseButton.
    buttonSpriteClose(*popup);
    buttonSpriteTwitter(panel);
    buttonSpriteFacebook(panel);
    buttonSpriteLine(panel);
}

void Ukon::spriteUkonBook(kiln::Node& panel) {
    auto book = kiln::Sprite::create(getUkonBookSpriteAddress());
    book->setAnchorPoint({0.5f, 0.5f});
    book->setPosition(360, 710);
    book->setName("ukonBookPicture");
    panel.addChild(book, 2);
}

void Ukon::buttonSpriteClose(Popup& popup) {
    popup.addCloseButton({{675, 1125}, "ukonBookClose"});
}

void Ukon::addShareButton(kiln::Node& panel, const char* picture, kiln::Vec2 position,
                          const std::string& name, AfterCaptured then) {
    auto button = panelButton(picture, position, name);
    // The record belongs to the screen's list, not to the popup. A strong handle here would keep
    // it alive for as long as the button exists, even after the screen has dropped it.
    std::weak_ptr<Ukon> record = weak_from_this();
    button->addClickEventListener(
        [record, then](kiln::Node*) { share_post::captureFor(record, then); });
    panel.addChild(button, 3);
}

void Ukon::buttonSpriteTwitter(kiln::Node& panel) {
    addShareButton(panel, "collection/twitterButton.png", {100, 1065}, "ukonBookTwitter",
                   &Ukon::afterCapturedTwitter);
}

void Ukon::buttonSpriteFacebook(kiln::Node& panel) {
    addShareButton(panel, "collection/facebookButton.png", {100, 925}, "ukonBookFacebook",
                   &Ukon::afterCapturedFacebook);
}

void Ukon::buttonSpriteLine(kiln::Node& panel) {
    addShareButton(panel, "collection/lineButton.png", {100, 785}, "ukonBookLine",
                   &Ukon::afterCapturedLine);
}

// Like its two siblings, differs just in the network it names; captured and path pass through
// unchanged, also when the capture failed.
void Ukon::afterCapturedTwitter(bool captured, const std::string& path) {
    share_post::afterCaptured(SnsNetwork::Twitter, captured, path);
}

void Ukon::afterCapturedFacebook(bool captured, const std::string& path) {
    share_post::afterCaptured(SnsNetwork::Facebook, captured, path);
}

void Ukon::afterCapturedLine(bool captured, const std::string& path) {
    share_post::afterCaptured(SnsNetwork::Line, captured, path);
}
