/*
 * Draws a textured or plain coloured quad the size of the node. The file-based paths fetch a
 * texture from the engine's texture cache, and setTextureRect then stores the shown part and makes
 * its size the content size. At draw time that size decides the quad, so a later setContentSize
 * stretches the picture.
 */
#include "engine/scene/sprite.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace kiln {

std::shared_ptr<Sprite> Sprite::create() {
    return makeNode<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    return makeNode<Sprite>(file);
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    return makeNode<Sprite>(file, rect);
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    return makeNode<Sprite>(std::move(texture));
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) {
    init();
    setTexture(file);
    return true;
}

bool Sprite::init(const std::string& file, const Rect& rect) {
    init();
    texture_ = Engine::get().textures().get(file);
    // A missing texture gives an empty rectangle, so the sprite gets size 0 even though the caller
    // passed a real one.
    setTextureRect(texture_ ? rect : Rect());
    return true;
}

bool Sprite::init(std::shared_ptr<Texture> texture) {
    init();
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Engine::get().textures().get(file));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // Setting a texture shows all of it and replaces an earlier texture rectangle and content
    // size.
    setTextureRect(texture_ ? Rect(0, 0, texture_->width(), texture_->height()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (opacity == 0) {
        return;
    }
    Size s = getContentSize();
    if (s.width <= 0 || s.height <= 0) {
        return;
    }
    Color3B c = getColor();
    // Without a texture the quad takes its size from the content size alone, so a plain sprite
    // stays undrawn until it is given one.
    renderer.drawQuad(texture_.get(), texture_ ? textureRect_ : Rect(0, 0, 1, 1),
                      {0, 0, s.width, s.height}, transform, {c.r, c.g, c.b, opacity}, flippedX_);
}

}  // namespace kiln
