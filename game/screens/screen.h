#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "game/screens/screen_policy.h"

class ScreenStack;

// A screen over the main scene (shop, collection, talk, note, history, ...).
// A subclass sets where it sits and its policy in its constructor and builds
// its nodes in init; the stack it is pushed on adds it to the scene and
// applies the policy. A screen takes every touch, so nothing under it reacts.
class Screen : public kiln::Layer {
public:
    struct Place {
        int zOrder = 0;
        int tag = -1;
    };

    bool init() override;

    const Place& getPlace() const { return place; }
    const ScreenPolicy& getPolicy() const { return policy; }

    // The close button's action, and the back key's: the close sound, then
    // off the stack.
    void close();
    // Off the stack without a sound: the screen is done by itself.
    void dismiss();
    // The back key. A screen without a close stays.
    virtual void back();

protected:
    // Opens another screen over this one, on the same stack (standalone: as
    // this one's sibling, at its place).
    void openOver(const std::shared_ptr<Screen>& screen);

    Place place;
    ScreenPolicy policy;

private:
    friend class ScreenStack;
    std::weak_ptr<ScreenStack> stack;
};
