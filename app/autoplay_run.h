#pragma once

#include "app/options.h"

namespace milfos::app {

class Session;

// Plays the session with the automatic player the options name, then writes
// the report. The exit status: 0, or a failure when the report could not be
// written.
int runAutoplay(Session& session, const Options& options);

}  // namespace milfos::app
