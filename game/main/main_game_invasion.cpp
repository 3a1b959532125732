#include "engine/armature/armature.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "game/items/item_detail_layer.h"
#include "game/main/main_game.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"

// The beam a tapped ukon draws over the whole scene; when it has played out
// the invasion is over.

namespace {

constexpr int kCameraZ = 1004;

}  // namespace

void MainGame::animationChinsuho() {
    auto blocker = ItemDetailLayer::create();
    addChild(blocker, zorder::kBeamBlocker, "animeLayer");

    // The beam is worth a boast: this camera stays over the blocker.
    auto camera = kiln::Button::create("camera_icon.png");
    camera->setAnchorPoint({1, 1});
    camera->setPosition(710, 1165);
    camera->setTouchEnabled(true);
    camera->addClickEventListener([this](kiln::Node*) { captureForSharePanel(); });
    addChild(camera, kCameraZ, "camera");

    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();
    auto beam = kiln::Armature::create("chinshou.ExportJson", "chinshou");
    beam->setPosition(visible.width * 0.5f, visible.height * 0.55f);
    addChild(beam, zorder::kBeam, "animation");
    playSoundEffect(sound::kBeam);
    beam->setMovementEventCallback(
        [this](kiln::Armature* armature, kiln::Armature::MovementEventType type,
               const std::string& movement) { deleteUkon(armature, type, movement); });
    beam->play("chinshou");
}

void MainGame::deleteUkon(kiln::Armature*, kiln::Armature::MovementEventType movementType,
                          const std::string&) {
    if (movementType != kiln::Armature::MovementEventType::Complete) {
        return;
    }
    for (const char* name : {"animation", "animeLayer", "camera"}) {
        removeChildByName(name);
    }
    if (invasion.repel()) {
        menuMarkCollectionOn();
    }
}
