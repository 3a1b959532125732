#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/desktop/analytics_log.h"
#include "host/desktop/desktop_notifier.h"
#include "host/desktop/notice_schedule.h"
#include "host/registry.h"

namespace host {

// The desktop's answer to the game's host calls. It registers its methods in
// the registry while it lives, and does the host's later work (callbacks,
// notices that come due) in update(), on the main thread.
class DesktopHost {
public:
    struct Options {
        bool headless = false;  // no dialogs, no browser: what would be shown is printed
        // Answers the store alert without asking (headless: "later" unless given).
        std::optional<int> alertAnswer;
        std::function<double()> now;            // the wall clock, seconds since the epoch
        std::function<bool()> notificationsOn;  // the player's setting; unset: on
        std::filesystem::path analyticsLog;     // empty: none kept
    };

    explicit DesktopHost(Options options, Registry& registry = Registry::get());
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Once a frame, before the game's step (also while the game is in the
    // background): posted tasks, then the notices that have come due.
    void update();
    // Runs the task at the next update: how the host answers the game later,
    // as a phone's host does, and never from inside the game's call.
    void post(std::function<void()> task);

    bool headless() const { return options_.headless; }
    // Registers a method for as long as this host lives.
    void add(MethodName name, Method method);
    // Says, to whoever watches the calls, that the host calls the game back.
    void callingBack(MethodName name, std::initializer_list<Arg> args = {});

    // The "while you were away" card on the director's overlay.
    void showAwayNotice(const std::vector<std::string>& lines);
    const NoticeSchedule& notices() const { return schedule_; }

private:
    void addUtilities();
    void addStoreAlert();
    void answerStoreAlert();
    void addNotifications();
    void addAnalytics();
    double now() const;

    Options options_;
    Registry& registry_;
    NoticeSchedule schedule_;
    DesktopNotifier notifier_;
    AnalyticsLog analytics_;
    std::vector<std::tuple<std::string, std::string, std::string>> added_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace host
