#include "engine/media/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/media/surface_image.h"

namespace kiln {

std::shared_ptr<Image> decodeImageFile(const std::string& path) {
    return takeSurface(IMG_Load(path.c_str()));
}

bool savePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace kiln
