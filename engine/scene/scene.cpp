/*
 * Builds the full-size root and layer nodes of the scene graph and draws the solid-colour one. The
 * create functions go through makeNode, which runs init and yields nullptr when it fails. init
 * sets the size, which is the director's design size unless a LayerColor is given its own.
 * LayerColor has no fields: init puts its colour and alpha into the node's colour and opacity.
 */
#include "engine/scene/scene.h"

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/renderer.h"

namespace kiln {

std::shared_ptr<Scene> Scene::create() {
    return makeNode<Scene>();
}

std::shared_ptr<Scene> Scene::createWith(std::shared_ptr<Node> layer) {
    auto scene = create();
    scene->addChild(std::move(layer));
    return scene;
}

std::shared_ptr<Scene> Scene::createWith(std::shared_ptr<Node> layer, int localZOrder, int tag) {
    auto scene = create();
    scene->addChild(std::move(layer), localZOrder, tag);
    return scene;
}

bool Scene::init() {
    setContentSize(Director::kDesignSize);
    return true;
}

std::shared_ptr<Layer> Layer::create() {
    return makeNode<Layer>();
}

bool Layer::init() {
    setContentSize(Director::kDesignSize);
    return true;
}

std::shared_ptr<ModalLayer> ModalLayer::create() {
    return makeNode<ModalLayer>();
}

bool ModalLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // Runs after the base init has succeeded, so a layer that failed to initialise registers
    // nothing.
    Engine::get().events().swallowEveryTouch(this);
    return true;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    return makeNode<LayerColor>(color);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    return makeNode<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color) {
    return init(color, Director::kDesignSize.width, Director::kDesignSize.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    // The alpha drawn is the opacity argument, not getOpacity(). At 0 the rectangle could not be
    // seen, so nothing is emitted.
    if (opacity == 0) {
        return;
    }
    Color3B c = getColor();
    Size s = getContentSize();
    renderer.drawSolid({0, 0, s.width, s.height}, transform, {c.r, c.g, c.b, opacity});
}

}  // namespace kiln
