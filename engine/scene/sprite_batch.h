#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace kiln {

class Texture;

// Holds a texture for sprites that share it. Drawing is batched by texture
// anyway, so it draws nothing of its own.
class SpriteBatch : public Node {
public:
    static std::shared_ptr<SpriteBatch> create(const std::string& file, int capacity);
    bool init(const std::string& file, int capacity);

    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }

private:
    // Kept out of reach: this node is made only with what it shows.
    using Node::init;
    std::shared_ptr<Texture> texture_;
    int capacity_ = 0;
};

}  // namespace kiln
