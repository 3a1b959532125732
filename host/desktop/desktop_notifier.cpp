/*
 * Sends a notice to the desktop through libnotify and falls back to stderr. The first show() sets
 * the library up through serviceReady(), whose result is kept for the notifier's life, and the
 * destructor shuts it down only if that worked.
 */
#include "host/desktop/desktop_notifier.h"
#include "texts/texts.h"

#include <libnotify/notify.h>

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

constexpr char kAppName[] = "Milfos";
// The installed desktop entry and icon share this name, so the desktop can
// show whose notice it is.
constexpr char kDesktopId[] = "io.github.milfos.Milfos";

void toStderr(const std::string& text) {
    std::fprintf(stderr, "notification: %s\n", text.c_str());
}

}  // namespace

DesktopNotifier::~DesktopNotifier() {
    if (ready_) {
        notify_uninit();
    }
}

bool DesktopNotifier::serviceReady() {
    if (!tried_) {
        // Marked before the attempt, so a failed set-up is not tried again for each notice.
        tried_ = true;
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // The order matters: headless or without a bus address, libnotify is never started.
        ready_ = !headless_ && bus && *bus && notify_init(kAppName);
    }
    return ready_;
}

void DesktopNotifier::show(const std::string& text) {
    if (!serviceReady()) {
        toStderr(text);
        return;
    }
    NotifyNotification* notice =
        notify_notification_new(std::string(texts().appName).c_str(), text.c_str(), kDesktopId);
    // The new variant has a floating reference that the notice takes over, so it is not released
    // here.
    notify_notification_set_hint(notice, "desktop-entry", g_variant_new_string(kDesktopId));
    GError* error = nullptr;
    if (!notify_notification_show(notice, &error)) {
        std::fprintf(stderr, "milfos: the desktop did not show a notification (%s)\n",
                     error ? error->message : "no reason given");
        toStderr(text);
    }
    if (error) {
        g_error_free(error);
    }
    // Gives up our reference alone; a notice already shown stays on the desktop.
    g_object_unref(G_OBJECT(notice));
}

}  // namespace host
