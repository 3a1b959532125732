// The desktop host's notifier in a browser tab: the page's Notification API
// in place of libnotify. The page asks the player's leave once, on a tap
// (browsers ask only then); a notice the player has not allowed goes to the
// console instead, so it is never lost silently.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "host/desktop/desktop_notifier.h"
#include "texts/texts.h"

namespace host {

namespace {

// clang-format off
EM_JS(bool, showInPage, (const char* summary, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") {
        return false;
    }
    try {
        new Notification(UTF8ToString(summary), { body: UTF8ToString(text), icon: Module.noticeIcon });
        return true;
    } catch (error) {
        console.error("milfos: the browser did not show a notification: " + error);
        return false;
    }
});
// clang-format on

}  // namespace

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::serviceReady() {
    if (!tried_) {
        tried_ = true;
        ready_ = !headless_;
    }
    return ready_;
}

void DesktopNotifier::show(const std::string& text) {
    if (!serviceReady() || !showInPage(std::string(texts().appName).c_str(), text.c_str())) {
        std::printf("notification: %s\n", text.c_str());
        std::fflush(stdout);
    }
}

}  // namespace host
