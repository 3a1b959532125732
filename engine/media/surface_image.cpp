/*
 * Turns an SDL surface of whatever pixel format into a tightly packed RGBA Image, taking over the
 * surface it is given.
 */
#include "engine/media/surface_image.h"

#include <cstring>

namespace kiln {

std::shared_ptr<Image> takeSurface(SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion releases the source too.
    SDL_FreeSurface(surface);
    if (!rgba) {
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = rgba->w;
    image->height = rgba->h;
    auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because pitch may be larger than the width * 4 bytes of pixels.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image->rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace kiln
