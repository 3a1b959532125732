/*
 * Drives the AdMob banner and interstitial through one host class. The unit id goes over only in
 * prepare(), and the later calls name no unit, so prepare() has to come first.
 */
#include "framework/adaptors/ad_admob.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace {

// Takes one Java string and returns nothing.
constexpr std::string_view kUnitSignature = "(Ljava/lang/String;)V";

void call(std::string_view method) {
    host::callVoid({host::classes::adMob, method, "()V"});
}

}  // namespace

AdAdMobAdaptor::AdAdMobAdaptor(std::string unitId, int position)
    : unitId_(std::move(unitId)), position_(position) {
    name = "AdMob";
}

void AdAdMobAdaptor::prepare() {
    // Position 0 picks the Top method, 1 or -1 the Bottom one; show() and hide() make the same
    // choice.
    host::callVoid(
        {host::classes::adMob,
         position_ != 0 ? "prepareAdMobBannerBottom" : "prepareAdMobBannerTop", kUnitSignature},
        {unitId_});
}

void AdAdMobAdaptor::show() {
    call(position_ != 0 ? "showBottom" : "showTop");
}

void AdAdMobAdaptor::hide() {
    call(position_ != 0 ? "hideBottom" : "hideTop");
}

AdAdMobInterstitial::AdAdMobInterstitial(std::string unitId) : unitId_(std::move(unitId)) {
    name = "admob(interstitial)";
}

void AdAdMobInterstitial::prepare() {
    host::callVoid({host::classes::adMob, "prepareInterstitial", kUnitSignature}, {unitId_});
}

void AdAdMobInterstitial::show() {
    // The ints are the adaptor's handle, then the listener's. The listener's is read now, so one
    // set after show() is not passed.
    host::callVoid({host::classes::adMob, "showInterstitial", "(II)V"},
                   {handle(), closeListenerHandle()});
}
