/*
 * Chooses the stage's track in check(), battle before the story screens, and lets start() stop the
 * old one, loop the new one and record it in current, so an unchanged choice leaves the music
 * running.
 */
#include "game/main/stage_music.h"

#include "core/save_data.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"

void StageMusic::preload() {
    kiln::Audio& audio = kiln::Engine::get().audio();
    for (const char* track :
         {"battleBGM.ogg", "nomalBGM.ogg", "noteBGM.ogg", "talkBGM.ogg", "talkBGM2.ogg"}) {
        audio.preloadBackgroundMusic(track);
    }
}

void StageMusic::check(bool battle, bool ended) {
    kiln::Audio& audio = kiln::Engine::get().audio();
    if (!save::read(save::bgmOn) || ended) {
        // current keeps its value here, so once music is allowed again the same choice stays
        // silent until restart() resets it.
        audio.stopBackgroundMusic();
        return;
    }
    if (battle) {
        if (current != kBattle) {
            start("battleBGM.ogg", kBattle);
        }
        return;
    }
    if (talkOpen && current != kTalk) {
        // The kind is read only when the talk's track starts; a change while it plays has no
        // effect.
        start(talkKind == 1 ? "talkBGM.ogg" : "talkBGM2.ogg", kTalk);
    } else if (!talkOpen && current != kNormal && !noteOpen && !openingOpen) {
        start("nomalBGM.ogg", kNormal);
    } else if (noteOpen && current != kNote) {
        start("noteBGM.ogg", kNote);
    } else if (openingOpen && current != kOpening) {
        start("talkBGM.ogg", kOpening);
    }
}

void StageMusic::start(const char* file, Track track) {
    kiln::Audio& audio = kiln::Engine::get().audio();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(file, true);
    current = track;
}
