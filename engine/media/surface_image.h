#pragma once

// Internal to the media module: the one place that copies SDL pixels out.
#include <SDL.h>

#include <memory>

#include "engine/media/image.h"

namespace kiln {

// Converts to RGBA and copies; frees the surface in every case.
std::shared_ptr<Image> takeSurface(SDL_Surface* surface);

}  // namespace kiln
