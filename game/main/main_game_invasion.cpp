#include "game/main/beam.h"
#include "game/main/main_game.h"

// The beam a tapped ukon draws; when it has played out the invasion is over.

void MainGame::animationChinsuho() {
    beam::fire(
        *this, [this] { captureForSharePanel(); },
        [this](kiln::Armature* armature, kiln::Armature::MovementEventType type,
               const std::string& movement) { deleteUkon(armature, type, movement); });
    if (guide) {
        guide->beamFired();
    }
}

void MainGame::deleteUkon(kiln::Armature*, kiln::Armature::MovementEventType movementType,
                          const std::string&) {
    if (movementType != kiln::Armature::MovementEventType::Complete) {
        return;
    }
    beam::clear(*this);
    if (invasion.repel()) {
        menuMarkCollectionOn();
    }
    if (guide) {
        guide->repelled();
    }
}
