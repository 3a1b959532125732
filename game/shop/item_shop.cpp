/*
 * Builds the scrolling shop grid from the saved item records and keeps the shooter counter on it
 * current. Both init paths load the items first; the one given a purchase saves it before the grid
 * is built, so the bought cell is made from its new state, and asks for the confirmation page
 * last. Building runs the unlock rules on the loaded items, then makes the cells and the new marks
 * that are due. From then on, update rereads the counter on each frame.
 */
#include "game/shop/item_shop.h"

#include <sstream>
#include <string>

#include "core/save_data.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/items/item_catalogue.h"
#include "game/items/item_unlocks.h"
#include "game/ui/look.h"
#include "texts/texts.h"

namespace {

using save::ItemField;

constexpr float kInnerHeight = 3120;
constexpr int kLabelZOrder = 2;
constexpr int kCellZOrder = 3;
constexpr int kNewMarkZOrder = 4;
constexpr int kStrips = 12;
constexpr int kColumns = 3;

// A missing key reads as empty text, so callers need no check of their own.
std::string text(const kiln::ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

// The stream's default form: six significant digits, so 100000000 is 1e+08.
std::string floatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Anchor {0, 1} makes x and y the picture's top left corner, so the heights passed in build are
// top edges, counted up from the bottom of the list.
std::shared_ptr<kiln::Sprite> upperLeft(const std::string& picture, float x, float y) {
    auto sprite = kiln::Sprite::create(picture);
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition(x, y);
    return sprite;
}

}  // namespace

std::shared_ptr<ItemShop> ItemShop::create() {
    return kiln::makeNode<ItemShop>();
}

std::shared_ptr<ItemShop> ItemShop::create(const kiln::ValueMap& bought) {
    return kiln::makeNode<ItemShop>(bought);
}

// Closed by the Shop button, which sounds.
ItemShop::ItemShop() {
    place = {kZOrder, kTag};
    policy.closeSound = sound::kMenuButton;
}

bool ItemShop::init() {
    if (!Screen::init()) {
        return false;
    }
    loadItems();
    build();
    return true;
}

bool ItemShop::init(const kiln::ValueMap& bought) {
    if (!Screen::init()) {
        return false;
    }
    loadItems();
    recordPurchase(bought);
    build();
    Item::createSoldOutItemBookBuyLater(*this, text(bought, "soldOutItemBookSpriteAddress"));
    return true;
}

// Item i lands at index i, which getItem relies on. build takes pointers into this vector, so it
// must not grow or be cleared while those are in use.
void ItemShop::loadItems() {
    items.clear();
    items.reserve(ItemCatalogue::kCount);
    for (int i = 0; i < ItemCatalogue::kCount; ++i) {
        items.emplace_back(i);
    }
}

// The bought item is found by its name; its cost is left as it was.
void ItemShop::recordPurchase(const kiln::ValueMap& bought) {
    std::string name = text(bought, "itemName");
    for (Item& item : items) {
        // The first item with the name takes the purchase and the loop ends there; a name that no
        // item has writes nothing.
        if (item.itemName != name) {
            continue;
        }
        int i = item.getIndex();
        auto store = [&](ItemField field, const std::string& value) {
            save::write(ItemCatalogue::key(field, i), value);
        };
        store(ItemField::itemName, name);
        store(ItemField::itemSpriteAddress, text(bought, "itemSpriteAddress"));
        store(ItemField::itemBookSpriteAddress, text(bought, "itemBookSpriteAddress"));
        // A missing rewriteParamName is saved as "0", and so is a missing rewriteParam below.
        auto code = bought.find("rewriteParamName");
        store(ItemField::rewriteParamName,
              std::to_string(code == bought.end() ? 0 : code->second.asInt()));
        auto param = bought.find("rewriteParam");
        store(ItemField::rewriteParam,
              floatText(param == bought.end() ? 0.0f : param->second.asFloat()));
        store(ItemField::shopOn, "true");
        store(ItemField::sellOn, "true");
        store(ItemField::soldOut, "true");
        // The save's field name doubles as the key in the bought map. A picture missing there
        // overwrites the stored address with empty text.
        for (ItemField picture :
             {ItemField::indefiniteItemSpriteAddress, ItemField::noSellItemSpriteAddress,
              ItemField::soldOutItemSpraiteAddress, ItemField::noSellItemBookSpriteAddress,
              ItemField::soldOutItemBookSpriteAddress}) {
            store(picture, text(bought, save::fieldName(picture)));
        }
        save::flush();
        // Reloaded after the writes, because addCell tests the item's own sale flags, not the
        // save.
        item.load();
        return;
    }
}

void ItemShop::build() {
    ItemRecords records;
    for (Item& item : items) {
        records.push_back(&item);
    }
    // The unlocks get the items themselves through these pointers, so they must run before addCell
    // tests the sale flags. newFlags must be filled by then too.
    unlockBoosters(records);
    unlockTapAndShooterItems(records);
    newFlags = itemNewFlags();

    scrollView = kiln::ScrollView::create();
    scrollView->setAnchorPoint({0, 0});
    scrollView->setPosition(0, 1);
    scrollView->setContentSize({720, 1280});
    scrollView->setInnerContainerSize({720, kInnerHeight});
    addChild(scrollView);

    auto shooterSection = upperLeft("item/escapeUkonItemLabel.png", 0, 3015);
    scrollView->addChild(shooterSection, kLabelZOrder);
    float sectionHeight = shooterSection->getContentSize().height;
    // The strips hang below the section picture: strip 0 has its top at 3098 less the picture's
    // height, strip 1 another 252 lower.
    for (int j = 0; j < kStrips; ++j) {
        scrollView->addChild(upperLeft("StoryHistory/HistoryBackground2.png", 0,
                                       3098 - sectionHeight - 252.0f * static_cast<float>(j)),
                             kLabelZOrder);
    }
    addCell(getItem(ItemCatalogue::kShooterUnit), 214, 2936);

    shooterCountLabel = kiln::Label::createWithTTF("", font::kRodin, 28);
    shooterCountLabel->setName("escapeUkonItemNumLabel");
    shooterCountLabel->setTextColor({0, 0, 0, 255});
    shooterCountLabel->setAnchorPoint({0, 0.5f});
    shooterCountLabel->setPosition(400, 2840);
    refreshShooterCount();
    scrollView->addChild(shooterCountLabel, kLabelZOrder);

    scrollView->addChild(upperLeft("item/powerUpItemLabel.png", 0, 2760), kLabelZOrder);
    // Fills three columns row by row. Item 4 gets row 1 and column 1, so x = 95 + 190 = 285 and y
    // = 2660 - 170 = 2490. The kShooterUnit item already has its own place above.
    for (int i = 0; i < ItemCatalogue::kShooterUnit; ++i) {
        auto row = static_cast<float>(i / kColumns);
        auto column = static_cast<float>(i % kColumns);
        addCell(getItem(i), 95 + 190 * column, 2660 - 170 * row);
    }
    scrollView->jumpToTop();
    scheduleUpdate();
}

void ItemShop::addCell(Item& item, float x, float y) {
    std::shared_ptr<kiln::Node> cell = item.buttonSpriteItem(*this);
    int i = item.getIndex();
    cell->setName("itemCell" + std::to_string(i));
    cell->setAnchorPoint({0, 1});
    cell->setPosition(x, y);
    scrollView->addChild(cell, kCellZOrder);
    // The kShooterUnit test stands first, so newFlags is not indexed for that item. A mark also
    // needs the item on sale and not sold out. For item 4 at 285, 2490 it sits at 405, 2520 with
    // tag 404.
    if (i != ItemCatalogue::kShooterUnit && newFlags[static_cast<std::size_t>(i)] && item.shopOn &&
        item.sellOn && !item.soldOut) {
        auto mark = upperLeft("shop_new.png", x + 120, y + 30);
        mark->setName("itemNewMark" + std::to_string(i));
        scrollView->addChild(mark, kNewMarkZOrder, kNewMarkTag + i);
    }
}

void ItemShop::removeNewMark(int index) {
    scrollView->removeChildByTag(kNewMarkTag + index);
}

void ItemShop::update(float /*dt*/) {
    refreshShooterCount();
}

void ItemShop::refreshShooterCount() {
    shooterCountLabel->setString(
        fill(texts().shooterCount, {std::to_string(save::read(save::shooter)),
                                    std::to_string(save::read(save::shooterLimit))}));
}
