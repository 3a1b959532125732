/*
 * Lays the beam over a scene and takes it away again: fire adds a touch-swallowing blocker, a
 * camera button and the animation, each under a name, and clear removes them by those same names.
 * Nothing here ends the beam by itself, so the caller has to call clear.
 */
#include "game/main/beam.h"

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "game/items/item_detail_layer.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"

namespace beam {

namespace {

// Has to stay above the blocker, or the camera could not be tapped while the beam is up.
constexpr int kCameraZ = 1004;

}  // namespace

void fire(kiln::Node& scene, std::function<void()> capture,
          kiln::Armature::MovementCallback moved) {
    auto blocker = ItemDetailLayer::create();
    scene.addChild(blocker, zorder::kBeamBlocker, "animeLayer");

    auto camera = kiln::Button::create("camera_icon.png");
    camera->setAnchorPoint({1, 1});
    camera->setPosition(710, 1165);
    camera->setTouchEnabled(true);
    camera->addClickEventListener([capture = std::move(capture)](kiln::Node*) { capture(); });
    scene.addChild(camera, kCameraZ, "camera");

    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();
    auto beam = kiln::Armature::create("chinshou.ExportJson", "chinshou");
    beam->setPosition(visible.width * 0.5f, visible.height * 0.55f);
    scene.addChild(beam, zorder::kBeam, "animation");
    playSoundEffect(sound::kBeam);
    // Hung on before play, so no movement event goes by unheard.
    beam->setMovementEventCallback(std::move(moved));
    beam->play("chinshou");
}

void clear(kiln::Node& scene) {
    for (const char* name : {"animation", "animeLayer", "camera"}) {
        scene.removeChildByName(name);
    }
}

}  // namespace beam
