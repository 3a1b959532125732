/*
 * Runs a Five interstitial through host calls that share one int id, where 0 means none. prepare()
 * sets the plugin up with the app id; each show() then deletes the previous interstitial, creates
 * a new one for the slot and loads it.
 */
#include "framework/adaptors/ad_five.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace {

host::MethodName five(std::string_view method, std::string_view signature) {
    return {host::classes::fivePlugin, method, signature};
}

}  // namespace

AdFiveAdaptor::AdFiveAdaptor(std::string appId, std::string slotId)
    : appId_(std::move(appId)), slotId_(std::move(slotId)) {
    name = "AdFiveAdaptor";
}

void AdFiveAdaptor::prepare() {
    host::callVoid(five("initialize", "(Ljava/lang/String;I)V"), {appId_, kInterstitialFormat});
    host::callVoid(five("enableSound", "(Z)V"), {true});
    host::callVoid(five("enableLoading", "(Z)V"), {true});
    interstitial_ = 0;
}

void AdFiveAdaptor::show() {
    dropInterstitial();
    interstitial_ = host::callInt(five("createInterstitial", "(Ljava/lang/String;)I"), {slotId_});
    if (interstitial_ == 0) {
        return;
    }
    host::callVoid(five("loadAd", "(I)V"), {interstitial_});
    // Shown only if it is ready right after the load call; otherwise it is kept undisplayed until
    // the next show() replaces it.
    if (host::callInt(five("getState", "(I)I"), {interstitial_}) == kReady) {
        host::callVoid(five("show", "(I)V"), {interstitial_});
    }
}

void AdFiveAdaptor::dropInterstitial() {
    if (interstitial_ != 0) {
        host::callVoid(five("deleteInterstitial", "(I)V"), {interstitial_});
        // Cleared so that the same id is not deleted twice.
        interstitial_ = 0;
    }
}
