/*
 * Gives the shop tests a running scene, a harness and one shop at a time, with helpers that read
 * the shop's state back from its nodes. A test stores its progress, calls open() or
 * openAfterPurchase(), and then looks at cells, marks and the detail page. The helpers that look
 * into the shop need one of those two calls first, except page() and pageText(), which also cope
 * without a shop.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save_data.h"
#include "engine/render/texture.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/items/item_catalogue.h"
#include "game/shop/item_shop.h"
#include "tests/harness/harness.h"

namespace milfos::test {

// A placeholder is a plain node; the other three are buttons told apart by their pictures.
enum class Look { placeholder, locked, onSale, soldOut };

// Tests compare these results as pointers, so a look must give the same literal each time; the
// text makes a failure readable.
inline const char* lookName(Look look) {
    switch (look) {
        case Look::placeholder:
            return "placeholder";
        case Look::locked:
            return "locked";
        case Look::onSale:
            return "on sale";
        case Look::soldOut:
            return "sold out";
    }
    return "";
}

// A running scene holding the shop where the main scene keeps it, over the
// game's asset tree.
class ItemShopFixture : public ::testing::Test {
protected:
    // The scene runs before a shop is added to it, and the extra step lets it settle.
    ItemShopFixture() {
        scene = kiln::Scene::create();
        harness.run(scene);
        harness.step();
    }

    // Removes the former shop first, so the tag stays unique. Save data written after this call
    // may not show until the next open().
    ItemShop& open() {
        scene->removeChildByTag(ItemShop::kTag);
        shop = ItemShop::create();
        scene->addChild(shop, ItemShop::kZOrder, ItemShop::kTag);
        harness.step();
        return *shop;
    }

    ItemShop& openAfterPurchase(const kiln::ValueMap& bought) {
        scene->removeChildByTag(ItemShop::kTag);
        shop = ItemShop::create(bought);
        scene->addChild(shop, ItemShop::kZOrder, ItemShop::kTag);
        harness.step();
        return *shop;
    }

    kiln::Node& cell(int item) {
        kiln::Node* node = shop->getScrollView()->getChildByName("itemCell" + std::to_string(item));
        EXPECT_NE(node, nullptr) << "item " << item;
        return *node;
    }

    static std::string pictureOf(const kiln::Node& node) {
        const kiln::Sprite* sprite = dynamic_cast<const kiln::Sprite*>(&node);
        // A button draws its picture through an inner sprite. Without a sprite or a texture the
        // result is an empty string.
        if (auto* button = dynamic_cast<const kiln::Button*>(&node)) {
            sprite = button->getRenderer();
        }
        return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
    }

    // The look read off the cell's picture, checked against its catalogue paths.
    Look look(int item) {
        kiln::Node& node = cell(item);
        std::string picture = pictureOf(node);
        const ItemCatalogueRow& row = ItemCatalogue::row(item);
        bool button = dynamic_cast<kiln::Button*>(&node) != nullptr;
        if (!button) {
            EXPECT_EQ(picture, row.indefiniteItemSpriteAddress) << "item " << item;
            return Look::placeholder;
        }
        // Locked and sold out are tested first; what remains must carry the on-sale picture, or
        // the check below fails.
        if (picture == row.noSellItemSpriteAddress) {
            return Look::locked;
        }
        if (picture == row.soldOutItemSpraiteAddress) {
            return Look::soldOut;
        }
        EXPECT_EQ(picture, row.itemSpriteAddress) << "item " << item;
        return Look::onSale;
    }

    bool hasNewMark(int item) {
        return shop->getScrollView()->getChildByTag(ItemShop::kNewMarkTag + item) != nullptr;
    }

    // The open detail page's content layer, or null.
    kiln::Node* page() {
        // Null before the first open() as well as when no page is open.
        kiln::Node* blocker = shop ? shop->getChildByTag(ItemShop::kDetailTag) : nullptr;
        return blocker ? blocker->getChildren().back().get() : nullptr;
    }

    std::string pageText(const std::string& name) {
        auto* label = page() ? page()->getChildByName<kiln::Label>(name) : nullptr;
        // Tells a missing label from one with no text.
        return label ? label->getString() : "(none)";
    }

    static void storeItemField(save::ItemField field, int item, const std::string& value) {
        save::write(ItemCatalogue::key(field, item), value);
    }

    static std::string storedItemField(save::ItemField field, int item) {
        return save::read(ItemCatalogue::key(field, item));
    }

    // Declared first and so destroyed last, after the shop and the scene have let go of their
    // nodes.
    Harness harness;
    std::shared_ptr<kiln::Scene> scene;
    std::shared_ptr<ItemShop> shop;
};

}  // namespace milfos::test
