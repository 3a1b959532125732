#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kiln {
class Menu;
class NineSliceSprite;
}  // namespace kiln

// A speech bubble of the talk log, sized for its lines: "word1.png" for the
// player's own, "word2.png" with the speaker's name for a named one.
std::shared_ptr<kiln::NineSliceSprite> makeTalkBubble(const std::string& bubbleLine, int lines);

// Text line j (from 1) of a bubble.
void addTalkBubbleLine(kiln::NineSliceSprite& bubble, int j, const std::string& text);

// Where a bubble hangs in a log of that height: its top left, under a margin.
inline constexpr float kBubbleX = 24;
inline constexpr float kBubbleTopMargin = 20;

// The "next" arrow of the newest bubble: "arrow.png" at 1.5 times its size,
// its bottom right corner on the menu's position, blinking forever.
std::shared_ptr<kiln::Menu> makeTalkArrow(std::function<void()> pressed);
