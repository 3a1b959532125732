#pragma once

#include <string>

namespace host {

// Shows a notice through the desktop's notification service (libnotify).
// Headless, without a session bus, or when the service refuses, the notice is
// written to stderr instead, so it is never lost silently.
class DesktopNotifier {
public:
    explicit DesktopNotifier(bool headless) : headless_(headless) {}
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void show(const std::string& text);

private:
    bool serviceReady();

    bool headless_;
    bool tried_ = false;
    bool ready_ = false;
};

}  // namespace host
