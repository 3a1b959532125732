#pragma once

#include <string>

// The game's way to the store alert and the app activity's services.
class SNSManager {
public:
    static void showAlert();
    static void showEnd(const std::string& text);
    static void nativeTweet(const std::string& a, const std::string& b, const std::string& c);
    static void nativeFacebookShare(const std::string& a, const std::string& b,
                                    const std::string& c);
    static void nativeLineShare(const std::string& a, const std::string& b, const std::string& c);
    static void removeFile(const std::string& path);
};
