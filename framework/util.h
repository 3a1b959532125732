#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace nimbo {

class ControlButton;

// The framework's toolbox: screen metrics, ad-space heights, the stored high
// score, resource paths and the screen capture. Host services go through
// UtilImpl, one call each.
class Util {
public:
    // 1 for a low-resolution frame, else 0.
    static int getCurrentResolution();
    static int getiOSTerminal() { return 0; }
    // One letterbox margin in frame pixels.
    static kiln::Size getBlankSize();
    static float getSizeRateWidth(float width);
    static float getSizeRateHeight(float height);
    // The host's banner in design points, never below 0.
    static float getAdBannerHeight();
    static float getAdIconHeight();

    static void saveHighScore(int score);
    static int loadHighScore();

    static void setResourcePaths();

    // A button on "titlebutton.png" of the given size, with the title (if
    // any) in the framework's font.
    static std::shared_ptr<ControlButton> createButtonWithString(const std::string& title,
                                                                 float fontSize, float width,
                                                                 float height);
    // A button on the whole picture at its own size; nullptr when the
    // picture cannot be loaded.
    static std::shared_ptr<ControlButton> createButton(const std::string& imagePath);

    // Saves the finished frame: a relative name goes under the writable
    // directory. The callback gets success and the full path.
    using CaptureCallback = std::function<void(bool, const std::string&)>;
    static void captureScreen(CaptureCallback callback, const std::string& fileName);

    // Posts of (text, link), and with a picture by its full path.
    static void execTweet(std::string text, std::string link);
    static void execTweetWithImage(std::string text, std::string link, std::string image);
    static void execFacebook(std::string text, std::string link);
    static void execFacebookWithImage(std::string text, std::string link, std::string image);
    static void execLine(std::string text, std::string link);
    static void execLineWithImage(std::string text, std::string link, std::string image);
    static void removeFile(std::string path);

    // The frame the game is drawn into, in pixels.
    static kiln::Size frameSize();
};

}  // namespace nimbo
