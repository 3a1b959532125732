#include "tests/harness/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/scene/button.h"
#include "engine/scene/menu.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"

namespace milfos::test {

namespace {

const std::string* pictureOf(const kiln::Node& node) {
    const std::shared_ptr<kiln::Texture>* texture = nullptr;
    if (const auto* sprite = dynamic_cast<const kiln::Sprite*>(&node)) {
        texture = &sprite->getTexture();
    } else if (const auto* nine = dynamic_cast<const kiln::NineSliceSprite*>(&node)) {
        texture = &nine->getTexture();
    }
    return texture && *texture ? &(*texture)->name() : nullptr;
}

bool matches(kiln::Node& node, const std::string& key) {
    if (key.empty()) {
        return false;
    }
    if (key.front() == '"') {
        const auto* label = dynamic_cast<kiln::Label*>(&node);
        return label && label->getString().rfind(key.substr(1), 0) == 0;
    }
    if (key.front() == '#') {
        return node.getTag() == std::stoi(key.substr(1));
    }
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) {
        // A button or a menu item answers for the picture it shows.
        if (auto* button = dynamic_cast<kiln::Button*>(&node)) {
            return button->getRenderer() && pictureOf(*button->getRenderer()) &&
                   *pictureOf(*button->getRenderer()) == key;
        }
        if (auto* item = dynamic_cast<kiln::MenuItem*>(&node)) {
            return item->getNormalImage() && pictureOf(*item->getNormalImage()) &&
                   *pictureOf(*item->getNormalImage()) == key;
        }
        const std::string* picture = pictureOf(node);
        return picture && *picture == key;
    }
    return node.getName() == key;
}

kiln::Node* search(kiln::Node& root, const std::string& key) {
    if (matches(root, key)) {
        return &root;
    }
    for (const auto& child : root.getChildren()) {
        if (kiln::Node* found = search(*child, key)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<std::string> steps(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = key.find(" > ", start)) != std::string::npos; start = at + 3) {
        parts.push_back(key.substr(start, at - start));
    }
    parts.push_back(key.substr(start));
    return parts;
}

}  // namespace

kiln::Node* findNode(kiln::Node& root, const std::string& key) {
    kiln::Node* at = &root;
    for (const std::string& step : steps(key)) {
        at = search(*at, step);
        if (!at) {
            return nullptr;
        }
    }
    return at;
}

kiln::Node* findNode(Harness& harness, const std::string& key) {
    if (kiln::Scene* scene = harness.scene()) {
        if (kiln::Node* found = findNode(*scene, key)) {
            return found;
        }
    }
    return findNode(harness.engine().director().getOverlay(), key);
}

void expectLayout(Harness& harness, const std::vector<Placed>& table) {
    for (const Placed& row : table) {
        SCOPED_TRACE("node " + row.node);
        kiln::Node* node = findNode(harness, row.node);
        if (row.shown == Shown::absent) {
            EXPECT_EQ(node, nullptr) << "should not exist";
            continue;
        }
        if (!node) {
            ADD_FAILURE() << "not found";
            continue;
        }
        if (row.at) {
            EXPECT_NEAR(node->getPositionX(), row.at->x, 0.5f) << "x";
            EXPECT_NEAR(node->getPositionY(), row.at->y, 0.5f) << "y";
        }
        if (row.anchor) {
            EXPECT_NEAR(node->getAnchorPoint().x, row.anchor->x, 1e-3f) << "anchor x";
            EXPECT_NEAR(node->getAnchorPoint().y, row.anchor->y, 1e-3f) << "anchor y";
        }
        if (row.scale) {
            EXPECT_NEAR(node->getScaleX(), *row.scale, 1e-3f) << "scale x";
            EXPECT_NEAR(node->getScaleY(), *row.scale, 1e-3f) << "scale y";
        }
        if (row.z) {
            EXPECT_EQ(node->getLocalZOrder(), *row.z) << "z-order";
        }
        if (row.rotation) {
            EXPECT_NEAR(node->getRotation(), *row.rotation, 1e-3f) << "rotation";
        }
        EXPECT_EQ(node->isVisibleInTree(), row.shown == Shown::yes) << "shown";
        if (row.parent) {
            EXPECT_EQ(node->getParent(), findNode(harness, *row.parent)) << "parent";
        }
    }
}

kiln::Rect worldBox(const kiln::Node& node) {
    const kiln::Size s = node.getContentSize();
    return node.getNodeToWorldTransform().applyRect({0, 0, s.width, s.height});
}

kiln::Rect inkBox(kiln::Label& label) {
    const auto& texture = label.texture();
    if (!texture || !texture->image()) {
        return {};
    }
    const kiln::Image& image = *texture->image();
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 32) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    // Picture rows run down from the top; node space runs up from the bottom.
    const kiln::Size s = label.getContentSize();
    const float sx = s.width / image.width, sy = s.height / image.height;
    const kiln::Rect local{left * sx, (image.height - bottom - 1) * sy, (right - left + 1) * sx,
                           (bottom - top + 1) * sy};
    return label.getNodeToWorldTransform().applyRect(local);
}

bool contains(const kiln::Rect& outer, const kiln::Rect& inner, float slack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

float overlap(const kiln::Rect& a, const kiln::Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}

std::string describe(const kiln::Rect& r) {
    std::ostringstream out;
    out << "(" << r.minX() << ", " << r.minY() << ") to (" << r.maxX() << ", " << r.maxY() << ")";
    return out.str();
}

void expectLabelsInside(kiln::Node& root, const kiln::Rect& box, const std::string& what) {
    for (kiln::Label* label : shownOf<kiln::Label>(root)) {
        const kiln::Rect ink = inkBox(*label);
        if (ink.size.width <= 0) {
            continue;
        }
        EXPECT_TRUE(contains(box, ink))
            << "\"" << label->getString() << "\" has ink " << describe(ink) << ", outside " << what
            << " " << describe(box);
    }
}

void expectButtonsApart(kiln::Node& root) {
    std::vector<kiln::Node*> buttons;
    for (auto* b : shownOf<kiln::Button>(root)) {
        buttons.push_back(b);
    }
    for (auto* item : shownOf<kiln::MenuItem>(root)) {
        buttons.push_back(item);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const kiln::Rect a = worldBox(*buttons[i]), b = worldBox(*buttons[j]);
            // A sliver of shared transparent margin is no overlap a finger can feel.
            EXPECT_LE(overlap(a, b), 64.0f)
                << "buttons \"" << buttons[i]->getName() << "\" " << describe(a) << " and \""
                << buttons[j]->getName() << "\" " << describe(b) << " overlap";
        }
    }
}

}  // namespace milfos::test
