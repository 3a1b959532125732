/*
 * Copies SDL surfaces into RGBA images. takeSurface builds a new Image and uses up the surface,
 * while copySurfaceInto writes into part of an existing Image and leaves the surface to its owner.
 */
#include "engine/media/surface_image.h"

#include <algorithm>
#include <cstring>

namespace kiln {

std::shared_ptr<Image> takeSurface(SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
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
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because pitch may exceed the row's own bytes, while the image
        // is packed without padding.
        std::memcpy(image->rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void copySurfaceInto(SDL_Surface* surface, Image& image, int x, int y) {
    const int left = std::max(0, x);
    // With an image 100 wide and x = 90, a surface 30 wide is cut to 10 columns. A negative y
    // copies nothing.
    const int w = std::min(surface->w, image.width - left);
    const int h = std::min(surface->h, image.height - y);
    if (w <= 0 || h <= 0 || y < 0) {
        return;
    }
    SDL_LockSurface(surface);
    // Overwrites the target pixels, alpha included, without blending. The destination pitch is the
    // full image row, so pixels beside the copied block stay as they were.
    SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32,
                      image.rgba.data() + (static_cast<std::size_t>(y) * image.width + left) * 4,
                      image.width * 4);
    SDL_UnlockSurface(surface);
}

}  // namespace kiln
