/*
 * Draws one label over many frames and compares two counters, the label's rasterisations and the
 * renderer's texture uploads, with the number of text changes. frameOf steps the harness and then
 * draws the director into the offscreen frame, while a bare h.step() advances without drawing.
 * Each test gets a new fixture, so both counters belong to that test alone.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "tests/harness/harness.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Labels drawn frame after frame by the real renderer.
class LabelRaster : public ::testing::Test {
protected:
    milfos::test::Harness h;
    std::unique_ptr<kiln::OffscreenFrame> frame = kiln::OffscreenFrame::create(180, 320);
    std::shared_ptr<kiln::Label> label = kiln::Label::createWithTTF("1,234 chinsuko", kFont, 40);

    void SetUp() override {
        ASSERT_TRUE(frame);
        auto scene = kiln::Scene::create();
        label->setPosition(360, 640);
        scene->addChild(label);
        h.run(scene);
    }

    void frameOf(int n, const std::function<void(int)>& beforeEach = {}) {
        for (int i = 0; i < n; ++i) {
            // The change is made before the step and the draw, so it shows in the same frame. An
            // empty std::function would throw when called, hence the test.
            if (beforeEach) {
                beforeEach(i);
            }
            h.step();
            frame->draw(h.engine().director());
        }
    }
};

TEST_F(LabelRaster, UnchangedTextIsRasterisedOnceAndUploadedOnce) {
    frameOf(120, [&](int i) {
        label->setString("1,234 chinsuko");                             // the same text again
        label->setTextColor({255, 255, static_cast<uint8_t>(i), 255});  // colour is a draw matter
        label->setOpacity(static_cast<uint8_t>(128 + i));
    });
    EXPECT_EQ(label->getRasterizeCount(), 1);
    EXPECT_EQ(frame->renderer().uploads().uploadCount(), 1U);
}

TEST_F(LabelRaster, TextChangingEveryTickIsRasterisedOncePerChange) {
    // Draws the starting text once; the 60 changes that follow bring both counters to 61.
    frameOf(1);
    frameOf(60, [&](int i) { label->setString(std::to_string(i) + " chinsuko"); });
    EXPECT_EQ(label->getRasterizeCount(), 61);
    EXPECT_EQ(frame->renderer().uploads().uploadCount(), 61U);
    EXPECT_EQ(frame->renderer().uploads().size(), 1U) << "one texture, updated in place";
}

TEST_F(LabelRaster, NothingIsRasterisedUntilDrawn) {
    for (int i = 0; i < 30; ++i) {
        label->setString(std::to_string(i));
        h.step();
    }
    EXPECT_EQ(label->getRasterizeCount(), 0) << "headless frames draw nothing";
    // The 30 earlier texts were replaced before a draw, so only the last one, "29", is rasterised.
    frameOf(1);
    EXPECT_EQ(label->getRasterizeCount(), 1);
}

}  // namespace
