#pragma once

#include <memory>
#include <vector>

#include "game/screens/screen_policy.h"

namespace kiln {
class Node;
}

class Screen;

// The screens open over a scene, bottom to top. Every push and pop applies
// what the screens ask together: the stage pauses while any of them pauses it,
// the topmost screen with music of its own picks the music, and the ads hide
// while any of them hides them. The stage hears it through the game events it
// already listens to, so a screen never sets another's flags.
class ScreenStack : public std::enable_shared_from_this<ScreenStack> {
public:
    // Screens become children of host, which owns the stack.
    static std::shared_ptr<ScreenStack> create(kiln::Node& host);
    explicit ScreenStack(kiln::Node& owner) : host(owner) {}

    // Adds the screen at its place, on top. A null screen (one whose init
    // failed) changes nothing.
    void push(const std::shared_ptr<Screen>& screen);
    // Removes the screen, wherever it is on the stack.
    void pop(Screen& screen);
    // Closes every screen and opens this one, applying the policy once.
    void replaceAll(const std::shared_ptr<Screen>& screen);
    // Home: closes every screen.
    void closeAll();
    // The back key: the topmost screen closes as its close button does.
    // False when no screen is open.
    bool back();

    bool empty() const { return screens.empty(); }
    std::size_t size() const { return screens.size(); }
    Screen* top() const;
    // The open screen with this tag, or nullptr.
    Screen* find(int tag) const;
    const StageState& state() const { return applied; }

private:
    void add(const std::shared_ptr<Screen>& screen);
    void removeAll();
    void forgetDetached();
    // adsBack false: ads that no screen hides any more are left to whoever
    // closed the last one that did.
    void apply(bool adsBack = true);

    kiln::Node& host;
    std::vector<std::shared_ptr<Screen>> screens;
    StageState applied;
};
