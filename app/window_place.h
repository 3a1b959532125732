#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/sdl_window.h"

namespace milfos::app {

// The window remembers its place between runs in a small text file of
// "key=value" lines (x, y, width, height, fullscreen), never in the save.

// $XDG_CONFIG_HOME/milfos/window.conf, else ~/.config/milfos/window.conf;
// nullopt when neither is known.
std::optional<std::filesystem::path> windowPlaceFile();

// The place the text holds, or nullopt and what is wrong in error.
std::optional<kiln::WindowPlace> parseWindowPlace(std::string_view text, std::string& error);
std::string windowPlaceText(const kiln::WindowPlace& place);

// A missing file is no place, silently; a broken or absurd one is ignored
// with one line on stderr.
std::optional<kiln::WindowPlace> loadWindowPlace(const std::filesystem::path& file);
// Written whole or not at all; false, with one line on stderr, when it cannot be.
bool saveWindowPlace(const std::filesystem::path& file, const kiln::WindowPlace& place);

// How to open: a scale asked for wins over the remembered size; a
// remembered size larger than every display, or a place with too little of
// the window on any display, is left out, and note says so in one line.
kiln::WindowLayout chooseLayout(std::optional<float> scale,
                                const std::optional<kiln::WindowPlace>& remembered,
                                const std::vector<SDL_Rect>& displays, std::string& note);

}  // namespace milfos::app
