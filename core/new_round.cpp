/*
 * Carries three settings across the wipe in locals, then writes the new round's starting state.
 */
#include "core/new_round.h"

#include "core/save_data.h"

bool startNewRound(const std::function<bool()>& wipe) {
    // Read before the wipe; afterwards each would give its default, true.
    bool bgmOn = save::read(save::bgmOn);
    bool seOn = save::read(save::seOn);
    bool notifications = save::read(save::localNotificationFlg);

    if (!wipe()) {
        return false;
    }

    save::write(save::tutorialConditions, 6);
    save::write(save::tutorialSubMarinTapCount, 15);
    save::write(save::timeSpeed, 10);
    save::write(save::gameRound, 2);

    save::write(save::bgmOn, bgmOn);
    save::write(save::seOn, seOn);
    save::write(save::localNotificationFlg, notifications);
    // One flush covers all seven writes.
    save::flush();
    return true;
}
