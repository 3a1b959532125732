/*
 * Forwards show() of both Adcrops adaptors to one host class, where the method name tells them
 * apart.
 */
#include "framework/adaptors/ad_adcrops.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace {

void call(std::string_view method) {
    host::callVoid({host::classes::adAdcropsAdaptor, method, "()V"});
}

}  // namespace

void AdAdcropsWall::show() {
    call("show");
}

void AdAdCropsInterstitial::show() {
    call("showInterstitial");
}
