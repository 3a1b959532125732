/*
 * Turns a string and a font into a tinted quad. Changes of text or font size pass through
 * layout(), which leaves the size pending and the pixels stale; measureContentSize() supplies the
 * size, and texture() rebuilds the pixels when draw() or another caller asks for them. The pixels
 * are made white, so colour and opacity are applied at each draw without rasterising again.
 */
#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/font.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace kiln {

namespace {

// Gives at least one line: an empty text yields one empty line, and "a\n" yields "a" and an empty
// line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize) {
    return makeNode<Label>(text, fontFile, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    Engine& engine = Engine::get();
    std::string path = engine.files().fullPathForFilename(fontFile);
    // An unknown name fails to open in the cache, which says so once.
    font_ =
        engine.fonts().get(path.empty() ? fontFile : path, static_cast<int>(std::lround(fontSize)));
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    layout();
}

void Label::setAlignment(TextHAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        // Lines shift only within the width already measured, so the size stays valid.
        pixelsDirty_ = true;
    }
}

void Label::setFontSize(float size) {
    // Without a font there is no path to reopen, and the stored size stays as it was.
    if (size == fontSize_ || !font_) {
        return;
    }
    fontSize_ = size;
    // The font is asked for at a whole size: 12.5 becomes 13 here, while fontSize_ keeps 12.5.
    font_ = Engine::get().fonts().get(font_->path(), static_cast<int>(std::lround(size)));
    layout();
}

void Label::layout() {
    pixelsDirty_ = true;
    if (!font_) {
        // measureContentSize() needs a font, so the size is set to zero here instead of being left
        // pending.
        setContentSize({});
        return;
    }
    setContentSizePending();
}

Size Label::measureContentSize() const {
    int width = 0;
    std::size_t lines = 1;
    if (text_.find('\n') == std::string::npos) {
        width = font_->lineWidth(text_);  // most labels: one line, nothing to split
    } else {
        auto split = splitLines(text_);
        for (const std::string& line : split) {
            width = std::max(width, font_->lineWidth(line));
        }
        lines = split.size();
    }
    // Three lines with a line skip of 20 give a height of 60; an empty text still has the height
    // of one line.
    return {static_cast<float>(width), static_cast<float>(font_->lineSkip() * lines)};
}

const std::shared_ptr<Texture>& Label::texture() {
    if (!pixelsDirty_) {
        return texture_;
    }
    // Cleared before the early return as well, so a label with nothing to show is not tried again
    // until something changes.
    pixelsDirty_ = false;
    Size size = getContentSize();
    if (!font_ || size.width <= 0 || size.height <= 0) {
        texture_.reset();
        return texture_;
    }
    auto image = std::make_shared<Image>();
    image->width = static_cast<int>(size.width);
    image->height = static_cast<int>(size.height);
    image->rgba.assign(static_cast<std::size_t>(image->width) * image->height * 4, 0);
    int y = 0;
    for (const std::string& line : splitLines(text_)) {
        if (auto rendered = font_->renderLine(line, Color3B::white())) {
            int x = 0;
            if (alignment_ == TextHAlignment::Center) {
                x = (image->width - rendered->width()) / 2;
            } else if (alignment_ == TextHAlignment::Right) {
                x = image->width - rendered->width();
            }
            rendered->copyInto(*image, x, y);
        }
        // Advances even when no pixels came back for the line, so blank lines keep their place.
        y += font_->lineSkip();
    }
    ++rasterizeCount_;
    if (texture_) {
        // Reuses the texture object: its id stays and its version rises, which tells backends to
        // upload again.
        texture_->replaceImage(std::move(image));
    } else {
        texture_ = std::make_shared<Texture>("label:" + fontFile_, std::move(image));
    }
    return texture_;
}

void Label::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (opacity == 0 || text_.empty()) {
        return;
    }
    const auto& tex = texture();
    if (!tex) {
        return;
    }
    Color3B tint = getColor();
    // Integer scaling that rounds down: a channel of 200 under a tint of 128 gives 100.
    Color4B color{static_cast<uint8_t>(textColor_.r * tint.r / 255),
                  static_cast<uint8_t>(textColor_.g * tint.g / 255),
                  static_cast<uint8_t>(textColor_.b * tint.b / 255),
                  static_cast<uint8_t>(textColor_.a * opacity / 255)};
    Size s = getContentSize();
    renderer.drawQuad(tex.get(), {0, 0, tex->width(), tex->height()}, {0, 0, s.width, s.height},
                      transform, color);
}

}  // namespace kiln
