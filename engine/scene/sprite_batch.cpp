/*
 * Fetches a texture by file name from the engine's cache and keeps it for others to use; the
 * capacity is only stored.
 */
#include "engine/scene/sprite_batch.h"

#include "engine/engine.h"
#include "engine/render/texture_cache.h"

namespace kiln {

std::shared_ptr<SpriteBatch> SpriteBatch::create(const std::string& file, int capacity) {
    return makeNode<SpriteBatch>(file, capacity);
}

bool SpriteBatch::init(const std::string& file, int capacity) {
    texture_ = Engine::get().textures().get(file);
    capacity_ = capacity;
    return true;
}

}  // namespace kiln
