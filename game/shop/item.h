#pragma once

#include <memory>
#include <string>

#include "game/items/item_record.h"

namespace kiln {
class Label;
class Node;
class Sprite;
}  // namespace kiln

class ItemShop;

// An item as the shop shows it: its record, its cell and its detail pages.
class Item : public ItemRecord {
public:
    using ItemRecord::ItemRecord;

    // The cell in the shop grid, in the look the record gives it.
    std::shared_ptr<kiln::Node> buttonSpriteItem(ItemShop& shop);
    std::shared_ptr<kiln::Node> indefiniteItemSprite() const;

    // Detail pages, opened over the shop.
    void createItemBook(ItemShop& shop);
    void createNoSellItemBook(ItemShop& shop);
    void createSoldOutItemBook(ItemShop& shop);
    static void createSoldOutItemBookBuyLater(ItemShop& shop, const std::string& picture);

private:
    static std::string shellCountText(int held, int limit);
    static std::string priceText(double price);
    static float shooterCoinX(int held);
    void spriteItemBook(kiln::Node& content);
    void buttonSpriteBuy(kiln::Node& content, ItemShop& shop);
    void buy(kiln::Node& content, ItemShop& shop);
    void buyShooterUnit(int held, int limit);

    // The open on-sale page's labels and coin, for the buy handler.
    std::weak_ptr<kiln::Label> shooterLabel;
    std::weak_ptr<kiln::Label> priceLabel;
    std::weak_ptr<kiln::Sprite> coin;
};
