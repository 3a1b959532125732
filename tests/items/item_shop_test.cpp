/*
 * Drives the item shop as a player would and compares what shows with what the save store holds. A
 * scenario writes counts or item flags into the store, calls open(), and then reads cells, marks
 * and the detail page back through the fixture. The order matters: the looks are expected to
 * follow what was stored before open(), so progress is written first and the shop is opened again
 * after a change. Taps and drags go through the harness, and their effects are checked both on the
 * screen and in the stored item fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/save_data.h"
#include "engine/scene/scroll_view.h"
#include "tests/items/item_shop_fixture.h"

namespace {

using milfos::test::Look;
using save::ItemField;

class ItemShopScenario : public milfos::test::ItemShopFixture {};

TEST_F(ItemShopScenario, FreshStoreLooks) {
    open();
    // These four items have looks of their own. Together with the two loops below, which take 1 to
    // 4 and 7 to 41, they cover all 43 items from 0 to 42, so no cell is left unchecked.
    std::vector<std::pair<int, Look>> expected{
        {0, Look::locked}, {5, Look::onSale}, {6, Look::locked}, {42, Look::onSale}};
    for (int i : {1, 2, 3, 4}) {
        expected.emplace_back(i, Look::placeholder);
    }
    for (int i = 7; i <= 41; ++i) {
        expected.emplace_back(i, Look::placeholder);
    }
    for (auto [item, want] : expected) {
        // Looks are compared by name so that a failure prints a word and not a bare enum value.
        EXPECT_EQ(milfos::test::lookName(look(item)), milfos::test::lookName(want))
            << "item " << item;
    }
    EXPECT_EQ(shop->getItem(5).currentPrice(), 100);
    EXPECT_EQ(shop->getItem(42).currentPrice(), 100);
}

TEST_F(ItemShopScenario, LayoutOfTheScrollContent) {
    open();
    kiln::ScrollView& view = *shop->getScrollView();
    EXPECT_EQ(view.getContentSize(), kiln::Size(720, 1280));
    EXPECT_EQ(view.getInnerContainerSize(), kiln::Size(720, 3120));
    EXPECT_EQ(view.getPosition(), kiln::Vec2(0, 1));
    // The offset is the view's height less the content's, 1280 - 3120 = -1840, at the top.
    // Scrolling down the list raises it towards 0.
    EXPECT_FLOAT_EQ(view.getScrollY(), 1280 - 3120) << "scrolled to the top";

    EXPECT_EQ(cell(42).getPosition(), kiln::Vec2(214, 2936));
    EXPECT_EQ(cell(0).getPosition(), kiln::Vec2(95, 2660));
    EXPECT_EQ(cell(5).getPosition(), kiln::Vec2(475, 2490));
    // Item 41 is in row 41 / 3 = 13 and column 41 % 3 = 2, which gives x = 95 + 190 * 2 = 475 and
    // y = 2660 - 2210 = 450.
    EXPECT_EQ(cell(41).getPosition(), kiln::Vec2(475, 2660 - 170 * 13));
    EXPECT_EQ(cell(41).getAnchorPoint(), kiln::Vec2(0, 1));
    EXPECT_EQ(cell(41).getLocalZOrder(), 3);

    // A new mark is a child of the scroll view beside its cell, not inside it, and is found by the
    // base tag plus the item's number. Its place is therefore given as the cell's corner plus
    // (120, 30), and its z has to be above the cell's 3 to show over it.
    kiln::Node* mark = view.getChildByTag(ItemShop::kNewMarkTag + 5);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPosition(), kiln::Vec2(475 + 120, 2490 + 30));
    EXPECT_EQ(mark->getLocalZOrder(), 4);

    // Headings and background strips, upper left, behind the cells.
    std::vector<kiln::Vec2> headings;
    std::vector<kiln::Vec2> strips;
    float headingHeight = 0;
    // Neither headings nor strips are looked up by name here, so they are told from the other
    // children by their picture. The positions are collected in child order, and the checks below
    // rely on that order running from top to bottom.
    for (const auto& child : view.getChildren()) {
        std::string picture = pictureOf(*child);
        bool heading =
            picture == "item/escapeUkonItemLabel.png" || picture == "item/powerUpItemLabel.png";
        if (!heading && picture != "StoryHistory/HistoryBackground2.png") {
            continue;
        }
        EXPECT_EQ(child->getAnchorPoint(), kiln::Vec2(0, 1)) << picture;
        EXPECT_EQ(child->getLocalZOrder(), 2) << picture;
        if (picture == "item/escapeUkonItemLabel.png") {
            headingHeight = child->getContentSize().height;
        }
        (heading ? headings : strips).push_back(child->getPosition());
    }
    EXPECT_EQ(headings, (std::vector<kiln::Vec2>{{0, 3015}, {0, 2760}}));
    ASSERT_EQ(strips.size(), 12u);
    // The strips are measured from the heading's height, so a height left at 0 would mean the
    // heading was not found and would make the expected places below wrong.
    ASSERT_GT(headingHeight, 0);
    for (std::size_t j = 0; j < strips.size(); ++j) {
        // Each strip begins 252 under the one before. The twelfth, j = 11, is expected at 3098 -
        // 2772 = 326, less the heading's height.
        EXPECT_EQ(strips[j], kiln::Vec2(0, 3098 - headingHeight - 252.0f * j)) << "strip " << j;
    }

    auto* count = dynamic_cast<kiln::Label*>(view.getChildByName("escapeUkonItemNumLabel"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "× 0 (最大:0個)");
    EXPECT_EQ(count->getPosition(), kiln::Vec2(400, 2840));
    EXPECT_EQ(count->getTextColor(), (kiln::Color4B{0, 0, 0, 255}));
}

TEST_F(ItemShopScenario, CountsPutItemsOnSale) {
    // A case holds its progress as a function, not as ready values, because it may only write to
    // the store after the loop has wiped it.
    struct Case {
        const char* what;
        std::function<void()> progress;
        std::vector<std::pair<int, Look>> looks;
    };
    // The returned lambda captures by value, since it runs long after this call's kind and count
    // are gone.
    auto owned = [](int kind, int count) {
        return [=] { save::write(save::factoryCount(kind), count); };
    };
    // The position in the list is the tap level, so a case for a later level also gives the counts
    // of the earlier ones: taps({100, 500}) writes 100 to level 0 and 500 to level 1.
    auto taps = [](std::vector<int> counts) {
        return [=] {
            for (std::size_t level = 0; level < counts.size(); ++level) {
                save::write(save::tapItems[level], counts[level]);
            }
        };
    };
    // Kind k has the three items from 9 + 3 * k on, so kind 8 has 33 to 35. Many cases stand on
    // either side of a threshold: 19 units of kind 0 leave item 10 locked and 20 put it on sale,
    // while 54 and 55 units of kind 9 do the same for item 38. The tap cases also show the chain
    // of items 0 to 4, where the next one turns from placeholder to locked once the one before is
    // on sale.
    const Case cases[] = {
        {"1 unit of kind 0",
         owned(0, 1),
         {{9, Look::onSale}, {10, Look::locked}, {11, Look::locked}}},
        {"19 units of kind 0",
         owned(0, 19),
         {{9, Look::onSale}, {10, Look::locked}, {11, Look::locked}}},
        {"20 units of kind 0",
         owned(0, 20),
         {{9, Look::onSale}, {10, Look::onSale}, {11, Look::locked}}},
        {"35 units of kind 0",
         owned(0, 35),
         {{9, Look::onSale}, {10, Look::onSale}, {11, Look::locked}}},
        {"100 units of kind 0",
         owned(0, 100),
         {{9, Look::onSale}, {10, Look::onSale}, {11, Look::onSale}}},
        {"35 units of kind 10",
         owned(10, 35),
         {{39, Look::onSale}, {40, Look::onSale}, {41, Look::onSale}, {38, Look::placeholder}}},
        {"89 units of kind 8",
         owned(8, 89),
         {{33, Look::onSale}, {34, Look::onSale}, {35, Look::locked}}},
        {"100 units of kind 8",
         owned(8, 100),
         {{33, Look::onSale}, {34, Look::onSale}, {35, Look::onSale}}},
        {"54 units of kind 9",
         owned(9, 54),
         {{36, Look::onSale}, {37, Look::onSale}, {38, Look::locked}}},
        {"55 units of kind 9",
         owned(9, 55),
         {{36, Look::onSale}, {37, Look::onSale}, {38, Look::onSale}}},
        {"99 taps at power 1", taps({99}), {{0, Look::locked}, {1, Look::placeholder}}},
        {"100 taps at power 1",
         taps({100}),
         {{0, Look::onSale}, {1, Look::locked}, {2, Look::placeholder}}},
        {"500 taps at power 20", taps({100, 500}), {{1, Look::onSale}, {2, Look::locked}}},
        {"1200 taps at power 400", taps({100, 500, 1200}), {{2, Look::onSale}, {3, Look::locked}}},
        {"2000 taps at power 10000",
         taps({100, 500, 1200, 2000}),
         {{3, Look::onSale}, {4, Look::locked}}},
        {"3500 taps at power 1000000", taps({100, 500, 1200, 2000, 3500}), {{4, Look::onSale}}},
        {"1999 taps at power 10000",
         taps({100, 500, 1200, 1999}),
         {{3, Look::locked}, {4, Look::placeholder}}},
        {"limit 2 bought",
         [] { save::write(ItemCatalogue::key(ItemField::soldOut, 5), "true"); },
         {{5, Look::soldOut}, {6, Look::onSale}, {7, Look::placeholder}}},
        {"limits 2, 4 and 7 bought",
         [] {
             // Items 5 to 8 follow one another: buying one puts the next on sale. With 5, 6 and 7
             // sold out, 8 is the one to buy.
             for (int item : {5, 6, 7}) {
                 save::write(ItemCatalogue::key(ItemField::soldOut, item), "true");
             }
         },
         {{6, Look::soldOut}, {7, Look::soldOut}, {8, Look::onSale}}},
    };
    for (const Case& c : cases) {
        // The wipe keeps one case's counts and flags from reaching the next. It has to come before
        // progress(), and open() after both.
        harness.store().wipe();
        c.progress();
        open();
        for (auto [item, want] : c.looks) {
            EXPECT_EQ(milfos::test::lookName(look(item)), milfos::test::lookName(want))
                << c.what << ", item " << item;
        }
    }
}

// Twenty units of kind 3 reach items 18 and 19 but not 20, as 9 + 3 * 3 = 18 is the kind's first
// item. Opening the shop is what writes their sellOn flags; nothing here sets them by hand.
TEST_F(ItemShopScenario, GoingOnSaleIsStoredAndLasts) {
    save::write(save::factoryCount(3), 20);
    save::write(save::tapItems[0], 100);
    open();
    EXPECT_EQ(storedItemField(ItemField::sellOn, 18), "true");
    EXPECT_EQ(storedItemField(ItemField::sellOn, 19), "true");
    EXPECT_EQ(storedItemField(ItemField::sellOn, 20), "false");
    EXPECT_EQ(storedItemField(ItemField::sellOn, 0), "true");
    EXPECT_EQ(storedItemField(ItemField::shopOn, 19), "false") << "being shown is not stored";

    // Wiping removes the hundred taps that earned the sale, so only the flag written next can
    // account for the look.
    harness.store().wipe();
    save::write(ItemCatalogue::key(ItemField::sellOn, 0), "true");
    open();
    EXPECT_EQ(milfos::test::lookName(look(0)), milfos::test::lookName(Look::onSale))
        << "the stored flag alone keeps it on sale";
}

TEST_F(ItemShopScenario, NewMarksGoWithTheFirstLook) {
    save::write(save::factoryCount(0), 20);
    // Twenty units of kind 0 would put item 9 on sale as well as item 10. The stored flag makes it
    // sold out instead, which must keep the mark away.
    save::write(ItemCatalogue::key(ItemField::soldOut, 9), "true");
    open();
    EXPECT_TRUE(hasNewMark(5));
    EXPECT_TRUE(hasNewMark(10));
    EXPECT_FALSE(hasNewMark(9)) << "sold out";
    EXPECT_FALSE(hasNewMark(0)) << "locked";
    EXPECT_FALSE(hasNewMark(11)) << "locked";
    EXPECT_FALSE(hasNewMark(42)) << "looked at from the start";

    ASSERT_TRUE(harness.tap("itemCell5"));
    EXPECT_NE(page(), nullptr);
    EXPECT_FALSE(hasNewMark(5));
    EXPECT_EQ(storedItemField(ItemField::itemTap, 5), "true");
    EXPECT_TRUE(hasNewMark(10)) << "other marks stay";

    // Opening again shows that the mark stays away because of the stored itemTap field, and not
    // just because the tap removed its node.
    open();
    EXPECT_FALSE(hasNewMark(5)) << "gone for good";
    EXPECT_TRUE(hasNewMark(10));
}

TEST_F(ItemShopScenario, OnlyATapOnACellOpensIt) {
    open();
    // The drag starts inside cell 5, so a cell that took every press for a tap would open its page
    // here.
    kiln::Vec2 centre = cell(5).convertToWorldSpace({85, 80});
    harness.drag(centre, centre + kiln::Vec2(0, 40), 8);
    harness.stepSeconds(1);
    EXPECT_EQ(page(), nullptr) << "a drag scrolls";
    EXPECT_TRUE(hasNewMark(5));
    // Moving the finger up by 40 must have raised the offset above its starting value of -1840.
    EXPECT_GT(shop->getScrollView()->getScrollY(), 1280 - 3120);

    ASSERT_TRUE(harness.tap("itemCell5"));
    ASSERT_NE(page(), nullptr);
    // The list must hold exactly this one file, so an effect played twice would fail too.
    EXPECT_EQ(harness.audio().filesOf("playEffect"), std::vector<std::string>{"popup.ogg"});
}

TEST_F(ItemShopScenario, PlaceholdersDoNotOpenAndAnOpenPageBlocksTheCells) {
    open();
    ASSERT_TRUE(harness.tap("itemCell1"));
    EXPECT_EQ(page(), nullptr);

    ASSERT_TRUE(harness.tap("itemCell0"));
    ASSERT_NE(page(), nullptr);
    // The tap's own result is left unchecked. What counts is that no second page joins the shop's
    // children and that item 5 keeps its mark, which a page opened for it would have taken away.
    harness.tap("itemCell5");
    EXPECT_EQ(shop->getChildrenCount(), 2u) << "the scroll view and one page";
    EXPECT_TRUE(hasNewMark(5));
}

}  // namespace
