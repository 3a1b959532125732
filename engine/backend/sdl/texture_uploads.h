#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/backend/sdl/sdl_handles.h"

namespace kiln {

class Texture;

// The renderer's copies of the engine's textures, keyed by texture id and
// uploaded again when the texture's version changes. Copies not drawn for a
// while are dropped, so textures that died (old label texts) do not pile up.
class TextureUploads {
public:
    explicit TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {}

    // nullptr when the texture has no pixels or the upload failed.
    SDL_Texture* get(const Texture& texture);
    void endFrame();
    std::size_t size() const { return uploads_.size(); }
    // How many times pixels were sent to the renderer (tests).
    uint64_t uploadCount() const { return uploadCount_; }

private:
    static constexpr uint64_t kIdleFramesBeforeDrop = 300;

    struct Upload {
        TextureHandle texture;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    bool upload(const Texture& texture, Upload& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Upload> uploads_;
    uint64_t frame_ = 0;
    uint64_t uploadCount_ = 0;
};

}  // namespace kiln
