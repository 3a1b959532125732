/*
 * Checks bestPurchase against a table of small markets, each with its offers, the stock in hand,
 * the income and the offer expected to be bought. An empty expectation covers both saving up and
 * having nothing to buy. The cases weigh the time until a price is affordable together with the
 * time the gain needs to repay it.
 */
#include <gtest/gtest.h>

#include "app/autoplay_purchase.h"

namespace {

using milfos::app::bestPurchase;
using milfos::app::Purchase;

struct Case {
    const char* what;
    std::vector<Purchase> offers;
    double stock;
    double income;
    std::optional<int> bought;  // the index of the offer bought, if any
};

Purchase offer(int index, double price, double gain) {
    return {Purchase::Kind::Factory, index, price, gain};
}

TEST(AutoplayPurchase, BuysWhatPaysForItselfSoonestCountingTheWaitToAffordIt) {
    // In the second case, waiting (200 - 100) / 10 = 10 s and earning back 200 / 10 = 20 s beats
    // the 10 / 0.01 = 1000 s of the affordable offer.
    const Case cases[] = {
        {"the better payback, not the cheaper price",
         {offer(0, 10, 0.01), offer(1, 100, 1)},
         100,
         1,
         1},
        {"saves for a better one that is soon affordable",
         {offer(0, 10, 0.01), offer(1, 200, 10)},
         100,
         10,
         std::nullopt},
        {"a better one far off does not hold the purchase up",
         {offer(0, 10, 0.01), offer(1, 1e6, 1e4)},
         100,
         1,
         0},
        {"what brings nothing in is never bought", {offer(0, 10, 0), offer(1, 50, 1)}, 100, 1, 1},
        {"nothing affordable", {offer(0, 500, 1)}, 100, 0, std::nullopt},
        {"nothing on offer", {}, 100, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto best = bestPurchase(c.offers, c.stock, c.income);
        ASSERT_EQ(best.has_value(), c.bought.has_value());
        if (best) {
            EXPECT_EQ(best->index, *c.bought);
        }
    }
}

}  // namespace
