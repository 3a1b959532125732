/*
 * Each test builds one band straight through Factory::create, with no generator or scroll view,
 * and reads back its price, rate, texts and children. The band joins the scene, so stepping the
 * harness also runs its fades. Children are found by name, tag or drawing order, which makes those
 * part of what the tests hold fixed. The time speed comes from the save data and has to be written
 * before the band is built.
 */
#include "game/factories/factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "tests/factories/factory_fixture.h"

namespace {

// The values that differ from band to band; build supplies the same pictures and remaining numbers
// for all of them. The index also sets the height, each step placing the children 185 lower.
struct Kind {
    int index;
    const char* name;
    double basePrice;
    // What one unit yields per second before the item factor and time speed. It is a float because
    // the expected rates depend on single-precision rounding.
    float capacity;
};

constexpr Kind kShokunin{0, "職人", 15, 0.1f};
constexpr Kind kSeijika{3, "政治家", 2500, 12};
constexpr Kind kHanten{10, "うこん反転装置", 78000000000, 22000000};

class FactoryBand : public milfos::test::FactoryFixture {
protected:
    std::shared_ptr<Factory> build(const Kind& kind, int owned, int factor = 1,
                                   bool enabled = true) {
        auto factory = Factory::create(
            kind.index, kind.name, owned, kind.basePrice, kind.capacity, "Factories/icon1.png", 7,
            factor, "Factories/factory_bg_1.png", 100, "Factories/maingamePopupBg01.png",
            "Factories/maingamePopupBg-before01.png", enabled);
        scene->addChild(factory, 2);
        return factory;
    }

    static kiln::Label& label(Factory& factory, const char* name) {
        return *factory.getChildByName<kiln::Label>(name);
    }

    // Icons are the only children drawn between the band and its overlay.
    static std::vector<kiln::Node*> icons(const Factory& factory) {
        std::vector<kiln::Node*> found;
        for (const auto& child : factory.getChildren()) {
            // This range leaves out the background at 0, the overlay at 51, and the labels, button
            // and strip at 52.
            if (child->getLocalZOrder() >= 1 && child->getLocalZOrder() <= 50) {
                found.push_back(child.get());
            }
        }
        return found;
    }

    // Icon i has drawing order 50 - i, so icon 0 is in front at 50 and icon 49 is at 1, just above
    // the background. The result is null when that icon has not been drawn.
    static kiln::Node* icon(const Factory& factory, int i) {
        for (kiln::Node* node : icons(factory)) {
            if (node->getLocalZOrder() == 50 - i) {
                return node;
            }
        }
        return nullptr;
    }
};

TEST_F(FactoryBand, PriceGrowsBy15PercentAUnit) {
    struct Case {
        Kind kind;
        int owned;
        double price;
    };
    const Case cases[] = {
        {kShokunin, 0, 15},
        {kShokunin, 1, 17.25},
        {kShokunin, 10, 60.6833660356186},
        {kSeijika, 0, 2500},
        // Far out a single-precision 1.15 or power would drift by parts in a million.
        {kShokunin, 200, 20685181207433.96},
        {kHanten, 50, 84525280443548.36},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(build(c.kind, c.owned)->getPrice(), c.price)
            << c.kind.name << " with " << c.owned;
    }
}

// The rate is capacity × owned × factor × time speed, for example 12 × 3 × 2 × 1 = 72. The
// comparison is exact, so moving the arithmetic to double would fail the first owned case and the
// last one.
TEST_F(FactoryBand, ProductionIsComputedInSinglePrecision) {
    struct Case {
        Kind kind;
        int owned;
        int factor;
        int timeSpeed;
        double rate;
    };
    const Case cases[] = {
        {kShokunin, 0, 1, 1, 0},
        {kShokunin, 1, 1, 1, static_cast<double>(0.1f)},  // not 0.1
        {kShokunin, 10, 20, 10, 200},
        {kSeijika, 3, 2, 1, 72},
        // 3.08e11 has no float of its own: the float product ends 2048 short.
        {kHanten, 7, 200, 10, 307999997952.0},
    };
    for (const Case& c : cases) {
        // The speed is written before build because the band picks it up while it is being
        // created.
        save::write(save::timeSpeed, c.timeSpeed);
        EXPECT_EQ(build(c.kind, c.owned, c.factor)->getRatePerSeconds(), c.rate)
            << c.kind.name << " with " << c.owned;
    }
}

// The rate stays at 12 × 1 × 10 = 120 after the stored speed drops to 1. Writing a new speed is
// therefore not enough to change a band that already exists.
TEST_F(FactoryBand, TimeSpeedIsReadWhenTheBandIsBuilt) {
    save::write(save::timeSpeed, 10);
    auto factory = build(kSeijika, 1);
    save::write(save::timeSpeed, 1);
    EXPECT_EQ(factory->getRatePerSeconds(), 120);
}

// The band node itself stays at the origin and its children carry the offset. For index 4 that is
// 740, which puts the overlay at 2125 - 740 = 1385.
TEST_F(FactoryBand, ChildrenTakeTheirPlacesInTheBand) {
    auto factory = build({4, "秘密工場", 12000, 50}, 0);
    const float down = 185 * 4;
    EXPECT_EQ(factory->getPosition(), kiln::Vec2(0, 0));

    // The tags are spelled out as numbers here, so giving these children other tags fails the test
    // even if the named constants change along with them.
    kiln::Node* overlay = factory->getChildByTag(999103);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getPosition(), kiln::Vec2(0, 2125 - down));
    EXPECT_EQ(overlay->getAnchorPoint(), kiln::Vec2(0, 0));
    EXPECT_EQ(overlay->getScale(), 1.125f);
    EXPECT_EQ(overlay->getLocalZOrder(), 51);

    auto* button = factory->getChildByTag<kiln::Button>(93053);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), kiln::Vec2(640, 2195 - down));
    EXPECT_EQ(button->getAnchorPoint(), kiln::Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getLocalZOrder(), 52);
    EXPECT_TRUE(button->isTouchEnabled());

    kiln::Label& rate = label(*factory, "rateLabel");
    EXPECT_EQ(rate.getPosition(), kiln::Vec2(700, 2292 - down));
    // Anchored at its top right corner, the rate grows leftwards from x = 700, while the count,
    // anchored top left, grows rightwards from 20. Long numbers thus keep their outer edges in
    // place.
    EXPECT_EQ(rate.getAnchorPoint(), kiln::Vec2(1, 1));
    EXPECT_EQ(rate.getLocalZOrder(), 52);
    EXPECT_EQ(rate.getFontFile(), "fonts/mplus-1p-bold.ttf");
    EXPECT_EQ(rate.getFontSize(), 22);
    kiln::Label& count = label(*factory, "countLabel");
    EXPECT_EQ(count.getPosition(), kiln::Vec2(20, 2291 - down));
    EXPECT_EQ(count.getAnchorPoint(), kiln::Vec2(0, 1));
    EXPECT_EQ(count.getLocalZOrder(), 52);
    EXPECT_EQ(count.getFontFile(), "fonts/mplus-1p-bold.ttf");

    // The rest are the band under everything and the strip over the overlay.
    struct Picture {
        kiln::Vec2 at;
        kiln::Vec2 anchor;
        float scale;
        int z;
        bool operator==(const Picture&) const = default;
    };
    // Whatever is not one of the four children checked above ends up here. The list is compared
    // whole and in child order, so an extra picture or a swapped pair fails as well. With no units
    // owned there are no icons to add to it.
    std::vector<Picture> pictures;
    for (const auto& child : factory->getChildren()) {
        if (child.get() != button && child.get() != &rate && child.get() != &count &&
            child.get() != overlay) {
            pictures.push_back({child->getPosition(), child->getAnchorPoint(), child->getScale(),
                                child->getLocalZOrder()});
        }
    }
    const std::vector<Picture> expected{{{0, 2125 - down}, {0, 0}, 1.125f, 0},
                                        {{0, 2251 - down}, {0, 0}, 1.0f, 52}};
    EXPECT_TRUE(pictures == expected);
}

TEST_F(FactoryBand, OwnedBandHasNoOverlay) {
    EXPECT_EQ(build(kSeijika, 1)->getChildByTag(Factory::kNotYetTag), nullptr);
}

// The name is replaced by question marks only while the count is 0. Both numbers get thousands
// separators, and the rate keeps one decimal: 1,234 × 12 gives 14,808.0.
TEST_F(FactoryBand, TextsHideTheNameUntilTheFirstUnit) {
    struct Case {
        Kind kind;
        int owned;
        const char* count;
        const char* rate;
    };
    const Case cases[] = {
        {kShokunin, 0, "??? : 0", "0.0/秒"},
        {kShokunin, 1, "職人 : 1", "0.1/秒"},
        {kSeijika, 1234, "政治家 : 1,234", "14,808.0/秒"},
    };
    for (const Case& c : cases) {
        auto factory = build(c.kind, c.owned);
        EXPECT_EQ(label(*factory, "countLabel").getString(), c.count);
        EXPECT_EQ(label(*factory, "rateLabel").getString(), c.rate);
    }
}

// Icons stand ten to a row, 50 apart, with rows 20 higher each time and every odd row shifted 10
// to the left. Icon 35 is in row 3, column 5: x = 60 + 250 - 10 = 300 and y = y0 + 60. Owning 60
// units still draws 50 icons.
TEST_F(FactoryBand, IconsFollowTheStaggeredPatternUpToFifty) {
    auto factory = build(kSeijika, 60);
    ASSERT_EQ(icons(*factory).size(), 50u);
    const float y0 = 2155 - 185 * 3;
    struct Case {
        int i;
        kiln::Vec2 at;
    };
    const Case cases[] = {
        {0, {60, y0}},       {9, {510, y0}},       {10, {50, y0 + 20}},  {19, {500, y0 + 20}},
        {20, {60, y0 + 40}}, {35, {300, y0 + 60}}, {49, {510, y0 + 80}},
    };
    for (const Case& c : cases) {
        kiln::Node* node = icon(*factory, c.i);
        ASSERT_NE(node, nullptr) << c.i;
        EXPECT_EQ(node->getPosition(), c.at) << c.i;
        EXPECT_EQ(node->getAnchorPoint(), kiln::Vec2(0.5f, 0.5f));
    }
}

// Here the limit is reached by buying instead of building. The purchase from 49 to 50 adds icon
// 49; the next one raises the count to 51 but adds no icon.
TEST_F(FactoryBand, TheFiftiethUnitDrawsTheLastIcon) {
    auto factory = build(kShokunin, 49);
    factory->buyFactory();
    ASSERT_EQ(icons(*factory).size(), 50u);
    EXPECT_EQ(icon(*factory, 49)->getPosition(), kiln::Vec2(510, 2155 + 80));
    factory->buyFactory();
    EXPECT_EQ(icons(*factory).size(), 50u);
    EXPECT_EQ(factory->getNumbers(), 51);
    EXPECT_EQ(label(*factory, "countLabel").getString(), "職人 : 51");
}

// The texts and the first icon change at once, but the count label starts out transparent and
// fades in while the overlay fades out. Both are near half opacity after 1.5 seconds, with a
// tolerance of 10 for frame timing. By 3.1 seconds the overlay has been removed from the band, not
// merely hidden.
TEST_F(FactoryBand, FirstPurchaseFadesTheOverlayAwayAndTheNameIn) {
    auto factory = build(kSeijika, 0);
    factory->buyFactory();
    kiln::Label& count = label(*factory, "countLabel");
    EXPECT_EQ(count.getString(), "政治家 : 1");
    EXPECT_EQ(label(*factory, "rateLabel").getString(), "12.0/秒");
    EXPECT_EQ(count.getOpacity(), 0);
    ASSERT_EQ(icons(*factory).size(), 1u);
    EXPECT_EQ(icon(*factory, 0)->getPosition(), kiln::Vec2(60, 2155 - 555));

    harness.stepSeconds(1.5);
    kiln::Node* overlay = factory->getChildByTag(Factory::kNotYetTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_NEAR(overlay->getOpacity(), 128, 10);
    EXPECT_NEAR(count.getOpacity(), 128, 10);

    harness.stepSeconds(1.6);
    EXPECT_EQ(factory->getChildByTag(Factory::kNotYetTag), nullptr);
    EXPECT_EQ(count.getOpacity(), 255);

    factory->buyFactory();
    EXPECT_EQ(count.getOpacity(), 255) << "only the first purchase fades";
    EXPECT_EQ(label(*factory, "rateLabel").getString(), "24.0/秒");
}

TEST_F(FactoryBand, ANewFactorShowsOnlyWhenTheLabelsAreUpdated) {
    auto factory = build(kSeijika, 3);
    factory->setItemFactor(20);
    EXPECT_EQ(factory->getRatePerSeconds(), 720);
    kiln::Label& rate = label(*factory, "rateLabel");
    EXPECT_EQ(rate.getString(), "36.0/秒");
    factory->updateLabels();
    EXPECT_EQ(rate.getString(), "720.0/秒");
}

}  // namespace
