/*
 * Builds a panel of a background, a close button and three network buttons around one picture
 * file, whose path init() receives. A network tap passes the path to share_post::post() and leaves
 * panel and file in place. The close button and the back key both end in closePanel(), which
 * deletes the file and dismisses the panel.
 */
#include "game/share/camera.h"

#include <filesystem>

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "engine/scene/sprite.h"
#include "framework/util.h"
#include "game/share/share_post.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"

namespace {

constexpr int kButtonZ = 3;

}  // namespace

std::shared_ptr<camera> camera::create(const std::string& imagePath) {
    return kiln::makeNode<camera>(imagePath);
}

camera::camera() {
    place = {zorder::kSharePanel, -1};
    // The policy's default is true. This panel asks for no hiding, though another screen on the
    // stack still can.
    policy.hidesAds = false;
}

bool camera::init(const std::string& path) {
    if (!Screen::init()) {
        return false;
    }
    setName("sharePanel");
    imagePath = path;
    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();
    const kiln::Vec2 origin = kiln::Engine::get().director().getVisibleOrigin();
    auto background = kiln::Sprite::create("sns_select_background.png");
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    background->setName("backGround");
    addChild(background);
    buttonSpriteClose(*this);
    buttonSpriteSns(*this);
    return true;
}

void camera::buttonSpriteClose(kiln::Node& parent) {
    auto button = kiln::Button::create("config/closeButton.png");
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(360, 580);
    button->setTouchEnabled(true);
    button->setName("sharePanelClose");
    // The handler holds a raw this, so it checks this weak handle first: a tap that comes after
    // the panel has gone does nothing.
    std::weak_ptr<kiln::Node> alive = self();
    button->addClickEventListener([this, alive](kiln::Node*) {
        if (!alive.expired()) {
            closePanel();
        }
    });
    parent.addChild(button, kButtonZ);
}

void camera::buttonSpriteSns(kiln::Node& parent) {
    const struct {
        const char* picture;
        float x;
        const char* name;
        SnsNetwork network;
    } buttons[] = {
        {"collection/facebookButton.png", 240, "sharePanelFacebook", SnsNetwork::Facebook},
        {"collection/twitterButton.png", 360, "sharePanelTwitter", SnsNetwork::Twitter},
        {"collection/lineButton.png", 480, "sharePanelLine", SnsNetwork::Line},
    };
    std::weak_ptr<kiln::Node> alive = self();
    for (const auto& b : buttons) {
        auto button = kiln::Button::create(b.picture);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(b.x, 680);
        button->setTouchEnabled(true);
        button->setName(b.name);
        // The network is copied into the handler, because the local array is gone by the time of a
        // tap.
        button->addClickEventListener([this, alive, network = b.network](kiln::Node*) {
            if (!alive.expired()) {
                share(network);
            }
        });
        parent.addChild(button, kButtonZ);
    }
}

void camera::share(SnsNetwork network) {
    std::error_code error;
    // With an error_code, exists() reports a failure as false instead of throwing, and the post
    // then goes out without the picture.
    const bool kept = std::filesystem::exists(imagePath, error);
    share_post::post(network, kept ? std::optional(imagePath) : std::nullopt);
}

void camera::back() {
    // A plain dismiss() here would leave the picture on disk.
    closePanel();
}

void camera::closePanel() {
    playSoundEffect(sound::kPopout);
    nimbo::Util::removeFile(imagePath);
    // Comes last, since leaving the scene can free the panel and imagePath with it.
    dismiss();
}
