#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace kiln {

// The root of what the director runs; covers the design space.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    // A scene holding layer, where or as it asks; an empty one when there is
    // no layer (its init failed).
    static std::shared_ptr<Scene> createWith(std::shared_ptr<Node> layer);
    static std::shared_ptr<Scene> createWith(std::shared_ptr<Node> layer, int localZOrder, int tag);
    bool init() override;
};

// A full-screen node that screens are built on.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    bool init() override;
};

// A layer that claims and swallows every touch that reaches it, so nothing
// under it reacts: the base of popups and their blockers.
class ModalLayer : public Layer {
public:
    static std::shared_ptr<ModalLayer> create();
    bool init() override;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    using Layer::init;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);
    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;
};

}  // namespace kiln
