/*
 * Gives screens their touch blocking and their ways out: back leads to close if the policy allows
 * it, close plays the sound and calls dismiss, and dismiss pops the screen from its stack.
 */
#include "game/screens/screen.h"

#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "game/screens/screen_stack.h"
#include "game/ui/sound_effect.h"

bool Screen::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    kiln::Engine::get().events().swallowEveryTouch(this);
    return true;
}

void Screen::close() {
    if (policy.closeSound) {
        playSoundEffect(policy.closeSound);
    }
    dismiss();
}

void Screen::dismiss() {
    // The stack is held weakly; with none set, or one already gone, the screen removes itself.
    if (auto owner = stack.lock()) {
        owner->pop(*this);
    } else {
        removeFromParentAndCleanup(true);
    }
}

void Screen::back() {
    if (policy.closable) {
        close();
    }
}

void Screen::openOver(const std::shared_ptr<Screen>& screen) {
    if (!screen) {
        return;
    }
    if (auto owner = stack.lock()) {
        owner->push(screen);
    } else if (kiln::Node* parent = getParent()) {
        parent->addChild(screen, screen->getPlace().zOrder, screen->getPlace().tag);
    }
}
