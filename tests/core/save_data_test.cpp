/*
 * Checks the typed save keys: their defaults, their stored names, and how values are kept. A key
 * carries its own name and default, so reading an unset key gives the default and leaves the store
 * untouched. Several tests look at the store directly or compare names, because those names are
 * what links a saved game to the code. The disk test writes, flushes and closes one harness, then
 * reads the values through another.
 */
#include "core/save_data.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/harness/harness.h"

namespace {

class SaveData : public ::testing::Test {
protected:
    milfos::test::Harness harness;
};

TEST_F(SaveData, FirstLaunchReadsTheStartingGame) {
    EXPECT_EQ(save::read(save::chinsuko), 0.0);
    EXPECT_EQ(save::read(save::productRate), 0.0);
    EXPECT_EQ(save::read(save::gameRound), 1);
    EXPECT_EQ(save::read(save::timeSpeed), 1);
    EXPECT_EQ(save::read(save::shotShell), 1);
    EXPECT_TRUE(save::read(save::bgmOn));
    EXPECT_TRUE(save::read(save::seOn));
    EXPECT_TRUE(save::read(save::localNotificationFlg));
    EXPECT_FALSE(save::read(save::beltConveyorOn[3]));
    EXPECT_EQ(save::read(save::controllerIndex("amoad")), -1);
    EXPECT_EQ(save::read(save::collectionOn(8)), "false");
    EXPECT_EQ(save::read(save::factoryCount(10)), 0);
    EXPECT_TRUE(harness.store().snapshot().empty()) << "reading writes nothing";
}

TEST_F(SaveData, CountersSaturateInsteadOfWrapping) {
    EXPECT_EQ(save::countUp(save::visitUkon), 1);
    // Goes straight to the store to put the counter one below the limit. The next count reaches
    // INT_MAX and the one after stays there, where a plain signed increment would overflow.
    harness.store().setInt(save::visitUkon.name, INT_MAX - 1);
    EXPECT_EQ(save::countUp(save::visitUkon), INT_MAX);
    EXPECT_EQ(save::countUp(save::visitUkon), INT_MAX);
    EXPECT_EQ(save::read(save::visitUkon), INT_MAX);
}

TEST_F(SaveData, IndexedKeyNames) {
    struct Case {
        // Holds its own copy of the name, since the key objects built in the table are temporaries
        // and are gone when the loop compares them.
        std::string built;
        const char* name;
    };
    const Case cases[] = {
        {save::factoryCount(0).name, "70000"},
        {save::factoryCount(4).name, "70004"},
        {save::factoryCount(10).name, "70010"},  // 70000 + 10, not "70000" + "10"
        {save::factoryRate(10).name, "FactoryRate10"},
        {save::collectionOn(3).name, "collectionOn3"},
        {save::collectionNewFlagForUkon(0).name, "CollectionNewFlagForUkon0"},
        {save::controllerIndex("BottomBanner2").name, "BottomBanner2_idx"},
        {save::itemField(save::ItemField::soldOut, 3, "false").name, "soldOut3"},
        {save::itemField(save::ItemField::soldOutItemSpraiteAddress, 42, "").name,
         "soldOutItemSpraiteAddress42"},
        {save::ukonField(save::UkonField::ukonSpriteAddress2, 8, "").name, "ukonSpriteAddress28"},
        {save::tapItems[0].name, "_tapItem1"},
        {save::tapItems[4].name, "_tapItem5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.built, c.name);
    }
}

// Buying item 2 writes "rewriteParam2"; ukon kind 2's fraction must not follow it.
TEST_F(SaveData, TheUkonFractionIsNotTheItemParameter) {
    save::write(save::itemField(save::ItemField::rewriteParam, 2, "10000"), "0.5");
    // The item key is "rewriteParam2" and the ukon key "ukonRewriteParam2", so the 0.5 written
    // above must not show and the default 0.1 is read.
    EXPECT_EQ(save::ukonField(save::UkonField::rewriteParam, 2, "0.1").name, "ukonRewriteParam2");
    EXPECT_EQ(save::read(save::ukonField(save::UkonField::rewriteParam, 2, "0.1")), "0.1");
}

TEST_F(SaveData, WrittenValuesReadBackUnderTheirType) {
    save::write(save::chinsuko, 12345.678);
    save::write(save::gameRound, 2);
    save::write(save::seOn, false);
    save::write(save::factoryCount(10), 3);
    save::flush();
    EXPECT_EQ(save::read(save::chinsuko), 12345.678);
    EXPECT_EQ(save::read(save::gameRound), 2);
    EXPECT_FALSE(save::read(save::seOn));
    // Reads by the literal name, so a change to both the writer and the reader of the key would
    // still be noticed.
    EXPECT_EQ(harness.store().getInt("70010", 0), 3);
}

TEST_F(SaveData, ProductRateKeepsSinglePrecision) {
    save::write(save::productRate, 200.0);
    EXPECT_EQ(save::read(save::productRate), 200.0);
    save::write(save::productRate, 0.1);
    EXPECT_EQ(save::read(save::productRate), static_cast<double>(0.1f));
    EXPECT_NE(save::read(save::productRate), 0.1);
    // Floats of this size are 8 apart: 123456789 lies between 123456784 and 123456792 and rounds
    // to the nearer, 123456792. The 200 above is exact as a float, so it comes back unchanged.
    save::write(save::productRate, 123456789.0);
    EXPECT_EQ(save::read(save::productRate), 123456792.0);
}

TEST_F(SaveData, StoredItemFieldWinsOverTheCatalogue) {
    auto cost = save::itemField(save::ItemField::itemCost, 5, "100");
    EXPECT_EQ(save::read(cost), "100");
    save::write(cost, "50");
    EXPECT_EQ(save::read(cost), "50");
    // Item 6 has nothing stored, so the override for item 5 must not affect it.
    EXPECT_EQ(save::read(save::itemField(save::ItemField::itemCost, 6, "1000")), "1000");
}

TEST(SaveDataOnDisk, SurvivesAReopenedStore) {
    milfos::test::TempDir dir;
    milfos::test::Harness::Options options;
    options.saveDir = dir.path();
    {
        milfos::test::Harness onDisk(options);
        save::write(save::productRate, 0.1);
        // A double holds this half exactly, while a float or a shortened decimal text would drop
        // it.
        save::write(save::grossChinsuko, 1e15 + 0.5);
        save::flush();
    }
    milfos::test::Harness reopened(options);
    EXPECT_EQ(save::read(save::productRate), static_cast<double>(0.1f));
    EXPECT_EQ(save::read(save::grossChinsuko), 1e15 + 0.5);
}

}  // namespace
