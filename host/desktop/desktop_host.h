#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "host/registry.h"

namespace host {

// The desktop's answer to the game's host calls. It registers its methods in
// the registry while it lives, and does the host's later work (callbacks,
// notices that come due) in update(), on the main thread.
class DesktopHost {
public:
    struct Options {
        bool headless = false;  // no dialogs, no browser: what would be shown is printed
    };

    explicit DesktopHost(Options options, Registry& registry = Registry::get());
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Once a frame, before the game's step.
    void update();
    // Runs the task at the next update: how the host answers the game later,
    // as a phone's host does, and never from inside the game's call.
    void post(std::function<void()> task);

    bool headless() const { return options_.headless; }
    // Registers a method for as long as this host lives.
    void add(MethodName name, Method method);

private:
    void addUtilities();

    Options options_;
    Registry& registry_;
    std::vector<std::tuple<std::string, std::string, std::string>> added_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace host
