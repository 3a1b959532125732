// An item's cell in the shop grid.

#include <string>

#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/sprite.h"
#include "game/items/item.h"
#include "game/items/item_catalogue.h"
#include "game/shop/item_shop.h"

// Chooses how an item looks in the shop grid and what pressing it opens. The flags are tested in
// the order shown, on sale, sold out, so an item that is not on sale appears locked even if it is
// marked sold out. Pressing an item on sale also stores that it has been looked at and takes away
// its new mark.
std::shared_ptr<kiln::Node> Item::indefiniteItemSprite() const {
    return kiln::Sprite::create(indefiniteItemSpriteAddress);
}

std::shared_ptr<kiln::Node> Item::buttonSpriteItem(ItemShop& shop) {
    if (!shopOn) {
        return indefiniteItemSprite();
    }
    if (!sellOn) {
        auto locked = kiln::Button::create(noSellItemSpriteAddress);
        locked->addClickEventListener([this, &shop](kiln::Node*) { createNoSellItemBook(shop); });
        return locked;
    }
    if (soldOut) {
        auto sold = kiln::Button::create(soldOutItemSpraiteAddress);
        sold->addClickEventListener([this, &shop](kiln::Node*) { createSoldOutItemBook(shop); });
        return sold;
    }
    auto onSale = kiln::Button::create(itemSpriteAddress);
    onSale->addClickEventListener([this, &shop](kiln::Node*) {
        createItemBook(shop);
        // Goes to the store because itemNewFlags reads the flag there and not from the record.
        save::write(ItemCatalogue::key(save::ItemField::itemTap, index), "true");
        save::flush();
        shop.removeNewMark(index);
    });
    return onSale;
}
