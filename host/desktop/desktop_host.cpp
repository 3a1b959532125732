/*
 * Answers the game's host calls on a desktop. The constructor registers a handler for each method,
 * and the destructor takes them out again. Handlers either act at once, as for links and
 * analytics, or leave work behind in posted_ and schedule_, which update() drains: first the
 * posted tasks, then the notices due by the clock in the options. Answers to the game travel the
 * same way, so the store alert's callback runs from update() and not inside the game's call.
 */
#include "host/desktop/desktop_host.h"

#include <cstdio>

#include "engine/director/director.h"
#include "engine/engine.h"
#include "host/desktop/away_notice.h"
#include "host/desktop/link_opener.h"
#include "host/desktop/store_alert.h"
#include "host/desktop/web_share.h"
#include "host/exported_callbacks.h"
#include "host/host_classes.h"
#include "texts/texts.h"

namespace host {

// The options are moved into options_ first, so the later members and the handlers read options_
// and not the emptied parameter.
DesktopHost::DesktopHost(Options options, Registry& registry)
    : options_(std::move(options)),
      registry_(registry),
      notifier_(options_.headless),
      analytics_(options_.analyticsLog) {
    addUtilities();
    addStoreAlert();
    addNotifications();
    addAnalytics();
}

DesktopHost::~DesktopHost() {
    // The handlers capture this host, so none may stay registered once it is gone. The registry
    // has to outlive the host.
    for (const auto& [className, method, signature] : added_) {
        registry_.remove({className, method, signature});
    }
}

void DesktopHost::add(MethodName name, Method method) {
    registry_.add(name, std::move(method));
    added_.emplace_back(name.className, name.method, name.signature);
}

void DesktopHost::callingBack(MethodName name, std::initializer_list<Arg> args) {
    // Only reports the callback to the observer; the caller makes the call into the game itself,
    // as answerStoreAlert() does.
    registry_.reportCallback(name, Args(args.begin(), args.size()));
}

void DesktopHost::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

double DesktopHost::now() const {
    // Without a clock the time stands at 0, and a notice with a positive delay never comes due.
    return options_.now ? options_.now() : 0.0;
}

void DesktopHost::update() {
    // Tasks posted while these run wait for the next update.
    std::vector<std::function<void()>> tasks;
    // The swap also keeps a task that calls post() from growing the vector this loop is walking.
    tasks.swap(posted_);
    for (auto& task : tasks) {
        task();
    }
    if (schedule_.pending().empty()) {
        return;
    }
    // Due notices leave the schedule even while the player's setting is off, so turning it on
    // later does not bring up old ones.
    for (const NoticeSchedule::Notice& notice : schedule_.takeDue(now())) {
        if (!options_.notificationsOn || options_.notificationsOn()) {
            notifier_.show(notice.text);
        }
    }
}

void DesktopHost::showAwayNotice(const std::vector<std::string>& lines) {
    host::showAwayNotice(kiln::Engine::get().director().getOverlay(), lines);
}

void DesktopHost::addUtilities() {
    add({classes::utilImpl, "execByURL", "(Ljava/lang/String;)V"}, [this](Args args) {
        if (auto url = textArg(args, 0)) {
            openLink(*url, options_.headless);
        }
        return Answer{};
    });
    // The store's own file is gone already; what the host keeps is its schedule.
    add({classes::utilImpl, "resetsavedata", "()V"}, [this](Args) {
        schedule_.clear();
        return Answer{};
    });
    addWebShares(*this);
}

// Asked one update later than the call, so that the game's first picture is
// up behind the dialog even when the first scene is the one that asks.
void DesktopHost::addStoreAlert() {
    add({classes::nimboMainActivity, "showNativeAlert", "()V"}, [this](Args) {
        // The outer task runs in the next update and posts the inner one, which waits for the
        // update after that: a call made in frame 1 is answered in frame 3.
        post([this] { post([this] { answerStoreAlert(); }); });
        return Answer{};
    });
}

void DesktopHost::answerStoreAlert() {
    int answer = kAlertLater;
    // A preset answer is used with or without a display. Headless with none given, the answer is
    // kAlertLater, so no dialog can block the run.
    if (options_.alertAnswer || options_.headless) {
        answer = options_.alertAnswer.value_or(kAlertLater);
        std::printf("store alert: %s -> answer %d\n", std::string(texts().alertQuestion).c_str(),
                    answer);
        std::fflush(stdout);
    } else {
        answer = askStoreAlert();
    }
    // Reported before the call, so a log shows the callback ahead of whatever host calls the game
    // makes in reply.
    callingBack({classes::nimboMainActivity, "NativeAlertCallback", "(I)V"}, {answer});
    Java_jp_co_kavori_nimbobase_NimboMainActivity_NativeAlertCallback(nullptr, nullptr, answer);
}

void DesktopHost::addNotifications() {
    add({classes::localNotification, "showLocalNotification", "(Ljava/lang/String;II)V"},
        [this](Args args) {
            auto text = textArg(args, 0);
            auto delay = intArg(args, 1);
            auto id = intArg(args, 2);
            if (text && delay && id) {
                // The delay is in seconds, like the clock: at 1000, a delay of 60 makes the notice
                // due at 1060. If an argument is missing, nothing is scheduled.
                schedule_.add(*id, now() + *delay, std::string(*text));
            }
            return Answer{};
        });
    add({classes::localNotification, "cancelLocalNotification", "(I)V"}, [this](Args args) {
        if (auto id = intArg(args, 0)) {
            schedule_.cancel(*id);
        }
        return Answer{};
    });
}

void DesktopHost::addAnalytics() {
    // The handlers keep the bare pointer, which is sound because string literals last as long as
    // the program.
    for (const char* event : {"setup", "pause", "resume"}) {
        add({classes::igaworksHelper, event, "()V"}, [this, event](Args) {
            analytics_.record(event, now());
            return Answer{};
        });
    }
}

}  // namespace host
