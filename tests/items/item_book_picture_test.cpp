#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/save_data.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "tests/items/item_shop_fixture.h"

namespace {

// Draws detail pages as the player sees them; with MILFOS_SHOT_DIR set, the
// frames are kept there as PNGs for looking at them.
class ItemBookPicture : public milfos::test::ItemShopFixture {
protected:
    void SetUp() override {
        frame = kiln::OffscreenFrame::createAtDesignSize();
        ASSERT_TRUE(frame);
        save::write(save::shooterLimit, 10);
        for (int kind = 0; kind <= 10; ++kind) {
            save::write(save::factoryCount(kind), 100);  // every booster on sale
        }
    }

    kiln::Image draw() { return frame->draw(harness.engine().director()); }

    // The columns where a drawing differs from the empty page, in the rows of
    // the price area (design y 460 to 570): first and last, or -1 for none.
    static std::pair<int, int> inkColumns(const kiln::Image& drawn, const kiln::Image& empty) {
        int first = -1;
        int last = -1;
        for (int row = drawn.height - 570; row < drawn.height - 460; ++row) {
            for (int x = 0; x < drawn.width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(row) * drawn.width + x) * 4;
                int difference = 0;
                for (std::size_t c = 0; c < 3; ++c) {
                    difference =
                        std::max(difference, std::abs(drawn.rgba[at + c] - empty.rgba[at + c]));
                }
                if (difference > 24) {
                    first = first < 0 ? x : std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    std::unique_ptr<kiln::OffscreenFrame> frame;
};

// The coin stands left of the price text and never touches its first digit,
// from the shortest price to the longest, and for the shooter unit as its
// price grows with the shells held.
TEST_F(ItemBookPicture, TheCoinStaysClearOfThePrice) {
    struct Case {
        int item;
        int held;
    };
    std::vector<Case> cases = {{42, 0}, {42, 1}, {42, 5}, {42, 10}};
    open();
    std::map<std::size_t, int> itemOfPriceLength;
    for (int item = 0; item < 42; ++item) {
        itemOfPriceLength.emplace(format::formatNumber(shop->getItem(item).itemCost).size(), item);
    }
    for (const auto& [length, item] : itemOfPriceLength) {
        cases.push_back({item, 0});
    }
    constexpr int kGap = 2;  // clear pixels wanted between the coin and the text
    for (const Case& c : cases) {
        save::write(save::shooter, c.held);
        open();
        shop->getItem(c.item).createItemBook(*shop);
        harness.stepSeconds(0.3);  // grown in
        kiln::Node* coin = page()->getChildByName("itemCoin");
        kiln::Node* price = page()->getChildByName("shooterCostLabel");
        ASSERT_TRUE(coin && price);
        if (const char* dir = std::getenv("MILFOS_SHOT_DIR")) {
            kiln::savePng(draw(), std::string(dir) + "/item_book_price_" + std::to_string(c.item) +
                                      "_" + std::to_string(c.held) + ".png");
        }
        // Only the two are drawn from here on: the frames come quicker.
        shop->getScrollView()->setVisible(false);
        for (const auto& child : page()->getChildren()) {
            child->setVisible(child.get() == coin || child.get() == price);
        }
        coin->setVisible(false);
        price->setVisible(false);
        const kiln::Image empty = draw();
        coin->setVisible(true);
        const int coinRight = inkColumns(draw(), empty).second;
        coin->setVisible(false);
        price->setVisible(true);
        const int priceLeft = inkColumns(draw(), empty).first;
        ASSERT_GE(coinRight, 0) << "the coin shows";
        EXPECT_LT(coinRight + kGap, priceLeft)
            << "item " << c.item << " with " << c.held << " held: \""
            << static_cast<kiln::Label*>(price)->getString() << "\" starts at x " << priceLeft
            << ", the coin reaches x " << coinRight;
    }
}

}  // namespace
