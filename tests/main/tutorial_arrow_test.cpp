// Where the tutorial's arrows point and where their "tap" labels stand, seen
// in screen space with the shipped pictures: the tip is found in the arrow's
// own picture, so a redrawn arrow is checked as the player would see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/media/image.h"
#include "game/factories/factory.h"
#include "game/main/tutorial.h"
#include "tests/harness/harness.h"

namespace {

using milfos::test::Harness;

kiln::Rect worldBox(const kiln::Node& node) {
    const kiln::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
}

bool overlap(const kiln::Rect& a, const kiln::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The gap between two boxes, 0 when they touch or overlap.
float gap(const kiln::Rect& a, const kiln::Rect& b) {
    const float dx = std::max({0.0f, a.minX() - b.maxX(), b.minX() - a.maxX()});
    const float dy = std::max({0.0f, a.minY() - b.maxY(), b.minY() - a.maxY()});
    return std::hypot(dx, dy);
}

// The arrow picture points down: its tip is the middle of its lowest opaque
// row, in the picture's own space (origin bottom left).
kiln::Vec2 tipInPicture() {
    auto image =
        kiln::decodeImageFile(std::string(MILFOS_ASSET_DIR) + "/Tutorial/Tutorial_arrow.png");
    EXPECT_NE(image, nullptr);
    if (!image) {
        return {};
    }
    for (int row = image->height - 1; row >= 0; --row) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image->width; ++x) {
            if (image->rgba[(static_cast<std::size_t>(row) * image->width + x) * 4 + 3] > 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0) {
            return {(first + last + 1) / 2.0f, static_cast<float>(image->height - 1 - row)};
        }
    }
    return {};
}

struct ArrowCase {
    const char* name;
    int step;
    double waitSeconds;  // step 3's ukon comes after 3 s
    bool popup;          // the arrow in the first factory's purchase popup
};

class TutorialArrow : public ::testing::TestWithParam<ArrowCase> {
protected:
    void SetUp() override {
        const ArrowCase c = GetParam();
        save::write(save::openningDoneFlg, 1);
        save::write(save::openingEndFlag, true);
        save::write(save::tutorialConditions, c.step);
        save::write(save::chinsuko, 100.0);
        save::flush();
        harness.run(Tutorial::createScene());
        harness.step(10);
        harness.stepSeconds(c.waitSeconds);
        tutorial = harness.scene()->getChildByTag<Tutorial>(MainGame::kTag);
        ASSERT_NE(tutorial, nullptr);
        if (c.popup) {
            harness.tapNode(*firstBuyButton());
            harness.stepSeconds(0.5);  // grown in
        }
    }
    kiln::Node* firstBuyButton() {
        return tutorial->game().getFactories().front()->getChildByTag(Factory::kButtonTag);
    }
    // What the arrow of this step must point at.
    kiln::Node* target() {
        switch (GetParam().step) {
            case 1:
                return harness.find("submarine");
            case 2:
                return GetParam().popup ? harness.find("popupBuyButton") : firstBuyButton();
            case 3:
                return harness.find("ukon");
            default:
                return harness.find("talkIcon")->getChildren().front().get();
        }
    }
    // Every control that may be on screen at some step: the label covers none.
    std::vector<kiln::Node*> controls() {
        std::vector<kiln::Node*> all;
        for (const char* name : {"submarine", "settingsButton", "cameraButton", "ukon",
                                 "popupBuyButton", "popupCloseButton"}) {
            if (kiln::Node* node = harness.find(name); node && node->isVisibleInTree()) {
                all.push_back(node);
            }
        }
        kiln::Node* talk = harness.find("talkIcon");
        if (talk->isVisibleInTree()) {
            all.push_back(talk->getChildren().front().get());
        }
        all.push_back(firstBuyButton());
        return all;
    }

    Harness harness;
    Tutorial* tutorial = nullptr;
};

TEST_P(TutorialArrow, TheTipPointsAtTheControlAndTheLabelStaysClearOnScreen) {
    kiln::Node* arrow = harness.find(GetParam().popup ? "popupArrow" : "tutorialArrow");
    ASSERT_NE(arrow, nullptr);
    kiln::Node* pointer = arrow->getChildByName("tutorialArrowArrow");
    kiln::Node* label = arrow->getChildByName("tutorialArrowLabel");
    kiln::Node* control = target();
    ASSERT_NE(control, nullptr);

    const kiln::Vec2 tip = pointer->convertToWorldSpace(tipInPicture());
    const kiln::Vec2 below = pointer->convertToWorldSpace(tipInPicture() - kiln::Vec2{0, 1});
    const kiln::Vec2 way{below.x - tip.x, below.y - tip.y};
    // It points at the middle of the control (a sixth trimmed off each side),
    // from at most 90 points away.
    kiln::Rect box = worldBox(*control);
    const kiln::Rect middle{box.minX() + box.size.width / 6, box.minY() + box.size.height / 6,
                            box.size.width * 2 / 3, box.size.height * 2 / 3};
    bool hits = false;
    for (float t = 0; t <= 400 && !hits; t += 1) {
        hits = middle.containsPoint({tip.x + way.x * t, tip.y + way.y * t});
    }
    EXPECT_TRUE(hits) << "tip at (" << tip.x << ", " << tip.y << "), control from (" << box.minX()
                      << ", " << box.minY() << ") to (" << box.maxX() << ", " << box.maxY() << ")";
    EXPECT_LE(gap({tip.x, tip.y, 0, 0}, box), 90) << "the tip stands off the control";

    const kiln::Rect shown = worldBox(*label);
    EXPECT_GE(shown.minX(), 0);
    EXPECT_LE(shown.maxX(), 720);
    EXPECT_GE(shown.minY(), 0);
    EXPECT_LE(shown.maxY(), 1280);
    EXPECT_LE(gap(shown, worldBox(*pointer)), 12) << "the label belongs to its arrow";
    EXPECT_FALSE(overlap(shown, worldBox(*pointer)));
    for (kiln::Node* other : controls()) {
        EXPECT_FALSE(overlap(shown, worldBox(*other))) << "the label covers " << other->getName();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialArrow,
                         ::testing::Values(ArrowCase{"submarine", 1, 0, false},
                                           ArrowCase{"buyButton", 2, 0, false},
                                           ArrowCase{"purchasePopup", 2, 0, true},
                                           ArrowCase{"ukon", 3, 4, false},
                                           ArrowCase{"talkIcon", 4, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
