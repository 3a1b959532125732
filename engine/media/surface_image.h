#pragma once

// Internal to the media module: the one place that copies SDL pixels out.
#include <SDL.h>

#include <memory>

#include "engine/media/image.h"

namespace kiln {

// Converts to RGBA and copies; frees the surface in every case.
std::shared_ptr<Image> takeSurface(SDL_Surface* surface);
// Converts the surface's pixels to RGBA straight into the image, its top-left
// corner at (max(x, 0), y), as many of its rows and columns as fit.
void copySurfaceInto(SDL_Surface* surface, Image& image, int x, int y);

}  // namespace kiln
