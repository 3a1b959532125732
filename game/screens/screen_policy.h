#pragma once

// What a screen asks of the main scene while it shows.
enum class ScreenMusic {
    Stage,    // whatever the stage plays: the normal track, or battle in an invasion
    Talk,     // "talkBGM.ogg"
    Talk2,    // "talkBGM2.ogg", the later talks
    Note,     // "noteBGM.ogg"
    Opening,  // the opening story's "talkBGM.ogg"
};

struct ScreenPolicy {
    ScreenMusic music = ScreenMusic::Stage;
    // Production and the start of invasions wait while the screen shows.
    bool pausesStage = false;
    // The overlay ad and the banner hide while the screen shows.
    bool hidesAds = true;
    // Its close shows the overlay ad again. False for a screen that asks for
    // the ad it wants at its own end, so that a removal after that (a slide-out
    // over which the ending began) never brings one back.
    bool adsBackOnClose = true;
    // False for a screen without a close: the back key leaves it open.
    bool closable = true;
    // Played by close(), as the screen's own close button does; nullptr: silent.
    const char* closeSound = nullptr;
};

// What the screens on a stack ask of the stage together.
struct StageState {
    bool paused = false;
    ScreenMusic music = ScreenMusic::Stage;
    bool adsHidden = false;

    bool operator==(const StageState&) const = default;
};
