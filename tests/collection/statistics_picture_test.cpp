// The statistics as drawn: each value, however long, lies on its own row of
// the panel's picture, from its first character to its last.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/collection/collection_index_layer.h"
#include "tests/harness/harness.h"

namespace {

TEST(StatisticsPicture, EveryValueLiesOnItsRow) {
    milfos::test::Harness harness;
    kiln::Store& store = harness.store();
    // All six values are saved before the layer is created, so it is built with these long numbers
    // already in place. The longest has 18 digits and keeps that length as a double, although the
    // double itself holds 123456789012345680.
    store.setDouble("_grossChinsuko", 123456789012345678.0);
    store.setDouble("_maxPossessionChinsuko", 12345678901234567.0);
    store.setDouble("_tapChinsuko", 1234567890123.0);
    store.setInt("_tapSubmarine", 123456789);
    store.setInt("_visitUkon", 1234567);
    store.setDouble("_breakChinsuko", 123456789012345.0);
    auto scene = kiln::Scene::create();
    harness.run(scene);
    scene->addChild(CollectionIndexLayer::create(), 10, 701);
    harness.step(2);

    // The samples come from the panel's PNG, not from a drawn frame, so the text lying over a row
    // cannot change the brightness measured there.
    auto picture = kiln::decodeImageFile(std::string(MILFOS_ASSET_DIR) +
                                         "/collection/gameInfomationBackground.png");
    ASSERT_NE(picture, nullptr);
    kiln::Node* panel = nullptr;
    scene->visitInDrawOrder([&](kiln::Node& node) {
        auto* sprite = dynamic_cast<kiln::Sprite*>(&node);
        if (sprite && sprite->getTexture() &&
            sprite->getTexture()->name() == "collection/gameInfomationBackground.png") {
            panel = sprite;
        }
    });
    ASSERT_NE(panel, nullptr);
    // The panel's own colour, where no row is: its middle, between two rows' ends.
    auto brightness = [&](kiln::Vec2 world) {
        // Going through the panel's node space takes out its position and scale, and one point of
        // that space is then read as one pixel. The point must lie on the picture, because x and y
        // index its pixels directly.
        const kiln::Vec2 p = panel->convertToNodeSpace(world);
        const int x = static_cast<int>(p.x);
        // Node space counts up from the bottom while the pixel rows run from the top: y 6 reads
        // row height - 7.
        const int y = picture->height - 1 - static_cast<int>(p.y);
        const uint8_t* px = &picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4];
        // This is the sum of three channels, 0 to 765, so the margin of 20 below is about 7 a
        // channel.
        return px[0] + px[1] + px[2];
    };
    const int base = brightness(panel->convertToWorldSpace({320, 4 + 2}));
    for (const char* name :
         {"collGrossChinsukoScore", "collMaxPossessionChinsukoScore", "collTapChinsukoScore",
          "collTapSubmarineScore", "collVisitUkonScore", "collBreakChinsukoScore"}) {
        auto* label = dynamic_cast<kiln::Label*>(harness.find(name));
        ASSERT_NE(label, nullptr) << name;
        const kiln::Size size = label->getContentSize();
        const kiln::Rect box =
            label->getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
        // Both ends are sampled one point inside the text's box. A number that grew past either
        // end of its row would put that sample on the darker panel.
        for (float x : {box.minX() + 1, box.maxX() - 1}) {
            EXPECT_GT(brightness({x, box.midY()}), base + 20)
                << name << " \"" << label->getString() << "\" leaves its row at x " << x;
        }
    }
}

}  // namespace
