#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "game/collection/ukon.h"
#include "game/ukon/omikuzi_ukon.h"
#include "tests/harness/harness.h"

namespace {

class UkonRecords : public ::testing::Test {
protected:
    milfos::test::Harness harness;
};

TEST_F(UkonRecords, ReadsTheCatalogueWhenNothingIsStored) {
    auto shar = Ukon::create(4);
    EXPECT_EQ(shar->getUkonIndex(), 4);
    EXPECT_EQ(shar->getUkonName(), "赤い水洗のシャー");
    EXPECT_EQ(shar->getUkonSpriteAddress(), "collection/shar.png");
    EXPECT_EQ(shar->getUkonSpriteAddress2(), "collection/shar2.png");
    EXPECT_EQ(shar->getUkonBookSpriteAddress(), "collection/ukonBook05.png");
    EXPECT_EQ(shar->getUkonPattern(), 25);
    EXPECT_EQ(shar->getChinsuhoPattern(), 1);
    EXPECT_FLOAT_EQ(shar->getRewriteParam(), 0.30f);
    EXPECT_FALSE(shar->getCollectionOn());
    EXPECT_EQ(shar->getIndefiniteUkonSpriteAddress(), "collection/noUkon05.png");
    EXPECT_EQ(shar->getCollectionUkonSpriteAddress(), "collection/iconShar.png");
    EXPECT_FLOAT_EQ(shar->getUkonSize(), 1.4f);
    EXPECT_FLOAT_EQ(shar->getNextWaitingTime(), 120);
    EXPECT_EQ(Ukon::create(9), nullptr);
}

TEST_F(UkonRecords, StoredValuesReplaceTheCatalogueForTheirKindOnly) {
    harness.store().setString("ukonName2", "モラース改");
    harness.store().setString("ukonPattern2", "-7x");
    harness.store().setString("ukonSize2", "oops");
    harness.store().setString("collectionOn2", "TRUE");
    EXPECT_EQ(Ukon::create(2)->getUkonName(), "モラース改");
    EXPECT_EQ(Ukon::create(2)->getUkonPattern(), -7);
    EXPECT_FLOAT_EQ(Ukon::create(2)->getUkonSize(), 0) << "an unparsable float reads 0";
    EXPECT_FALSE(Ukon::create(2)->getCollectionOn()) << "only the exact text true sets it";
    EXPECT_EQ(Ukon::create(1)->getUkonName(), "ベンザアタック");

    harness.store().setString("collectionOn2", "true");
    EXPECT_TRUE(Ukon::create(2)->getCollectionOn());
}

// "rewriteParam" + n is item n's parameter; buying the item must leave the
// ukon's share of the stock alone.
TEST_F(UkonRecords, TheFractionHasItsOwnKey) {
    harness.store().setString("rewriteParam5", "2");
    EXPECT_FLOAT_EQ(Ukon::create(5)->getRewriteParam(), 0.33f);
    harness.store().setString("ukonRewriteParam5", "0.5");
    EXPECT_FLOAT_EQ(Ukon::create(5)->getRewriteParam(), 0.5f);
}

TEST(UkonLottery, BandsFollowTheLargestStockEverHeld) {
    struct Case {
        double record;
        int highest;
    };
    const std::vector<Case> cases{
        {0, 0},   {999, 0}, {1000, 1},     {9999, 1},      {10000, 2}, {100000, 3},
        {1e6, 4}, {1e7, 5}, {99999999, 5}, {100000000, 8}, {1e15, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OmikuziUkon::highestKind(c.record), c.highest) << c.record;
    }
}

// Over many seeded draws every kind of the band comes, about equally often,
// and no other kind does.
TEST(UkonLottery, DrawsUniformlyWithinTheBand) {
    for (double record : {999.0, 1000.0, 100000000.0}) {
        milfos::test::Harness harness;
        harness.store().setDouble("_maxPossessionChinsuko", record);
        const int kinds = OmikuziUkon::highestKind(record) + 1;
        const int draws = 900 * kinds;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            auto ukon = OmikuziUkon::Omikuzi();
            ASSERT_NE(ukon, nullptr);
            EXPECT_EQ(ukon->getUkonName(), Ukon::create(ukon->getUkonIndex())->getUkonName());
            ++counts[ukon->getUkonIndex()];
        }
        ASSERT_EQ(static_cast<int>(counts.size()), kinds) << record;
        for (const auto& [kind, count] : counts) {
            EXPECT_GE(kind, 0);
            EXPECT_LT(kind, kinds);
            EXPECT_NEAR(count, 900, 120) << "kind " << kind << " at record " << record;
        }
    }
}

TEST(UkonLottery, AStoredWaitingTimeChangesItsKindOnly) {
    milfos::test::Harness harness;
    harness.store().setDouble("_maxPossessionChinsuko", 1e5);
    harness.store().setString("nextWaitingTime3", "30.5");
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        auto ukon = OmikuziUkon::Omikuzi();
        seen.insert(ukon->getUkonIndex());
        EXPECT_FLOAT_EQ(ukon->getNextWaitingTime(), ukon->getUkonIndex() == 3 ? 30.5f : 120.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
