#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/backend/sdl/letterbox.h"
#include "engine/media/image.h"

namespace kiln {

class Director;

// Saves a finished frame as a PNG, making the folders it needs; false (and
// one line on stderr) when it cannot.
bool saveCapture(const Image& image, const std::string& path);

// The design area of the frame drawn so far (before it is presented), at the
// renderer's own resolution.
std::optional<Image> readDesignArea(SDL_Renderer* renderer, const Letterbox& box);

// Serves the director's capture requests with this frame, calling each back
// with success and the full path.
void serveCaptures(Director& director, const std::optional<Image>& frame);

}  // namespace kiln
