/*
 * Keeps SDL textures in step with the engine's images. A lookup marks the entry as used in the
 * current frame and sends pixels only if the version differs; endFrame advances the frame count
 * and drops idle entries, so it should run once per frame.
 */
#include "engine/backend/sdl/texture_uploads.h"

#include <string>

#include "engine/base/log.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"

namespace kiln {

SDL_Texture* TextureUploads::get(const Texture& texture) {
    const auto& image = texture.image();
    if (!image || image->width <= 0 || image->height <= 0) {
        return nullptr;
    }
    Upload& entry = uploads_[texture.id()];
    entry.lastUsed = frame_;
    if (entry.version != texture.version() && !upload(texture, entry)) {
        return nullptr;
    }
    return entry.texture.get();
}

bool TextureUploads::upload(const Texture& texture, Upload& entry) {
    const Image& image = *texture.image();
    // Recorded before the attempt, so a texture that cannot be created is not tried and logged
    // again at every lookup of the same version.
    entry.version = texture.version();
    if (!entry.texture || entry.width != image.width || entry.height != image.height) {
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STATIC, image.width, image.height));
        entry.width = image.width;
        entry.height = image.height;
        if (!entry.texture) {
            logLine("cannot make a texture for \"" + texture.name() + "\": " + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    ++uploadCount_;
    // The pitch is in bytes, four per RGBA pixel.
    return SDL_UpdateTexture(entry.texture.get(), nullptr, image.rgba.data(), image.width * 4) == 0;
}

void TextureUploads::endFrame() {
    ++frame_;
    std::erase_if(uploads_, [this](const auto& item) {
        // An entry last used in frame 10 goes when frame_ reaches 311.
        return frame_ - item.second.lastUsed > kIdleFramesBeforeDrop;
    });
}

}  // namespace kiln
