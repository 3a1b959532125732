/*
 * Turns the calls on two nend adaptors into calls on a single host module. The interstitial sends
 * its key and spot when prepared and shows without arguments; the native ad sends bare method
 * names throughout.
 */
#include "framework/adaptors/ad_nend.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace {

void call(std::string_view method) {
    host::callVoid({host::classes::nendModule, method, "()V"});
}

}  // namespace

AdNendInterstitial::AdNendInterstitial(std::string apiKey, std::string spotId)
    : apiKey_(std::move(apiKey)), spotId_(std::move(spotId)) {}

void AdNendInterstitial::prepare() {
    host::callVoid({host::classes::nendModule, "createInterstitial",
                    "(Ljava/lang/String;Ljava/lang/String;)V"},
                   {apiKey_, spotId_});
}

void AdNendInterstitial::show() {
    call("showInterstitial");
}

AdNendNative::AdNendNative() {
    name = "nend(native)";
    // Preparation already starts on construction; a later prepare() sends the same host call
    // again.
    call("prepareNative");
}

void AdNendNative::prepare() {
    call("prepareNative");
}

void AdNendNative::show() {
    call("showNative");
}

void AdNendNative::hide() {
    call("hideNative");
}

void AdNendNative::reload() {
    call("reloadNative");
}
