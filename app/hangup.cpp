/*
 * Blocks SIGHUP so that it stays pending, then collects it by polling.
 */
#include "app/hangup.h"

#include <signal.h>

#include <ctime>

namespace milfos::app {

namespace {

sigset_t hangupOnly() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void holdHangup() {
    sigset_t set = hangupOnly();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool takeHangup() {
    sigset_t set = hangupOnly();
    // A zero timeout makes the call return at once; hangups that pile up between calls count as
    // one.
    const timespec now{};
    return sigtimedwait(&set, nullptr, &now) == SIGHUP;
}

}  // namespace milfos::app
