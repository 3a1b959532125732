#include "engine/render/texture_cache.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"

namespace kiln {

TextureCache::TextureCache(const Files& files, std::size_t budgetBytes)
    : files_(files), budgetBytes_(budgetBytes) {}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (name.empty()) {
        return nullptr;  // no picture was asked for (a button drawn by its children)
    }
    ++tick_;
    if (auto it = entries_.find(name); it != entries_.end()) {
        it->second.lastUsed = tick_;
        return it->second.texture;
    }
    std::shared_ptr<Texture> texture = open(name);
    entries_.emplace(name, Entry{texture, tick_});  // a failure is remembered, so it is logged once
    if (*decodes_ != decodesAtTrim_) {
        trim();
    }
    return texture;
}

void TextureCache::endFrame() {
    // Past the budget, pictures in use may have been let go since.
    if (*decodes_ != decodesAtTrim_ || bytes_ > budgetBytes_) {
        trim();
    }
}

void TextureCache::clear() {
    entries_.clear();
    bytes_ = 0;
}

std::shared_ptr<Texture> TextureCache::open(const std::string& name) {
    std::string path = files_.fullPathForFilename(name);
    if (path.empty()) {
        logLine("missing picture \"" + name + "\"");
        return nullptr;
    }
    auto decode = [path, decodes = decodes_] {
        auto image = decodeImageFile(path);
        if (image) {
            ++*decodes;
        } else {
            logLine("cannot decode the picture " + path);
        }
        return image;
    };
    if (auto size = readPngSize(path)) {
        const Size points(static_cast<float>(size->first), static_cast<float>(size->second));
        return std::make_shared<Texture>(name, points, std::move(decode));
    }
    // Not a PNG: only decoding tells its size.
    auto image = decode();
    return image ? std::make_shared<Texture>(name, std::move(image)) : nullptr;
}

// A picture someone holds counts as used at every trim: once let go, it ranks
// by when that was, as near as the trims tell.
void TextureCache::trim() {
    decodesAtTrim_ = *decodes_;
    bytes_ = 0;
    std::vector<std::unordered_map<std::string, Entry>::iterator> idle;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        Entry& entry = it->second;
        const std::size_t bytes = entry.texture ? entry.texture->pixelBytes() : 0;
        if (bytes == 0) {
            continue;  // costs next to nothing
        }
        bytes_ += bytes;
        if (entry.texture.use_count() > 1) {
            entry.lastUsed = tick_;
        } else {
            idle.push_back(it);
        }
    }
    if (bytes_ <= budgetBytes_) {
        return;
    }
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : idle) {
        if (bytes_ <= budgetBytes_) {
            break;
        }
        bytes_ -= it->second.texture->pixelBytes();
        entries_.erase(it);
    }
}

}  // namespace kiln
