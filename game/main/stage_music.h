#pragma once

// The stage's background music: battle while an invasion runs, else the
// track of whichever story screen is open, else the normal one. It starts a
// track only when the choice changes, and plays nothing with the music off
// or once the ending has begun.
class StageMusic {
public:
    static void preload();

    // Called a few times a second.
    void check(bool battle, bool ended);
    // The next check starts its track again.
    void restart() { current = kNone; }

    // kind 1 or 2 picks the talk's track.
    void setTalk(bool open, int kind) {
        talkOpen = open;
        talkKind = open ? kind : 0;
    }
    void setNote(bool open) { noteOpen = open; }
    void setOpening(bool open) { openingOpen = open; }

private:
    enum Track { kNormal = 0, kBattle = 1, kTalk = 2, kNote = 3, kOpening = 4, kNone = 99 };

    void start(const char* file, Track track);

    int current = kNone;
    bool talkOpen = false;
    int talkKind = 0;
    bool noteOpen = false;
    bool openingOpen = false;
};
