/*
 * Forwards each request to a static host method that returns nothing. All but the store alert go
 * to the app activity through one helper.
 */
#include "platform/native_bridge.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace {

// Host methods are keyed by signature as well as name, so this must match the arguments passed:
// one string here, three below.
constexpr std::string_view kText = "(Ljava/lang/String;)V";
constexpr std::string_view kThreeTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

void appActivity(std::string_view method, std::string_view signature,
                 std::initializer_list<host::Arg> args) {
    host::callVoid({host::classes::appActivity, method, signature}, args);
}

}  // namespace

// The player's answer does not come back from this call: the host reports it through
// NativeAlertCallback.
void NativeBridge::showNativeAlert(const std::string& /*text*/) {
    host::callVoid({host::classes::nimboMainActivity, "showNativeAlert", "()V"});
}

void NativeBridge::showNativeEnd(const std::string& text) {
    appActivity("showNativeEnd", kText, {text});
}

void NativeBridge::removeFile(const std::string& path) {
    appActivity("removeFile", kText, {path});
}

void NativeBridge::nativeTweet(const std::string& a, const std::string& b, const std::string& c) {
    appActivity("nativeTweet", kThreeTexts, {a, b, c});
}

void NativeBridge::nativeFacebookShare(const std::string& a, const std::string& b,
                                       const std::string& c) {
    appActivity("nativeFacebookShare", kThreeTexts, {a, b, c});
}

void NativeBridge::nativeLineShare(const std::string& a, const std::string& b,
                                   const std::string& c) {
    appActivity("nativeLineShare", kThreeTexts, {a, b, c});
}
