// An item's cell in the shop grid.

#include <string>

#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/sprite.h"
#include "game/items/item_catalogue.h"
#include "game/shop/item.h"
#include "game/shop/item_shop.h"

namespace {

// A cell's tap, on the item of the shop it lies in: looked up by index when
// the tap comes, since the shop's items may have moved since the cell was made.
kiln::Button::ClickCallback onItem(ItemShop& shop, int index, void (*action)(Item&, ItemShop&)) {
    std::weak_ptr<kiln::Node> alive = shop.self();
    return [alive, index, action](kiln::Node*) {
        if (auto node = alive.lock()) {
            auto& open = static_cast<ItemShop&>(*node);
            action(open.getItem(index), open);
        }
    };
}

}  // namespace

std::shared_ptr<kiln::Node> Item::indefiniteItemSprite() const {
    return kiln::Sprite::create(indefiniteItemSpriteAddress);
}

std::shared_ptr<kiln::Node> Item::buttonSpriteItem(ItemShop& shop) {
    if (!shopOn) {
        return indefiniteItemSprite();
    }
    if (!sellOn) {
        auto locked = kiln::Button::create(noSellItemSpriteAddress);
        locked->addClickEventListener(onItem(
            shop, getIndex(), [](Item& item, ItemShop& open) { item.createNoSellItemBook(open); }));
        return locked;
    }
    if (soldOut) {
        auto sold = kiln::Button::create(soldOutItemSpraiteAddress);
        sold->addClickEventListener(onItem(shop, getIndex(), [](Item& item, ItemShop& open) {
            item.createSoldOutItemBook(open);
        }));
        return sold;
    }
    auto onSale = kiln::Button::create(itemSpriteAddress);
    onSale->addClickEventListener(onItem(shop, getIndex(), [](Item& item, ItemShop& open) {
        item.createItemBook(open);
        save::write(ItemCatalogue::key(save::ItemField::itemTap, item.getIndex()), "true");
        save::flush();
        open.removeNewMark(item.getIndex());
    }));
    return onSale;
}
