/*
 * Finds nodes by short text keys and checks where they stand and what they paint. expectLayout
 * looks up each table row with findNode and compares the fields that the row sets, plus
 * visibility. The box helpers turn a node's content rectangle or its opaque pixels into world
 * points, and the label and button checks compare those boxes. Mismatches are reported as
 * non-fatal gtest failures, so one run shows all the rows that are off.
 */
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
#include "tests/harness/code_points.h"

namespace milfos::test {

namespace {

// The result points into the texture, so it is good only while the texture lives. Null means the
// node is neither kind of sprite or has no texture.
const std::string* pictureOf(const kiln::Node& node) {
    const std::shared_ptr<kiln::Texture>* texture = nullptr;
    if (const auto* sprite = dynamic_cast<const kiln::Sprite*>(&node)) {
        texture = &sprite->getTexture();
    } else if (const auto* nine = dynamic_cast<const kiln::NineSliceSprite*>(&node)) {
        texture = &nine->getTexture();
    }
    return texture && *texture ? &(*texture)->name() : nullptr;
}

// The first character or the ending picks the kind of key: a leading quote means label text, # a
// tag, a .png ending a picture, and anything else a node name.
bool matches(kiln::Node& node, const std::string& key) {
    if (key.empty()) {
        return false;
    }
    if (key.front() == '"') {
        const auto* label = dynamic_cast<kiln::Label*>(&node);
        // Matches a prefix: the key "Sta with its opening quote finds a label reading Start. A
        // closing quote would be taken as part of the text.
        return label && label->getString().rfind(key.substr(1), 0) == 0;
    }
    if (key.front() == '#') {
        // A key such as #12 matches tag 12. std::stoi throws when no number follows the #.
        return node.getTag() == std::stoi(key.substr(1));
    }
    // Such a key is compared with pictures only, never with names, so a node whose name ends in
    // .png cannot be found by it.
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

// Depth first, a parent before its children and the children in order. The root itself can be the
// match.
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
    // Splits at " > " and skips its three characters: "menu > #3" gives "menu" and "#3". A key
    // without the separator stays one step.
    for (std::size_t at; (at = key.find(" > ", start)) != std::string::npos; start = at + 3) {
        parts.push_back(key.substr(start, at - start));
    }
    parts.push_back(key.substr(start));
    return parts;
}

}  // namespace

// Each step searches below the first match of the step before, that node included. It never goes
// back: if the first "panel" lacks the next step, a second "panel" is not tried.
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
        // The whole key is tried in the scene and then from the start in the overlay, so a path
        // cannot begin in one and end in the other.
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
        // Absent is stricter than hidden: a node that exists but is invisible fails such a row.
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
        // Absent rows have left the loop by now, so any value but yes expects the node to be
        // hidden, be it by itself or through a parent.
        EXPECT_EQ(node->isVisibleInTree(), row.shown == Shown::yes) << "shown";
        if (row.parent) {
            EXPECT_EQ(node->getParent(), findNode(harness, *row.parent)) << "parent";
        }
    }
}

// Covers the full content size, transparent margins included, unlike the boxes measured from
// opaque pixels.
kiln::Rect worldBox(const kiln::Node& node) {
    const kiln::Size s = node.getContentSize();
    return node.getNodeToWorldTransform().applyRect({0, 0, s.width, s.height});
}

namespace {

// The opaque pixels of part of a picture, mapped onto a node's content
// rectangle, in world points.
kiln::Rect opaqueBox(const kiln::Node& node, const kiln::Image& image, const kiln::Rect& source) {
    // Clamped to the picture, so a source rectangle that runs over its edge cannot index outside
    // the pixel data.
    const int x0 = std::max(0, static_cast<int>(source.minX()));
    const int y0 = std::max(0, static_cast<int>(source.minY()));
    const int x1 = std::min(image.width, static_cast<int>(source.maxX()));
    const int y1 = std::min(image.height, static_cast<int>(source.maxY()));
    // Starts inside out, so the first opaque pixel sets all four edges. If none is found, right
    // stays at -1, which is the test for an empty result below.
    int left = x1, right = -1, top = y1, bottom = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The fourth byte of a pixel is its alpha. Values up to 32 count as empty, so faint
            // edges do not widen the box.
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
    const kiln::Size s = node.getContentSize();
    // Points per picture pixel: 200 pixels across a node 100 points wide give 0.5. An opaque pixel
    // was found, so neither divisor is zero.
    const float sx = s.width / (x1 - x0), sy = s.height / (y1 - y0);
    const kiln::Affine toWorld = node.getNodeToWorldTransform();
    // With b and c both zero the node is neither turned nor skewed, so mapping the one local box
    // is exact.
    if (toWorld.b == 0 && toWorld.c == 0) {
        // Right and bottom are inclusive, hence the + 1 and - 1. With y1 = 100 and bottom = 89,
        // ten empty rows lie below the ink, so the box starts 10 * sy above the node's lower edge.
        const kiln::Rect local{(left - x0) * sx, (y1 - bottom - 1) * sy, (right - left + 1) * sx,
                               (bottom - top + 1) * sy};
        return toWorld.applyRect(local);
    }
    // Turned: the box of a turned rectangle would overstate a round picture,
    // so every opaque pixel is turned instead.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // The same threshold as in the first pass; a different one would let the two passes
            // disagree on which pixels count.
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] <= 32) {
                continue;
            }
            for (const kiln::Vec2 corner : {kiln::Vec2(0, 0), kiln::Vec2(1, 1)}) {
                const kiln::Vec2 p =
                    toWorld.apply({(x - x0 + corner.x) * sx, (y1 - y - 1 + corner.y) * sy});
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

kiln::Rect inkBox(kiln::Label& label) {
    const auto& texture = label.texture();
    if (!texture || !texture->image()) {
        return {};
    }
    const kiln::Image& image = *texture->image();
    return opaqueBox(label, image,
                     {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)});
}

// A button or menu item is measured by the node that draws it. Nodes of other kinds, nine-slice
// sprites among them, give an empty rectangle, as does a sprite without a picture.
kiln::Rect paintedBox(kiln::Node& node) {
    if (auto* label = dynamic_cast<kiln::Label*>(&node)) {
        return inkBox(*label);
    }
    if (auto* button = dynamic_cast<kiln::Button*>(&node)) {
        return button->getRenderer() ? paintedBox(*button->getRenderer()) : kiln::Rect{};
    }
    if (auto* item = dynamic_cast<kiln::MenuItem*>(&node)) {
        return item->getNormalImage() ? paintedBox(*item->getNormalImage()) : kiln::Rect{};
    }
    if (auto* sprite = dynamic_cast<kiln::Sprite*>(&node)) {
        const auto& texture = sprite->getTexture();
        if (texture && texture->image()) {
            // Only the sprite's own part of the texture is scanned, so other pictures on a shared
            // sheet do not count.
            return opaqueBox(*sprite, *texture->image(), sprite->getTextureRect());
        }
    }
    return {};
}

// The slack widens the outer box on all four sides: with 2, the inner one may stick out by up to 2
// points.
bool contains(const kiln::Rect& outer, const kiln::Rect& inner, float slack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

float overlap(const kiln::Rect& a, const kiln::Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    // A negative width or height is a gap. Both must be positive, or two gaps would multiply into
    // a false overlap. Sharing 2 points across and 5 up gives 10; boxes that only touch give 0.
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
        // A label without ink has an empty box at the origin, which would fail against any box
        // that does not reach there.
        if (ink.size.width <= 0) {
            continue;
        }
        EXPECT_TRUE(contains(box, ink))
            << "\"" << label->getString() << "\" has ink " << describe(ink) << ", outside " << what
            << " " << describe(box);
    }
}

// Buttons and menu items go into one list, so a button is also checked against a menu item. Each
// pair is compared once.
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

bool hasJapanese(const std::string& text) {
    const auto points = codePoints(text);
    // CJK punctuation, kana, CJK ideographs (and extension A), full- and half-width forms.
    return std::any_of(points.begin(), points.end(), [](char32_t code) {
        // U+3042 (hiragana a) falls in the first range, U+65E5 (the ideograph for day) in the
        // second and the full-width U+FF01 in the third. Plain ASCII is below them all.
        return (code >= 0x3000 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x9FFF) ||
               (code >= 0xFF00 && code <= 0xFFEF);
    });
}

void expectNoJapaneseDrawn(Harness& harness) {
    // The overlay is checked even when no scene is running.
    std::vector<kiln::Node*> roots{&harness.engine().director().getOverlay()};
    if (kiln::Scene* scene = harness.scene()) {
        roots.push_back(scene);
    }
    for (kiln::Node* root : roots) {
        for (kiln::Label* label : shownOf<kiln::Label>(*root)) {
            EXPECT_FALSE(hasJapanese(label->getString()))
                << "\"" << label->getString() << "\" is drawn in English";
        }
    }
}

}  // namespace milfos::test
