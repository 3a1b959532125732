/*
 * Hands each request straight to NativeBridge with its arguments in the same order, keeping
 * nothing and returning nothing.
 */
#include "platform/sns_manager.h"

#include "platform/native_bridge.h"

void SNSManager::showAlert() {
    // The bridge drops this text, so changing it does not change the alert.
    NativeBridge::showNativeAlert("yes");
}

void SNSManager::showEnd(const std::string& text) {
    NativeBridge::showNativeEnd(text);
}

void SNSManager::nativeTweet(const std::string& a, const std::string& b, const std::string& c) {
    NativeBridge::nativeTweet(a, b, c);
}

void SNSManager::nativeFacebookShare(const std::string& a, const std::string& b,
                                     const std::string& c) {
    NativeBridge::nativeFacebookShare(a, b, c);
}

void SNSManager::nativeLineShare(const std::string& a, const std::string& b, const std::string& c) {
    NativeBridge::nativeLineShare(a, b, c);
}

void SNSManager::removeFile(const std::string& path) {
    NativeBridge::removeFile(path);
}
