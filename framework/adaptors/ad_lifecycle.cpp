/*
 * Passes each pause, resume, start or stop straight to one network's host class, without arguments
 * or result. No state is kept here, so pairing the calls is up to the caller.
 */
#include "framework/adaptors/ad_lifecycle.h"

#include "host/host_call.h"
#include "host/host_classes.h"

void AdImobileCommon::pause() {
    host::callVoid({host::classes::adIMobileAdaptor, "pause", "()V"});
}

void AdImobileCommon::resume() {
    host::callVoid({host::classes::adIMobileAdaptor, "resume", "()V"});
}

void AdAdcropsTaskControll::startTask() {
    host::callVoid({host::classes::adAdcropsAdaptor, "startTask", "()V"});
}

void AdAdcropsTaskControll::stopTask() {
    host::callVoid({host::classes::adAdcropsAdaptor, "stopTask", "()V"});
}

void NendModule::pause() {
    host::callVoid({host::classes::nendModule, "pause", "()V"});
}

void NendModule::resume() {
    host::callVoid({host::classes::nendModule, "resume", "()V"});
}
