#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace kiln {

class Font;
class Texture;

enum class TextHAlignment { Left, Center, Right };

// TrueType text, one or more lines split at '\n'. Its size is measured from the
// font when first asked for; the pixels are rasterised only when drawn, and again only when the
// text, the font or the size change (colour is applied when drawing).
class Label : public Node {
public:
    static std::shared_ptr<Label> createWithTTF(const std::string& text,
                                                const std::string& fontFile, float fontSize);
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }

    // How many times the pixels were made (tests, benchmarks).
    int getRasterizeCount() const { return rasterizeCount_; }
    // The texture of the current text, made now if needed (backends, tests).
    const std::shared_ptr<Texture>& texture();

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

protected:
    Size measureContentSize() const override;

private:
    // Kept out of reach: this node is made only with what it shows.
    using Node::init;
    // Marks the size for measuring and the pixels for making again.
    void layout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    std::shared_ptr<Font> font_;
    Color4B textColor_{255, 255, 255, 255};
    TextHAlignment alignment_ = TextHAlignment::Left;
    std::shared_ptr<Texture> texture_;
    bool pixelsDirty_ = true;
    int rasterizeCount_ = 0;
};

}  // namespace kiln
