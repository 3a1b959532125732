/*
 * Judges the driver name it is given against the environment: one that draws nowhere passes only
 * if SDL_VIDEODRIVER lists it, and otherwise the refusal quotes the display variables that are
 * set.
 */
#include "app/video_driver.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace milfos::app {

namespace {

bool drawsNowhere(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// SDL_VIDEODRIVER may list several drivers, comma separated.
bool askedFor(std::string_view driver) {
    // getenv gives null for an unset variable, which a stream cannot be built from. Names must
    // match exactly: "x11,dummy" asks for dummy, "x11, dummy" does not.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::stringstream list(asked ? asked : "");
    for (std::string name; std::getline(list, name, ',');) {
        if (name == driver) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string unseenDriverRefusal(const char* driver) {
    if (!driver || !drawsNowhere(driver) || askedFor(driver)) {
        return "";
    }
    std::string displays;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            displays += std::string(displays.empty() ? "" : " or ") + variable + "=" + value;
        }
    }
    if (displays.empty()) {
        return "cannot open a window: no display answers";
    }
    return "cannot open the display " + displays + ": it does not answer";
}

}  // namespace milfos::app
