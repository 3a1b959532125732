#pragma once

namespace milfos::app {

// SIGHUP (a closed terminal, a logout) ends a run as SIGTERM does, with the
// last commit: it is held back from delivery and the run asks for it.

// Holds SIGHUP back; call before any thread starts, so every thread inherits it.
void holdHangup();
// True once when a SIGHUP has arrived since the last call.
bool takeHangup();

}  // namespace milfos::app
