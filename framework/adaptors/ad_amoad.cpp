/*
 * Passes the four operations of the native ad to one host class, each as a call without arguments
 * or result.
 */
#include "framework/adaptors/ad_amoad.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace {

void call(std::string_view method) {
    host::callVoid({host::classes::amoad, method, "()V"});
}

}  // namespace

void AdAmoadAdaptor::prepare() {
    // No constructor sets this, so getName() is empty until now.
    name = "amoad(native)";
    call("createAmoad");
}

void AdAmoadAdaptor::show() {
    call("showAmoad");
}

void AdAmoadAdaptor::hide() {
    call("hideAmoad");
}

void AdAmoadAdaptor::reload() {
    call("reloadAmoad");
}
