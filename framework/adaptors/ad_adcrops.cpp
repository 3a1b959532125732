#include "framework/adaptors/ad_adcrops.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace {

void call(std::string_view method) {
    host::callVoid({host::classes::adcrops, method, "()V"});
}

}  // namespace

void AdAdcropsWall::show() {
    call("show");
}

void AdAdCropsInterstitial::show() {
    call("showInterstitial");
}

void AdAdcropsTaskControll::startTask() {
    call("startTask");
}

void AdAdcropsTaskControll::stopTask() {
    call("stopTask");
}
