/*
 * Forwards the session's set-up, pause and resume to static methods of one host class, with no
 * arguments and no result.
 */
#include "platform/igaworks_helper.h"

#include "host/host_call.h"
#include "host/host_classes.h"

void IgaworksHelper::setup(const std::string& /*appKey*/, const std::string& /*hashKey*/) {
    host::callVoid({host::classes::igaworksHelper, "setup", "()V"});
}

void IgaworksHelper::pause() {
    host::callVoid({host::classes::igaworksHelper, "pause", "()V"});
}

void IgaworksHelper::resume() {
    host::callVoid({host::classes::igaworksHelper, "resume", "()V"});
}
