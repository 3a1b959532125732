#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/event/key.h"
#include "engine/scene/scene.h"

namespace kiln {
class Button;
}

// The one building block of every popup: a blocker that claims and swallows
// every touch, an optional dimmer, a panel that grows in from the middle of
// the screen over 0.25 s, and a close button that plays "popout.ogg". The
// back key closes it as its close button does; one without a close button
// keeps the key from what lies under it, and stays.
class Popup : public kiln::ModalLayer {
public:
    struct Look {
        // Alpha of a black dimmer inside the popup, under a panel of its own.
        // Zero: no dimmer, and the popup itself is the panel.
        uint8_t dimmerAlpha = 0;
        // Played when the popup opens; nullptr opens it silently.
        const char* openSound = nullptr;
    };

    struct CloseButton {
        kiln::Vec2 position;
        std::string name;
        float scale = 1;
        // Turned by 45 degrees at once, or over 0.7 s as the popup opens.
        bool turnsIn = false;
    };

    static std::shared_ptr<Popup> create();
    static std::shared_ptr<Popup> create(const Look& look);
    bool init() override;
    bool init(const Look& look);

    // Adds the popup to parent, plays its sound and starts the grow-in.
    void open(kiln::Node& parent, int zOrder, int tag);
    void open(kiln::Node& parent, int zOrder, const std::string& name);

    // What the popup shows goes here.
    kiln::Node& panel() const { return *panel_; }
    kiln::Button& addCloseButton(const CloseButton& button);
    // Runs when the popup closes, by its button or by close(): for what the
    // opener placed outside it.
    void setOnClose(std::function<void()> callback) { onClose_ = std::move(callback); }
    // Closes with the close sound, or silently when the popup is done by itself.
    void close(bool withSound = true);

private:
    void growIn();
    bool onKey(kiln::Key key);

    Look look_;
    bool hasCloseButton_ = false;
    std::shared_ptr<kiln::Node> ownPanel_;
    kiln::Node* panel_ = this;
    std::function<void()> onClose_;
};
