#include "host/desktop/desktop_host.h"

#include "host/desktop/link_opener.h"
#include "host/host_classes.h"

namespace host {

DesktopHost::DesktopHost(Options options, Registry& registry)
    : options_(options), registry_(registry) {
    addUtilities();
}

DesktopHost::~DesktopHost() {
    for (const auto& [className, method, signature] : added_) {
        registry_.remove({className, method, signature});
    }
}

void DesktopHost::add(MethodName name, Method method) {
    registry_.add(name, std::move(method));
    added_.emplace_back(name.className, name.method, name.signature);
}

void DesktopHost::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

void DesktopHost::update() {
    // Tasks posted while these run wait for the next update.
    std::vector<std::function<void()>> tasks;
    tasks.swap(posted_);
    for (auto& task : tasks) {
        task();
    }
}

void DesktopHost::addUtilities() {
    add({classes::utilImpl, "execByURL", "(Ljava/lang/String;)V"}, [this](Args args) {
        if (auto url = textArg(args, 0)) {
            openLink(*url, options_.headless);
        }
        return Answer{};
    });
}

}  // namespace host
