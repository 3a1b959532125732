#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace kiln {

class Files;
class Texture;

// Pictures by asset name, shared. A picture's size comes from its file's
// header and its pixels are decoded when first drawn. Pictures no one holds
// stay, so a screen that opens again finds them, until the decoded pixels
// pass the budget: then the pictures unused longest are let go first.
// Pictures in use are never let go, whatever the budget.
class TextureCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{48} << 20;

    explicit TextureCache(const Files& files, std::size_t budgetBytes = kDefaultBudgetBytes);

    // nullptr (and one line on stderr naming the file, once) when the picture
    // cannot be found or read; nullptr and no line for an empty name.
    std::shared_ptr<Texture> get(const std::string& name);
    // Keeps to the budget, when pixels were decoded since or it was past it (each frame).
    void endFrame();
    void clear();
    std::size_t size() const { return entries_.size(); }
    // Decoded pixels held, in bytes, in use or not, as of the last trim.
    std::size_t bytes() const { return bytes_; }
    // How many pictures were decoded so far (tests, benchmarks).
    uint64_t decodeCount() const { return *decodes_; }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;  // null for a picture that failed
        uint64_t lastUsed = 0;
    };
    std::shared_ptr<Texture> open(const std::string& name);
    void trim();

    const Files& files_;
    std::size_t budgetBytes_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    uint64_t tick_ = 0;
    // Counted by the textures' pixel sources, which may outlive the cache.
    std::shared_ptr<uint64_t> decodes_ = std::make_shared<uint64_t>(0);
    uint64_t decodesAtTrim_ = 0;
};

}  // namespace kiln
