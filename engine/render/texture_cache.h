#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace kiln {

class Files;
class Texture;

// Pictures by asset name, decoded once and shared.
class TextureCache {
public:
    explicit TextureCache(const Files& files) : files_(files) {}

    // nullptr (and one line on stderr naming the file, once) when the picture
    // cannot be found or decoded; nullptr and no line for an empty name.
    std::shared_ptr<Texture> get(const std::string& name);
    void clear() { textures_.clear(); }
    std::size_t size() const { return textures_.size(); }

private:
    const Files& files_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace kiln
