#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/media/image.h"

namespace kiln {

// A TrueType face at one size.
class Font {
public:
    Font(std::string path, int size, void* handle);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int size() const { return size_; }
    const std::string& path() const { return path_; }
    int lineSkip() const;
    int ascent() const;
    // Width of one line of UTF-8 text, in points.
    int lineWidth(const std::string& line) const;
    // One line rendered white-on-transparent in the colour given.
    std::shared_ptr<Image> renderLine(const std::string& line, Color3B color) const;

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    std::string path_;
    int size_;
    std::unique_ptr<void, Closer> handle_;  // TTF_Font, kept out of this header
};

// Opens each (file, size) once. A font that cannot be opened is logged once
// and gives nullptr; labels then have size 0 and draw nothing.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    std::shared_ptr<Font> get(const std::string& fullPath, int size);

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts_;
    bool ready_ = false;
};

}  // namespace kiln
