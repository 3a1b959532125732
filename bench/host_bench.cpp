#include <benchmark/benchmark.h>

#include "host/desktop/desktop_host.h"
#include "host/host_call.h"
#include "host/registry.h"
#include "platform/local_notification.h"

namespace {

// A notice cancel, the app shell's most frequent host call, against a plain
// call of the same body.
int cancelled = 0;

[[gnu::noinline]] void cancelDirect(int id) {
    cancelled += id;
}

constexpr host::MethodName kCancel{"jp/co/kavori/nimbobase/adaptors/LocalNotification",
                                   "cancelLocalNotification", "(I)V"};

void BM_HostCallDirect(benchmark::State& state) {
    for (auto _ : state) {
        cancelDirect(101);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HostCallDirect);

// Through the wrapper and the registry, with the desktop host's methods (and
// this one) registered.
void BM_HostCallFound(benchmark::State& state) {
    host::DesktopHost desktop({.headless = true});
    host::Registry::get().add(kCancel, [](host::Args args) {
        cancelDirect(host::intArg(args, 0).value_or(0));
        return host::Answer{};
    });
    for (auto _ : state) {
        LocalNotification::cancel(101);
        benchmark::ClobberMemory();
    }
    host::Registry::get().remove(kCancel);
}
BENCHMARK(BM_HostCallFound);

void BM_HostCallNotFound(benchmark::State& state) {
    host::DesktopHost desktop({.headless = true});
    host::Registry::get().remove(kCancel);
    for (auto _ : state) {
        LocalNotification::cancel(101);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HostCallNotFound);

}  // namespace
