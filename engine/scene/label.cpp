#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/font.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace kiln {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    if (lines.empty() || (!text.empty() && text.back() == '\n')) {
        lines.emplace_back();
    }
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
        pixelsDirty_ = true;
    }
}

void Label::setFontSize(float size) {
    if (size == fontSize_ || !font_) {
        return;
    }
    fontSize_ = size;
    font_ = Engine::get().fonts().get(font_->path(), static_cast<int>(std::lround(size)));
    layout();
}

void Label::layout() {
    pixelsDirty_ = true;
    if (!font_) {
        setContentSize({});
        return;
    }
    int width = 0;
    auto lines = splitLines(text_);
    for (const std::string& line : lines) {
        width = std::max(width, font_->lineWidth(line));
    }
    setContentSize(
        {static_cast<float>(width), static_cast<float>(font_->lineSkip() * lines.size())});
}

const std::shared_ptr<Texture>& Label::texture() {
    if (!pixelsDirty_) {
        return texture_;
    }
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
                x = (image->width - rendered->width) / 2;
            } else if (alignment_ == TextHAlignment::Right) {
                x = image->width - rendered->width;
            }
            for (int row = 0; row < rendered->height && y + row < image->height; ++row) {
                int w = std::min(rendered->width, image->width - std::max(0, x));
                if (w <= 0) {
                    break;
                }
                std::memcpy(&image->rgba[(static_cast<std::size_t>(y + row) * image->width +
                                          std::max(0, x)) *
                                         4],
                            &rendered->rgba[static_cast<std::size_t>(row) * rendered->width * 4],
                            static_cast<std::size_t>(w) * 4);
            }
        }
        y += font_->lineSkip();
    }
    ++rasterizeCount_;
    if (texture_) {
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
    Color4B color{static_cast<uint8_t>(textColor_.r * tint.r / 255),
                  static_cast<uint8_t>(textColor_.g * tint.g / 255),
                  static_cast<uint8_t>(textColor_.b * tint.b / 255),
                  static_cast<uint8_t>(textColor_.a * opacity / 255)};
    Size s = getContentSize();
    renderer.drawQuad(tex.get(), {0, 0, tex->width(), tex->height()}, {0, 0, s.width, s.height},
                      transform, color);
}

}  // namespace kiln
