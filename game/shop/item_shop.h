#pragma once

#include <memory>
#include <vector>

#include "engine/base/value.h"
#include "game/screens/screen.h"
#include "game/shop/item.h"

namespace kiln {
class Label;
class ScrollView;
}  // namespace kiln

// The full-screen item shop: a scrolling grid of the 43 items, each cell in
// the look its record gives it. Opening it reloads the records and puts on
// sale what the player's progress has earned. One of the three menu screens.
class ItemShop : public Screen {
public:
    // Where the main scene keeps it.
    static constexpr int kZOrder = 10;
    static constexpr int kTag = 702;
    // Tag of item i's new mark: kNewMarkTag + i.
    static constexpr int kNewMarkTag = 400;
    // The detail page over the shop.
    static constexpr int kDetailZOrder = 5;
    static constexpr int kDetailTag = 708;

    static std::shared_ptr<ItemShop> create();
    // The shop reopened after a purchase: records the bought item (a "buyItem"
    // record) and shows its confirmation page.
    static std::shared_ptr<ItemShop> create(const kiln::ValueMap& bought);

    ItemShop();

    bool init() override;
    bool init(const kiln::ValueMap& bought);
    void update(float dt) override;

    Item& getItem(int index) { return items.at(static_cast<std::size_t>(index)); }
    kiln::ScrollView* getScrollView() const { return scrollView.get(); }
    void removeNewMark(int index);

private:
    void loadItems();
    void recordPurchase(const kiln::ValueMap& bought);
    void build();
    void addCell(Item& item, float x, float y);
    void refreshShooterCount();

    std::vector<Item> items;
    std::vector<bool> newFlags;
    std::shared_ptr<kiln::ScrollView> scrollView;
    std::shared_ptr<kiln::Label> shooterCountLabel;
};
