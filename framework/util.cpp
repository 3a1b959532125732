/*
 * Gathers screen arithmetic, score storage, button building and screen capture as functions
 * without state of their own. The metrics compare the fixed frame with the director's visible
 * size, and the banner height builds on the letterbox margin from getBlankSize. Buttons are
 * assembled from nine-slice pictures and handed to ControlButton. Sharing and file removal pass
 * straight on to UtilImpl.
 */
#include "framework/util.h"

#include <algorithm>
#include <filesystem>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "framework/control_button.h"
#include "framework/util_impl.h"

namespace nimbo {

namespace {

kiln::Size visibleSize() {
    return kiln::Engine::get().director().getVisibleSize();
}

}  // namespace

// The desktop draws every frame at the design size and scales it to the window.
kiln::Size Util::frameSize() {
    return kiln::Director::kDesignSize;
}

int Util::getCurrentResolution() {
    const kiln::Size frame = frameSize();
    // Either side falling short is enough: 480x800 gives 1, while 540x960 gives 0.
    return frame.height < 960 || frame.width < 540 ? 1 : 0;
}

// Fits the visible area into the frame by the smaller scale and halves what is left on the other
// axis. A 640x1136 frame with a 640x960 visible area has scales 1.18 and 1, so the margin is (1136
// - 960) / 2 = 88 above and below.
kiln::Size Util::getBlankSize() {
    const kiln::Size frame = frameSize();
    const kiln::Size visible = visibleSize();
    const float tall = frame.height / visible.height;
    const float wide = frame.width / visible.width;
    if (tall > wide) {
        return {0, (frame.height - visible.height * frame.width / visible.width) * 0.5f};
    }
    if (tall < wide) {
        return {(frame.width - visible.width * frame.height / visible.height) * 0.5f, 0};
    }
    return {0, 0};
}

// The divisor must not be zero; the same holds for the height version.
float Util::getSizeRateWidth(float width) {
    return visibleSize().width / width;
}

float Util::getSizeRateHeight(float height) {
    return visibleSize().height / height;
}

float Util::getAdBannerHeight() {
    // The part of the banner lying over the letterbox takes no game space, so the margin comes off
    // first. With a 100 pixel banner, a margin of 20 and a visible width half the frame's, 80
    // pixels become 40 points; a margin above 100 gives 0.
    const float pixels = static_cast<float>(UtilImpl::getAdBannerHeight()) - getBlankSize().height;
    return std::max(0.0f, visibleSize().width / frameSize().width * pixels);
}

float Util::getAdIconHeight() {
    // Unlike the banner height, this is the host's figure with no margin or scaling applied.
    return static_cast<float>(UtilImpl::getAdIconHeight());
}

void Util::saveHighScore(int score) {
    // The stored score is replaced without a comparison, so the caller decides whether it is a
    // record. The flush follows each write.
    save::write(save::highscore, score);
    save::flush();
}

int Util::loadHighScore() {
    return save::read(save::highscore);
}

void Util::setResourcePaths() {
    kiln::Files& files = kiln::Engine::get().files();
    for (const char* path : {"drawable", "custom-fonts", "sound", "txt"}) {
        files.addSearchPath(path);
    }
}

std::shared_ptr<ControlButton> Util::createButtonWithString(const std::string& title,
                                                            float fontSize, float width,
                                                            float height) {
    const kiln::Rect frame{0, 0, 80, 80};
    // Leaves a 12 pixel border on each side (12 + 56 + 12 = 80), so the corners keep their shape
    // when the middle stretches.
    const kiln::Rect centre{12, 12, 56, 56};
    auto button = ControlButton::create(
        kiln::NineSliceSprite::create("titlebutton.png", frame, centre),
        kiln::NineSliceSprite::create("titlebutton_press.png", frame, centre), {width, height});
    // create can return null when the button's init fails, so the title is added only to a real
    // button.
    if (button && !title.empty()) {
        auto label = kiln::Label::createWithTTF(title, "Mosamosa-v1.1.ttf", fontSize);
        label->setTextColor({100, 100, 100, 255});
        label->setPosition({width / 2, height / 2});
        button->addChild(label, 1);
    }
    return button;
}

std::shared_ptr<ControlButton> Util::createButton(const std::string& imagePath) {
    auto texture = kiln::Engine::get().textures().get(imagePath);
    if (!texture) {
        return nullptr;
    }
    const kiln::Rect whole{0, 0, texture->width(), texture->height()};
    // The centre covers the whole picture, leaving no fixed border, and with no pressed picture a
    // touch shows only as zoom.
    return ControlButton::create(kiln::NineSliceSprite::create(
                                     imagePath, whole, {0, 0, whole.size.width, whole.size.height}),
                                 nullptr, whole.size);
}

void Util::captureScreen(CaptureCallback callback, const std::string& fileName) {
    std::filesystem::path path = fileName;
    if (!path.is_absolute()) {
        path = std::filesystem::path(kiln::Engine::get().files().getWritablePath()) / fileName;
    }
    // Normalising folds "." and ".." in the text of the path alone, without looking at the disk.
    kiln::Engine::get().director().requestCapture(path.lexically_normal().string(),
                                                  std::move(callback));
}

void Util::execTweet(std::string text, std::string link) {
    UtilImpl::execTweet(text, link);
}

void Util::execTweetWithImage(std::string text, std::string link, std::string image) {
    UtilImpl::execTweetWithImage(text, link, image);
}

void Util::execFacebook(std::string text, std::string link) {
    UtilImpl::execFacebook(text, link);
}

void Util::execFacebookWithImage(std::string text, std::string link, std::string image) {
    UtilImpl::execFacebookWithImage(text, link, image);
}

void Util::execLine(std::string text, std::string link) {
    UtilImpl::execLine(text, link);
}

void Util::execLineWithImage(std::string text, std::string link, std::string image) {
    UtilImpl::execLineWithImage(text, link, image);
}

void Util::removeFile(std::string path) {
    UtilImpl::removeFile(path);
}

}  // namespace nimbo
