/*
 * Drives movie networks whose host classes share the method names init, isReady and show, so a
 * network's adaptor differs only in the class name it hands to the base.
 */
#include "framework/adaptors/ad_movie_adaptors.h"

#include "host/host_call.h"
#include "host/host_classes.h"

// hostClass_ is a view, so the characters passed in must outlive the adaptor.
AdHostMovieAdaptor::AdHostMovieAdaptor(std::string_view hostClass) : hostClass_(hostClass) {
    host::callVoid({hostClass_, "init", "()V"});
}

bool AdHostMovieAdaptor::isReady() {
    return host::callBool({hostClass_, "isReady", "()Z"});
}

void AdHostMovieAdaptor::show() {
    host::callVoid({hostClass_, "show", "()V"});
}

AdApplovinAdaptor::AdApplovinAdaptor() : AdHostMovieAdaptor(host::classes::applovin) {}

AdChartboostAdaptor::AdChartboostAdaptor() : AdHostMovieAdaptor(host::classes::chartboost) {}

AdUnityAdsAdaptor::AdUnityAdsAdaptor() : AdHostMovieAdaptor(host::classes::unityAds) {}

AdAdColonyAdaptor::AdAdColonyAdaptor() : AdHostMovieAdaptor(host::classes::adColony) {}
