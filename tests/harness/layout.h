#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "tests/harness/harness.h"

namespace milfos::test {

// A node is found by a key, read left to right:
//   "stockLabel"              the node of that name
//   "title.png"               the sprite or button showing that picture
//   "\"2周目に"               the label whose text starts so
//   "#706"                    the node of that tag
//   "Dialog > YesButton"      the second key searched under the first
// Every search runs depth first, the running scene before the overlay.
kiln::Node* findNode(Harness& harness, const std::string& key);
kiln::Node* findNode(kiln::Node& root, const std::string& key);

enum class Shown { yes, no, absent };

// A point a row may give or leave out: `.at = {360, 640}`.
struct Given {
    Given() = default;
    constexpr Given(float x, float y) : given(true), point(x, y) {}
    explicit operator bool() const { return given; }
    const kiln::Vec2* operator->() const { return &point; }

    bool given = false;
    kiln::Vec2 point;
};

// Where a screen puts one node: a row of that screen's table. Only what the
// row gives is checked; the position is in the node's parent.
struct Placed {
    std::string node;
    Given at = {};
    Given anchor = {};
    std::optional<float> scale = {};
    std::optional<int> z = {};
    std::optional<float> rotation = {};
    Shown shown = Shown::yes;
    std::optional<std::string> parent = {};  // the key of the node it hangs on
};

// Checks every row, each failure traced to its row's key.
void expectLayout(Harness& harness, const std::vector<Placed>& table);

// The design area, in world points.
inline constexpr kiln::Rect kDesignArea{0, 0, 720, 1280};

// A node's content rectangle in world points (scaled and turned).
kiln::Rect worldBox(const kiln::Node& node);
// Where a label's glyphs have ink, in world points (empty for no ink).
kiln::Rect inkBox(kiln::Label& label);
// Where a label, a sprite, a button or a menu item paints opaque pixels, in
// world points (empty for nothing painted, or a node of another kind).
kiln::Rect paintedBox(kiln::Node& node);
bool contains(const kiln::Rect& outer, const kiln::Rect& inner, float slack = 0.5f);
// The area two rectangles share (0 when apart or touching).
float overlap(const kiln::Rect& a, const kiln::Rect& b);
std::string describe(const kiln::Rect& r);
// The rectangle shrunk by d on every side: a panel less its rim.
inline kiln::Rect inset(const kiln::Rect& r, float d) {
    return {r.minX() + d, r.minY() + d, r.size.width - 2 * d, r.size.height - 2 * d};
}
inline kiln::Vec2 centreOf(const kiln::Rect& r) {
    return {r.midX(), r.midY()};
}

// Shown descendants of root (root included) that pass the filter.
template <typename T>
std::vector<T*> shownOf(kiln::Node& root) {
    std::vector<T*> found;
    auto walk = [&](auto& self, kiln::Node& node) -> void {
        const bool clear = node.getOpacity() == 0;
        if (!node.isVisible() || (clear && node.isCascadeOpacityEnabled())) {
            return;
        }
        if (auto* t = dynamic_cast<T*>(&node); t && !clear) {
            found.push_back(t);
        }
        for (const auto& child : node.getChildren()) {
            self(self, *child);
        }
    };
    walk(walk, root);
    return found;
}

// Every shown label under root has its ink inside the box.
void expectLabelsInside(kiln::Node& root, const kiln::Rect& box, const std::string& what);
// No two shown buttons under root share more than a sliver.
void expectButtonsApart(kiln::Node& root);

// Kana, kanji and full-width forms: what an English screen must not draw.
bool hasJapanese(const std::string& text);
// No shown label of the running scene or the overlay draws a Japanese character.
void expectNoJapaneseDrawn(Harness& harness);

}  // namespace milfos::test
