/*
 * Opens fonts from file bytes held in memory, then measures and renders single lines of text with
 * SDL_ttf. FontCache::get reads a file, opens a handle for the size asked and wraps both in a
 * shared Font. Font::renderLine gives a RenderedLine that owns its SDL surface until copyInto has
 * put the pixels where they belong and the line is destroyed. SDL_ttf has to be running for as
 * long as a handle is open, which ties the fonts' lives to the cache's.
 */
#include "engine/media/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/media/surface_image.h"

namespace kiln {

namespace {

TTF_Font* ttf(void* handle) {
    return static_cast<TTF_Font*>(handle);
}

// The whole file, or nullptr when it cannot be read.
Font::Bytes readFontFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) {
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>(size);
    // A short read fails the stream, so a file that shrank after it was measured counts as
    // unreadable instead of ending in zero bytes.
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size))) {
        return nullptr;
    }
    return bytes;
}

}  // namespace

// The surface must not be null, as its size is read here; renderLine tests it first. The line
// takes ownership.
RenderedLine::RenderedLine(void* surface)
    : surface_(surface),
      width_(static_cast<SDL_Surface*>(surface)->w),
      height_(static_cast<SDL_Surface*>(surface)->h) {}

void RenderedLine::Freer::operator()(void* surface) const {
    SDL_FreeSurface(static_cast<SDL_Surface*>(surface));
}

void RenderedLine::copyInto(Image& image, int x, int y) const {
    copySurfaceInto(static_cast<SDL_Surface*>(surface_.get()), image, x, y);
}

// Takes ownership of the handle. Members are destroyed in reverse order, so handle_ closes the
// face while bytes_ still holds the memory it reads.
Font::Font(std::string path, int size, Bytes bytes, void* handle)
    : path_(std::move(path)), size_(size), bytes_(std::move(bytes)), handle_(handle) {}

void Font::Closer::operator()(void* handle) const {
    TTF_CloseFont(ttf(handle));
}

int Font::lineSkip() const {
    return TTF_FontLineSkip(ttf(handle_.get()));
}

int Font::ascent() const {
    return TTF_FontAscent(ttf(handle_.get()));
}

int Font::lineWidth(const std::string& line) const {
    if (line.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(ttf(handle_.get()), line.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

std::optional<RenderedLine> Font::renderLine(const std::string& line, Color3B color) const {
    if (line.empty()) {
        return std::nullopt;
    }
    SDL_Color c{color.r, color.g, color.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf(handle_.get()), line.c_str(), c);
    if (!surface) {
        return std::nullopt;
    }
    return RenderedLine(surface);
}

FontCache::FontCache() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) {
        logLine(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit. Clearing the map closes just those with no other
    // owner, so callers have to drop theirs before the cache goes.
    fonts_.clear();
    if (ready_) {
        TTF_Quit();
    }
}

std::shared_ptr<Font> FontCache::get(const std::string& fullPath, int size) {
    auto key = std::make_pair(fullPath, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    std::shared_ptr<Font> font;
    // Without a running renderer, or with a size of 0 or less, the null font is stored below
    // without a log line.
    if (ready_ && size > 0) {
        // Glyphs are read from memory as text needs them, not with a seek and
        // a read of the file for each.
        Font::Bytes& bytes = files_[fullPath];
        // A failed read leaves this slot null, so another size of the same file tries the disk
        // again.
        if (!bytes) {
            bytes = readFontFile(fullPath);
        }
        // SDL_RWFromConstMem does not copy the bytes, so the Font must share them. The 1 makes
        // SDL_ttf free the stream, also when opening fails.
        TTF_Font* handle =
            bytes ? TTF_OpenFontRW(
                        SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size)
                  : nullptr;
        if (handle) {
            font = std::make_shared<Font>(fullPath, size, bytes, handle);
        } else if (!bytes) {
            logLine("cannot open the font \"" + fullPath + "\": the file cannot be read");
        } else {
            logLine("cannot open the font \"" + fullPath + "\": " + TTF_GetError());
        }
    }
    fonts_.emplace(key, font);  // a failure is remembered, so it is logged once
    return font;
}

}  // namespace kiln
