#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/media/image.h"

namespace kiln {

// A line of text as a font rendered it, kept in the renderer's own pixels
// until it is copied into a picture.
class RenderedLine {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies it into the image with its top-left corner at (max(x, 0), y):
    // the rows and columns that fit, from its own left edge.
    void copyInto(Image& image, int x, int y) const;

private:
    friend class Font;
    struct Freer {
        void operator()(void* surface) const;
    };
    explicit RenderedLine(void* surface);
    std::unique_ptr<void, Freer> surface_;  // SDL_Surface, kept out of this header
    int width_ = 0;
    int height_ = 0;
};

// A TrueType face at one size, read from the file's bytes in memory.
class Font {
public:
    using Bytes = std::shared_ptr<const std::vector<unsigned char>>;
    Font(std::string path, int size, Bytes bytes, void* handle);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int size() const { return size_; }
    const std::string& path() const { return path_; }
    int lineSkip() const;
    int ascent() const;
    // Width of one line of UTF-8 text, in points.
    int lineWidth(const std::string& line) const;
    // One line rendered in the colour given on transparent; nullopt for an
    // empty line or one the font cannot render.
    std::optional<RenderedLine> renderLine(const std::string& line, Color3B color) const;

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    std::string path_;
    int size_;
    Bytes bytes_;                           // read by the face as it needs glyphs: outlives it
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
    // Every size of one file shares its bytes.
    std::map<std::string, Font::Bytes> files_;
    bool ready_ = false;
};

}  // namespace kiln
