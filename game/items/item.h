#pragma once

#include <memory>
#include <string>

#include "engine/base/value.h"

namespace kiln {
class Label;
class Node;
class Sprite;
}  // namespace kiln

class ItemShop;

// One shop item: its record, read from the save data with the catalogue as
// defaults, and the builders of its cell and of its detail pages. The shop
// owns the 43 of them.
class Item {
public:
    // Loads item index from the store.
    explicit Item(int item);
    void load();

    int getIndex() const { return index; }
    // What the item changes: a factory kind, or one of the codes of ItemCatalogue.
    int effectCode() const;
    bool isShooterUnit() const;
    // The shooter unit's price grows tenfold with every shell held.
    double priceWithShellsHeld(int held) const;
    // What the buy button asks now.
    double currentPrice() const;
    // The record as the "buyItem" event carries it, marked sold out.
    kiln::ValueMap purchaseRecord() const;

    // The cell in the shop grid, in the look the record gives it.
    std::shared_ptr<kiln::Node> buttonSpriteItem(ItemShop& shop);
    std::shared_ptr<kiln::Node> indefiniteItemSprite() const;

    // Detail pages, opened over the shop.
    void createItemBook(ItemShop& shop);
    void createNoSellItemBook(ItemShop& shop);
    void createSoldOutItemBook(ItemShop& shop);
    static void createSoldOutItemBookBuyLater(ItemShop& shop, const std::string& picture);

    std::string itemName;
    std::string itemSpriteAddress;
    std::string itemBookSpriteAddress;
    std::string rewriteParamName;
    float rewriteParam = 0;
    bool shopOn = false;
    bool sellOn = false;
    bool soldOut = false;
    std::string indefiniteItemSpriteAddress;
    std::string noSellItemSpriteAddress;
    std::string soldOutItemSpraiteAddress;
    double itemCost = 0;
    std::string noSellItemBookSpriteAddress;
    std::string soldOutItemBookSpriteAddress;

private:
    static std::string shellCountText(int held, int limit);
    static std::string priceText(double price);
    static float shooterCoinX(int held);
    void spriteItemBook(kiln::Node& content);
    void buttonSpriteBuy(kiln::Node& content, ItemShop& shop);
    void buy(kiln::Node& content, ItemShop& shop);
    void buyShooterUnit(int held, int limit);

    int index;
    // The open on-sale page's labels and coin, for the buy handler.
    std::weak_ptr<kiln::Label> shooterLabel;
    std::weak_ptr<kiln::Label> priceLabel;
    std::weak_ptr<kiln::Sprite> coin;
};
