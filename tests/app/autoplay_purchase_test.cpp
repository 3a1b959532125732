/*
 * Checks how the automatic player weighs and picks purchases. One test feeds bestPurchase a table
 * of offers with a stock and an income, and compares the index it chooses, or its choice of
 * nothing, with the table. The other stores extreme values for a tap item, builds an ItemRecord
 * from them and passes it to itemPurchase, where an offer that comes back must have a positive,
 * finite gain.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "app/autoplay_purchase.h"
#include "core/save_data.h"
#include "game/items/item_catalogue.h"
#include "game/items/item_record.h"
#include "tests/harness/harness.h"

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

// The kind is the same for each offer in the table, so a choice can rest only on price, gain,
// stock and income.
Purchase offer(int index, double price, double gain) {
    return {Purchase::Kind::Factory, index, price, gain};
}

TEST(AutoplayPurchase, BuysWhatPaysForItselfSoonestCountingTheWaitToAffordIt) {
    // Worked numbers: a price of 100 gaining 1 pays back in 100, against 10 / 0.01 = 1000 for the
    // cheaper offer. The price of 200 is 100 short, which an income of 10 gathers in 10; with its
    // payback of 20 that makes 30, still under 1000, so nothing is bought yet. The price of 1e6
    // takes about 1e6 to gather at an income of 1, so the cheap offer wins.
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
        // This has to stop the test on a mismatch: past it, a best offer implies an expected
        // index, so c.bought can be dereferenced.
        ASSERT_EQ(best.has_value(), c.bought.has_value());
        if (best) {
            EXPECT_EQ(best->index, *c.bought);
        }
    }
}

}  // namespace

namespace {

// The automatic player weighs the items of a hostile save as the game reads
// them, without an overflow: a tap item's power far beyond an int, no number
// at all, or the largest int against the weakest tap.
TEST(AutoplayPurchase, AHostileTapItemIsWeighedWithoutOverflow) {
    milfos::test::Harness harness;
    const auto& rows = ItemCatalogue::rows();
    int tapItem = 0;
    // The scan has no end check and relies on the catalogue holding a TapPower row.
    while (ItemCatalogue::effect(rows[static_cast<std::size_t>(tapItem)].rewriteParamName) !=
           ItemEffect::TapPower) {
        ++tapItem;
    }
    for (auto field : {save::ItemField::shopOn, save::ItemField::sellOn}) {
        save::write(ItemCatalogue::key(field, tapItem), "true");
    }
    for (const char* param : {"3e38", "-3e38", "nan", "2147483647", "-2147483648"}) {
        for (int tapPower : {INT_MIN, 1, INT_MAX}) {
            SCOPED_TRACE(std::string(param) + " against " + std::to_string(tapPower));
            save::write(ItemCatalogue::key(save::ItemField::rewriteParam, tapItem), param);
            const ItemRecord item(tapItem);
            const auto offer =
                milfos::app::itemPurchase(item, {}, tapPower, 2, milfos::app::IncomeShares{1, 1});
            // No offer is an accepted answer too. A gain of NaN fails the first check, since no
            // comparison with NaN holds.
            if (offer) {
                EXPECT_GT(offer->gain, 0);
                EXPECT_TRUE(std::isfinite(offer->gain));
            }
        }
    }
}

}  // namespace
