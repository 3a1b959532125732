#pragma once

#include <memory>

#include "engine/scene/scene.h"

// The modal blocker under the factory purchase popup: it claims and swallows
// every touch that reaches it, so nothing behind the popup reacts.
class FactoryBuyingLayer : public kiln::ModalLayer {
public:
    static std::shared_ptr<FactoryBuyingLayer> create() {
        return kiln::makeNode<FactoryBuyingLayer>();
    }
};
