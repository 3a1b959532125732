#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"

namespace kiln {

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (name.empty()) {
        return nullptr;  // no picture was asked for (a button drawn by its children)
    }
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second;
    }
    std::shared_ptr<Texture> texture;
    std::string path = files_.fullPathForFilename(name);
    if (path.empty()) {
        logLine("missing picture \"" + name + "\"");
    } else if (auto image = decodeImageFile(path)) {
        texture = std::make_shared<Texture>(name, std::move(image));
    } else {
        logLine("cannot decode the picture " + path);
    }
    textures_.emplace(name, texture);  // a failure is remembered, so it is logged once
    return texture;
}

}  // namespace kiln
