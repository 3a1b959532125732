#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/event/key.h"

namespace milfos::app {

// One line of a --script file: "at T command ...", T in seconds of game time
// since start, points in design space with the origin at the bottom left.
struct ScriptCommand {
    enum class Kind { Tap, Drag, Wheel, Key, Background, Foreground, Clock, Screenshot, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    kiln::Vec2 from;     // tap, drag, wheel
    kiln::Vec2 to;       // drag
    double seconds = 0;  // drag duration, clock jump
    float notches = 0;   // wheel: positive away from the user
    kiln::Key key = kiln::Key::Back;
    std::string path;  // screenshot
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;  // in file order, times never going back
    std::string error;                    // "FILE:LINE: what is wrong", or empty
};

Script parseScript(std::string_view text, const std::string& fileName);
Script loadScript(const std::filesystem::path& path);

}  // namespace milfos::app
