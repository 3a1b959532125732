/*
 * Turns a tap on the submarine into chinsuko and passes belt work on with the current production
 * rate. The guide, when there is one, can refuse the tap before anything happens. An accepted tap
 * is shown, then booked, and reported to the guide last.
 */
#include "core/save_data.h"
#include "game/main/main_game.h"
#include "game/ui/sound_effect.h"

// The tap on the submarine, and the production line's calls handed to the belts.

void MainGame::onTouchSubMarin() {
    if (guide && !guide->allowTap()) {
        return;
    }
    // Read once, so the amount thrown, shown and booked is the same.
    const int p = tap.power();
    productChinsuko(p);

    submarine.showTap(p);

    Production::addTapped(p);
    if (tap.count()) {
        menuMarkItemOn();
    }
    save::flush();
    playSoundEffect(sound::kTap);
    if (guide) {
        guide->tapped();
    }
}

void MainGame::productChinsuko(int power) {
    belts.throwTap(power);
}

void MainGame::beltOn(int count, int type, int randomX) {
    belts.carry(count, type, randomX);
}

void MainGame::overFlowChinsuko(int count) {
    belts.overflow(count);
}

// Belts are indexed from 0, so names 1 to 4 become 0 to 3.
void MainGame::beltConvayor1(int mode) {
    belts.build(0, mode, production.rate());
}

void MainGame::beltConvayor2(int mode) {
    belts.build(1, mode, production.rate());
}

void MainGame::beltConvayor3(int mode) {
    belts.build(2, mode, production.rate());
}

void MainGame::beltConvayor4(int mode) {
    belts.build(3, mode, production.rate());
}
