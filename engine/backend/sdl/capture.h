#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/backend/sdl/letterbox.h"
#include "engine/director/director.h"
#include "engine/media/image.h"

namespace kiln {

// Saves a finished frame as a PNG, making the folders it needs; false (and
// one line on stderr) when it cannot.
bool saveCapture(const Image& image, const std::string& path);

// The design area of the frame drawn so far (before it is presented), at the
// renderer's own resolution.
std::optional<Image> readDesignArea(SDL_Renderer* renderer, const Letterbox& box);

// Serves the director's capture requests, calling each back with success and
// the full path. Each request's view is drawn once, when first asked for.
using DrawView = std::function<std::optional<Image>(Director::View)>;
void serveCaptures(Director& director, const DrawView& draw);

}  // namespace kiln
