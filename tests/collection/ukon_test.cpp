/*
 * Checks how a ukon's record is put together and how the lottery picks one. A record takes each
 * field from the store if its key is there and otherwise from the shipped catalogue, which kKinds
 * repeats as the expected values. The lottery first turns the largest stock ever held into a
 * highest kind, then draws evenly from 0 up to it. Records and draws read the store, so a harness
 * has to be alive first; highestKind() works on its argument alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "game/collection/ukon.h"
#include "game/ukon/omikuzi_ukon.h"
#include "game/ukon/ukon_record.h"
#include "tests/harness/harness.h"

namespace {

// gtest builds a new fixture for each test, so keys stored by one test are gone in the next.
class UkonRecords : public ::testing::Test {
protected:
    milfos::test::Harness harness;
};

TEST_F(UkonRecords, ReadsTheCatalogueWhenNothingIsStored) {
    // Kinds count from 0 but their book and placeholder pictures from 1, so kind 4 has
    // "ukonBook05.png" and "noUkon05.png".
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
    // The kinds are 0 to 8; 9 is the first past the end and gives null, not a default record.
    EXPECT_EQ(Ukon::create(9), nullptr);
}

// The nine kinds as a fresh save reads them, every field.
struct UkonRow {
    const char* name;
    const char* stage;  // the stage pictures: collection/<stage>.png and <stage>2.png
    const char* icon;   // collection/icon<icon>.png
    int ukonPattern;
    // The share of the stock one round takes: 0.12 takes 12 from 100.
    float rewriteParam;
    float ukonSize;
};
// The position is the kind. The lottery test looks names up here by the drawn index, so the order
// must stay that of the catalogue.
constexpr UkonRow kKinds[9] = {
    {"タンク", "tank", "Tank", 0, 0.12f, 1.0f},
    {"ベンザアタック", "benzaattack", "Benzaattack", 10, 0.18f, 1.1f},
    {"危険獣モラース", "morasu", "Morasu", 130, 0.22f, 1.2f},
    {"モレデター", "moredeta", "Moredeta", 170, 0.26f, 1.3f},
    {"赤い水洗のシャー", "shar", "Shar", 25, 0.30f, 1.4f},
    {"フンバルト艦隊", "funbaruto", "Funbaruto", 220, 0.33f, 1.6f},
    {"ビッグ・ベン", "bigben", "Bigben", 60, 0.36f, 1.7f},
    {"メカ超獣ボットン", "botton", "Botton", 150, 0.39f, 1.8f},
    {"デマ・シター", "demashita", "Demashita", 120, 0.42f, 2.0f},
};

TEST_F(UkonRecords, EveryKindAsShipped) {
    for (int kind = 0; kind < 9; ++kind) {
        const UkonRow& row = kKinds[kind];
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::string stage = std::string("collection/") + row.stage;
        // One leading zero is enough, as kind + 1 goes no higher than 9: kind 8 gives "09".
        const std::string two = "0" + std::to_string(kind + 1);
        auto ukon = UkonRecord::create(kind);
        ASSERT_NE(ukon, nullptr);
        EXPECT_EQ(ukon->getUkonIndex(), kind);
        EXPECT_EQ(ukon->getUkonName(), row.name);
        EXPECT_EQ(ukon->getUkonSpriteAddress(), stage + ".png");
        EXPECT_EQ(ukon->getUkonSpriteAddress2(), stage + "2.png");
        EXPECT_EQ(ukon->getUkonBookSpriteAddress(), "collection/ukonBook" + two + ".png");
        EXPECT_EQ(ukon->getUkonPattern(), row.ukonPattern);
        EXPECT_EQ(ukon->getChinsuhoPattern(), 1);
        EXPECT_FLOAT_EQ(ukon->getRewriteParam(), row.rewriteParam);
        EXPECT_FALSE(ukon->getCollectionOn());
        EXPECT_EQ(ukon->getIndefiniteUkonSpriteAddress(), "collection/noUkon" + two + ".png");
        EXPECT_EQ(ukon->getCollectionUkonSpriteAddress(),
                  std::string("collection/icon") + row.icon + ".png");
        EXPECT_FLOAT_EQ(ukon->getUkonSize(), row.ukonSize);
        EXPECT_FLOAT_EQ(ukon->getNextWaitingTime(), 120);
    }
}

TEST_F(UkonRecords, StoredValuesReplaceTheCatalogueForTheirKindOnly) {
    harness.store().setString("ukonName2", "モラース改");
    // Numbers are stored as text and read as far as they parse: "-7x" gives -7. Text with no
    // number in front gives 0 and does not fall back to the catalogue's value.
    harness.store().setString("ukonPattern2", "-7x");
    harness.store().setString("ukonSize2", "oops");
    harness.store().setString("collectionOn2", "TRUE");
    EXPECT_EQ(Ukon::create(2)->getUkonName(), "モラース改");
    EXPECT_EQ(Ukon::create(2)->getUkonPattern(), -7);
    EXPECT_FLOAT_EQ(Ukon::create(2)->getUkonSize(), 0) << "an unparsable float reads 0";
    EXPECT_FALSE(Ukon::create(2)->getCollectionOn()) << "only the exact text true sets it";
    EXPECT_EQ(Ukon::create(1)->getUkonName(), "ベンザアタック");

    // Records made from now on see the new text; each check creates its own, so none holds an
    // older value.
    harness.store().setString("collectionOn2", "true");
    EXPECT_TRUE(Ukon::create(2)->getCollectionOn());
}

// "rewriteParam" + n is item n's parameter; buying the item must leave the
// ukon's share of the stock alone.
TEST_F(UkonRecords, TheFractionHasItsOwnKey) {
    harness.store().setString("rewriteParam5", "2");
    EXPECT_FLOAT_EQ(Ukon::create(5)->getRewriteParam(), 0.33f);
    // The second half proves that this key is really read; the first alone would also pass if the
    // store were ignored.
    harness.store().setString("ukonRewriteParam5", "0.5");
    EXPECT_FLOAT_EQ(Ukon::create(5)->getRewriteParam(), 0.5f);
}

TEST(UkonLottery, BandsFollowTheLargestStockEverHeld) {
    struct Case {
        double record;
        int highest;
    };
    // The limits are tried from both sides: 999 and 1000, 9999 and 10000. The last step goes from
    // 5 straight to 8, so kinds 6, 7 and 8 join together at 100000000.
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
    // The three records give bands of one, two and nine kinds.
    for (double record : {999.0, 1000.0, 100000000.0}) {
        // Made inside the loop, so each record starts with a fresh store and the earlier harness
        // is gone before the next is built.
        milfos::test::Harness harness;
        harness.store().setDouble("_maxPossessionChinsuko", record);
        const int kinds = OmikuziUkon::highestKind(record) + 1;
        // Scales with the band so that 900 of each kind are expected: 8100 draws for nine kinds.
        // The spread there is about 28, so the 120 allowed below is more than four times that.
        const int draws = 900 * kinds;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            auto ukon = OmikuziUkon::Omikuzi();
            ASSERT_NE(ukon, nullptr);
            // These two must stop the test, since the index is used on the nine rows of kKinds
            // next.
            ASSERT_GE(ukon->getUkonIndex(), 0);
            ASSERT_LT(ukon->getUkonIndex(), 9);
            EXPECT_EQ(ukon->getUkonName(), kKinds[ukon->getUkonIndex()].name)
                << "the drawn record is its kind's";
            ++counts[ukon->getUkonIndex()];
        }
        // As many different kinds as the band holds, each below its limit, means that none is
        // missing.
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
    // A record of 1e5 ends the band at kind 3, so the changed kind is among the four drawn.
    harness.store().setDouble("_maxPossessionChinsuko", 1e5);
    harness.store().setString("nextWaitingTime3", "30.5");
    std::set<int> seen;
    // With four kinds, 200 draws all but rule out missing one, which the set compared at the end
    // relies on.
    for (int i = 0; i < 200; ++i) {
        auto ukon = OmikuziUkon::Omikuzi();
        seen.insert(ukon->getUkonIndex());
        EXPECT_FLOAT_EQ(ukon->getNextWaitingTime(), ukon->getUkonIndex() == 3 ? 30.5f : 120.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
