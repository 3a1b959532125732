/*
 * Measures and renders single lines of text through SDL_ttf and shares the opened fonts. FontCache
 * starts the library in its constructor, opens a font the first time a path and size are asked
 * for, and stops the library when destroyed. Font works on the handle it owns, and rendered lines
 * leave as plain Image pixels through takeSurface().
 */
#include "engine/media/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/log.h"
#include "engine/media/surface_image.h"

namespace kiln {

namespace {

TTF_Font* ttf(void* handle) {
    return static_cast<TTF_Font*>(handle);
}

}  // namespace

Font::Font(std::string path, int size, void* handle)
    : path_(std::move(path)), size_(size), handle_(handle) {}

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

std::shared_ptr<Image> Font::renderLine(const std::string& line, Color3B color) const {
    if (line.empty()) {
        return nullptr;
    }
    SDL_Color c{color.r, color.g, color.b, 255};
    return takeSurface(TTF_RenderUTF8_Blended(ttf(handle_.get()), line.c_str(), c));
}

FontCache::FontCache() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) {
        logLine(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
}

FontCache::~FontCache() {
    // Members are destroyed after this body, so without the clear the cache's last references
    // would close their fonts after TTF_Quit().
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
    // A size of zero or less, or a library that did not start, leaves font null without a log line
    // here.
    if (ready_ && size > 0) {
        if (TTF_Font* handle = TTF_OpenFont(fullPath.c_str(), size)) {
            font = std::make_shared<Font>(fullPath, size, handle);
        } else {
            logLine("cannot open the font \"" + fullPath + "\": " + TTF_GetError());
        }
    }
    fonts_.emplace(key, font);  // a failure is remembered, so it is logged once
    return font;
}

}  // namespace kiln
