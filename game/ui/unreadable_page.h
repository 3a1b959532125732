#pragma once

namespace kiln {
class Node;
}

inline constexpr char kUnreadablePageName[] = "unreadablePage";
inline constexpr float kUnreadablePageSeconds = 3.0f;

// A short card over parent's middle: a story page could not be read, and the
// story goes on without it. It takes no touches and goes by itself; a newer
// one replaces it.
void showUnreadablePage(kiln::Node& parent);
