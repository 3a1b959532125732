#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/node.h"

namespace kiln {

class Texture;

// A picture, or a solid rectangle of its colour when it has no texture.
// A picture that cannot be found gives an empty sprite of size 0 (logged once).
class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& rect);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

    bool init() override;
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(std::shared_ptr<Texture> texture);

    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    // The part of the texture shown, in texture points (origin top left);
    // also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect textureRect_;
    bool flippedX_ = false;
};

}  // namespace kiln
