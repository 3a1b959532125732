#pragma once

#include <string>

namespace milfos::app {

// Without a display that answers, SDL falls back to a driver that draws
// nowhere (offscreen, dummy), and the game would play unseen until killed.
// Such a driver is accepted only when SDL_VIDEODRIVER names it. Returns what
// to tell the user when the driver SDL settled on is refused, else "".
std::string unseenDriverRefusal(const char* driver);

}  // namespace milfos::app
