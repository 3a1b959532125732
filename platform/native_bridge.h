#pragma once

#include <string>

// The app activity's dialogs, shares and file removal, and the store alert.
class NativeBridge {
public:
    // The host's alert takes no text: the one given is not passed on.
    static void showNativeAlert(const std::string& text);
    static void showNativeEnd(const std::string& text);
    static void removeFile(const std::string& path);
    static void nativeTweet(const std::string& a, const std::string& b, const std::string& c);
    static void nativeFacebookShare(const std::string& a, const std::string& b,
                                    const std::string& c);
    static void nativeLineShare(const std::string& a, const std::string& b, const std::string& c);
};
