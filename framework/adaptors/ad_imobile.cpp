/*
 * Forwards an interstitial's prepare and show to one host class, passing the ids given at
 * construction as integers.
 */
#include "framework/adaptors/ad_imobile.h"

#include "host/host_call.h"
#include "host/host_classes.h"

AdIMobileInterstitial::AdIMobileInterstitial(int publisherId, int mediaId, int spotId)
    : publisherId_(publisherId), mediaId_(mediaId), spotId_(spotId) {
    name = "imobile(interstitial)";
}

void AdIMobileInterstitial::prepare() {
    host::callVoid({host::classes::adIMobileAdaptor, "prepareAdIMobileInterstitial", "(III)V"},
                   {publisherId_, mediaId_, spotId_});
}

void AdIMobileInterstitial::show() {
    // The signature equals prepare's, but only the first int is an id here; the others are
    // handles.
    host::callVoid({host::classes::adIMobileAdaptor, "showAdIMobileInterstitial", "(III)V"},
                   {spotId_, handle(), closeListenerHandle()});
}
