#pragma once

#include <memory>

#include "engine/scene/scene.h"

// The blocker under an item's detail page: it claims and swallows every touch,
// so the shop beneath does not react while the page is open.
class ItemDetailLayer : public kiln::ModalLayer {
public:
    static std::shared_ptr<ItemDetailLayer> create() { return kiln::makeNode<ItemDetailLayer>(); }
};
