/*
 * Tests the eleven factory bands that a generator builds from the save store: their order, texts,
 * prices and pictures, and the factor that sold boosters put on their rate. A test first writes
 * counts and item fields to the store, then calls generate(), which hangs new bands on a new
 * container in the running scene. Writes have to come before that call, since the checks expect
 * the bands to show what was stored when they were built. The booster tests go through factors(),
 * which turns the rates back into one whole factor for each kind.
 */
#include "game/factories/factory_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "game/factories/factory.h"
#include "tests/factories/factory_fixture.h"

namespace {

// Indexed by kind, 0 to 10. No entry may be zero, because factors() divides by it.
constexpr std::array<float, 11> kCapacity{0.1f, 0.5f, 2,      12,      50,      126,
                                          500,  8888, 136295, 2299999, 22000000};

class FactoryCatalogue : public milfos::test::FactoryFixture {
protected:
    explicit FactoryCatalogue(kiln::Language language = kiln::Language::Japanese)
        : FactoryFixture(language) {}

    // Each call puts another container on the scene, and the member then points to the newest;
    // earlier ones stay on the scene.
    std::vector<std::shared_ptr<Factory>> generate(bool tutorial = false) {
        container = kiln::Node::create();
        scene->addChild(container);
        std::vector<std::shared_ptr<Factory>> factories;
        FactoryGenerator().generateFactory(factories, *container, tutorial);
        return factories;
    }

    // With one unit of every kind owned the rate is the capacity times the factor.
    std::array<int, 11> factors() {
        // Overwrites the stored counts of all kinds, so a test that needs other counts must not
        // use this helper.
        for (int k = 0; k < 11; ++k) {
            save::write(save::factoryCount(k), 1);
        }
        std::array<int, 11> found{};
        std::vector<std::shared_ptr<Factory>> factories = generate();
        for (int k = 0; k < 11; ++k) {
            // Adding a half rounds to the nearest whole number: a quotient of 19.9999 from float
            // arithmetic gives 20, where plain truncation would give 19.
            found[k] = static_cast<int>(factories[k]->getRatePerSeconds() / kCapacity[k] + 0.5);
        }
        return found;
    }

    // Marks an item as sold. A null target or multiplier leaves that field out of the store, which
    // is different from storing an empty text.
    static void sell(int item, const char* target, const char* multiplier) {
        using save::ItemField;
        save::write(save::itemField(ItemField::soldOut, item, "false"), "true");
        if (target) {
            save::write(save::itemField(ItemField::rewriteParamName, item, ""), target);
        }
        if (multiplier) {
            save::write(save::itemField(ItemField::rewriteParam, item, ""), multiplier);
        }
    }

    std::shared_ptr<kiln::Node> container;
};

TEST_F(FactoryCatalogue, FreshStoreBuildsElevenKindsInOrder) {
    auto factories = generate();
    ASSERT_EQ(factories.size(), 11u);
    EXPECT_EQ(container->getChildrenCount(), 11u);
    const char* names[] = {"職人",     "TNK48",      "3Dプリンタ",     "政治家",
                           "秘密工場", "ちんす鉱山", "遺伝子改良技術", "ちんす講",
                           "核融合",   "宇宙論",     "うこん反転装置"};
    // Prices with none owned. They are doubles because the last two do not fit in 32 bits.
    const double prices[] = {15,     100,     400,      2500,       12000,      55000,
                             250000, 1777777, 13333333, 4400000000, 78000000000};
    for (int k = 0; k < 11; ++k) {
        const Factory& f = *factories[k];
        EXPECT_EQ(f.getFactoryTypeNumber(), k);
        EXPECT_EQ(f.getMyName(), names[k]);
        EXPECT_EQ(f.getNumbers(), 0);
        EXPECT_EQ(f.getPrice(), prices[k]);
        EXPECT_EQ(f.getCapacity(), kCapacity[k]);
        EXPECT_EQ(f.getMaxNumber(), 100);
        EXPECT_TRUE(f.getbuttonEnabled());
        EXPECT_EQ(f.getParent(), container.get());
        EXPECT_EQ(f.getLocalZOrder(), 2);
        // The generator lays nothing out: the bands all start at the container's origin.
        EXPECT_EQ(f.getPosition(), kiln::Vec2(0, 0));
    }
    EXPECT_EQ(factories[0]->getRate(), 7);
    EXPECT_EQ(factories[10]->getRate(), 3984);
    EXPECT_EQ(factors(), (std::array<int, 11>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

class FactoryCatalogueInEnglish : public FactoryCatalogue {
protected:
    // The language is handed to the harness when it is built, so English needs a fixture of its
    // own.
    FactoryCatalogueInEnglish() : FactoryCatalogue(kiln::Language::English) {}
};

TEST_F(FactoryCatalogueInEnglish, BandsNameTheirKindsInEnglish) {
    struct Case {
        int kind;
        int owned;
        const char* count;
    };
    // A kind with none owned hides its name behind question marks, and counts are grouped in
    // thousands.
    const Case cases[] = {
        {0, 1, "Artisan : 1"},
        {1, 0, "??? : 0"},
        {2, 12, "3D Printer : 12"},
        {10, 1234, "Ukon Reverser : 1,234"},
    };
    for (const Case& c : cases) {
        save::write(save::factoryCount(c.kind), c.owned);
    }
    auto factories = generate();
    for (const Case& c : cases) {
        auto* label = factories[c.kind]->getChildByName<kiln::Label>("countLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.count);
    }
}

TEST_F(FactoryCatalogue, PicturePaths) {
    auto factories = generate();
    struct Case {
        int kind;
        const char* icon;
        const char* band;
        const char* popup;
        const char* before;
    };
    // File numbers are the kind plus one. Icons and bands use them unpadded, popups pad them to
    // two digits, so kinds 8 and 9 test the step from 09 to 10.
    const Case cases[] = {
        {0, "Factories/icon1.png", "Factories/factory_bg_1.png", "Factories/maingamePopupBg01.png",
         "Factories/maingamePopupBg-before01.png"},
        {8, "Factories/icon9.png", "Factories/factory_bg_9.png", "Factories/maingamePopupBg09.png",
         "Factories/maingamePopupBg-before09.png"},
        {9, "Factories/icon10.png", "Factories/factory_bg_10.png",
         "Factories/maingamePopupBg10.png", "Factories/maingamePopupBg-before10.png"},
        {10, "Factories/icon11.png", "Factories/factory_bg_11.png",
         "Factories/maingamePopupBg11.png", "Factories/maingamePopupBg-before11.png"},
    };
    for (const Case& c : cases) {
        const Factory& f = *factories[c.kind];
        EXPECT_EQ(f.getImagePath(), c.icon);
        EXPECT_EQ(f.getBgImagePath(), c.band);
        EXPECT_EQ(f.getpopupBgImagePath(), c.popup);
        EXPECT_EQ(f.getpopupBgImagePathBeforeBuy(), c.before);
    }
}

TEST_F(FactoryCatalogue, CountsComeFromTheStore) {
    save::write(save::factoryCount(10), 3);
    save::write(save::factoryCount(0), 25);
    harness.store().setInt("7000010", 99);  // "70000" followed by "10" is not kind 10's key
    auto factories = generate();
    EXPECT_EQ(factories[10]->getNumbers(), 3);
    EXPECT_EQ(factories[0]->getNumbers(), 25);
    EXPECT_EQ(factories[1]->getNumbers(), 0);
    // Each unit owned raises the price by 15 percent: 15 x 1.15^25 is about 493.8. The comparison
    // is exact, so the price must not be rounded.
    EXPECT_EQ(factories[0]->getPrice(), 15 * std::pow(1.15, 25));
}

TEST_F(FactoryCatalogue, ANegativeStoredCountCountsAsNoneOwned) {
    save::write(save::factoryCount(5), -4);
    // Capture has to begin before generating, as the complaint is printed while the bands are
    // built. It must contain 70005, the store key of kind 5.
    testing::internal::CaptureStderr();
    auto factories = generate();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(factories[5]->getNumbers(), 0);
    EXPECT_EQ(factories[5]->getRatePerSeconds(), 0);
    EXPECT_NE(factories[5]->getChildByTag(Factory::kNotYetTag), nullptr);
    EXPECT_NE(said.find("70005"), std::string::npos) << said;
}

TEST_F(FactoryCatalogue, GeneratingWritesNothing) {
    save::write(save::factoryCount(2), 4);
    sell(15, "2", "2");
    // Taken after the setup writes, so any difference later comes from generating.
    auto before = harness.store().snapshot();
    generate();
    EXPECT_EQ(harness.store().snapshot(), before);
}

TEST_F(FactoryCatalogue, TutorialBandsDoNotReact) {
    save::write(save::factoryCount(1), 2);
    sell(12, "1", "20");
    auto factories = generate(true);
    for (const auto& f : factories) {
        EXPECT_FALSE(f->getbuttonEnabled());
        EXPECT_FALSE(f->getChildByTag<kiln::Button>(Factory::kButtonTag)->isTouchEnabled());
    }
    EXPECT_EQ(factories[1]->getNumbers(), 2);
    // Two units x 0.5 x the booster's 20 = 20: a tutorial band ignores touches but still counts
    // its units and boosters.
    EXPECT_EQ(factories[1]->getRatePerSeconds(), 20);
}

struct Sale {
    int item;
    const char* target;      // null: not stored, the catalogue's value counts
    const char* multiplier;  // likewise
};

// Lists the expected factor of all eleven kinds, so a booster that also raises a wrong kind fails
// the case.
struct FactorCase {
    const char* what;
    std::vector<Sale> sales;
    std::array<int, 11> factors;
};

TEST_F(FactoryCatalogue, FactorIsTheLargestBoosterSoldForTheKind) {
    // Stored fields win over the catalogue: item 9 aimed at "7" raises kind 7. With both fields
    // null the catalogue decides, which gives 200 to kind 1 for item 14 and to kind 10 for item
    // 41. Boosters of 2 and 20 give 20, not 40. For "20.5" the rounding in factors() would show 21
    // if the fraction were kept, so 20 proves it is cut off before the rate is worked out.
    const FactorCase cases[] = {
        {"all three of kind 0",
         {{9, "0", "2"}, {10, "0", "20"}, {11, "0", "200"}},
         {200, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"the largest, not the product",
         {{12, "1", "2"}, {13, "1", "20"}},
         {1, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"a stored target names the kind raised",
         {{24, "5", "2"}},
         {1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1}},
        {"any booster may name any kind", {{9, "7", "200"}}, {1, 1, 1, 1, 1, 1, 1, 200, 1, 1, 1}},
        {"multipliers 0 and 1 leave the factor",
         {{18, "3", "0"}, {19, "3", "1"}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"20.5 counts as 20", {{39, "10", "20.5"}}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 20}},
        {"a multiplier that is no number counts as 0",
         {{36, "9", "abc"}, {37, "9", ""}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"a target outside the kinds is ignored",
         {{30, "11", "200"}, {31, "-1", "200"}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"items outside 9 to 41 never count",
         {{8, "3", "200"}, {42, "3", "200"}, {0, "3", "200"}, {43, "3", "200"}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"unstored fields of a sold item are the catalogue's",
         {{14, nullptr, nullptr}},
         {1, 200, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"the last booster of the last kind",
         {{41, nullptr, nullptr}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 200}},
    };
    for (const FactorCase& c : cases) {
        // Clears the sales of the case before; factors() then writes the counts again.
        harness.store().wipe();
        for (const Sale& s : c.sales) {
            sell(s.item, s.target, s.multiplier);
        }
        EXPECT_EQ(factors(), c.factors) << c.what;
    }
}

TEST_F(FactoryCatalogue, OnlyTheExactTextTrueMeansSold) {
    // Covers other capitals, other words for yes and a trailing space, so the text is neither
    // trimmed nor folded to one case.
    for (const char* flag : {"TRUE", "yes", "1", "true "}) {
        harness.store().wipe();
        save::write(save::itemField(save::ItemField::soldOut, 11, "false"), flag);
        EXPECT_EQ(factors()[0], 1) << flag;
    }
}

}  // namespace
