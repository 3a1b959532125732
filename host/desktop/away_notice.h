#pragma once

#include <string>
#include <vector>

namespace kiln {
class Node;
}

namespace host {

inline constexpr char kAwayNoticeName[] = "awayNotice";
inline constexpr float kAwayNoticeSeconds = 5.0f;

// A short card at the top of the overlay with the given lines, the first as
// its heading; it fades and goes after about five seconds. It takes no
// touches, so play goes on under it. A newer notice replaces an older one.
void showAwayNotice(kiln::Node& overlay, const std::vector<std::string>& lines);

}  // namespace host
