#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/pointer_input.h"
#include "engine/media/image.h"

namespace kiln {
class SdlRenderer;
class SdlWindow;
}  // namespace kiln

namespace milfos::app {

class Session;

// The game in a window: events, fixed steps of 1/60 s for the time owed
// (a few at most per pass, so a stall does not snowball), then one drawn and
// presented frame, paced to 60 a second when vsync does not do it, and to 15
// while the window does not have the focus. While the window is minimised the
// game is in the background and nothing is drawn.
class WindowRun {
public:
    // The video subsystem must be up. placeFile: where the window's place is
    // remembered between runs (none: it is not). nullptr and a message in
    // error on failure.
    static std::unique_ptr<WindowRun> open(Session& session, std::optional<float> scale,
                                           std::optional<std::filesystem::path> placeFile,
                                           std::string& error);
    ~WindowRun();

    // One pass of the loop: update, present, then wait out the frame; false
    // once the run is over.
    bool iterate();
    // Events and the game frames owed; false once the run is over.
    bool update();
    // Draws, serves captures and presents one frame.
    void present();
    void run();
    // The design area of the current state, as the window shows it.
    std::optional<kiln::Image> finalFrame();
    // Frames presented so far.
    uint64_t framesDrawn() const { return framesDrawn_; }

private:
    WindowRun(Session& session, std::unique_ptr<kiln::SdlWindow> window,
              std::optional<std::filesystem::path> placeFile);
    void handle(const SDL_Event& event);
    // Minimised (or sent away by the system) and back.
    void leave();
    void comeBack();
    bool waitAway();
    void noteFocus(const SDL_Event& event);
    void pace();

    Session& session_;
    std::unique_ptr<kiln::SdlWindow> window_;
    std::optional<std::filesystem::path> placeFile_;
    std::unique_ptr<kiln::SdlRenderer> renderer_;
    kiln::PointerInput input_;
    bool focused_ = true;
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;
    double owed_ = 0;
    uint64_t framesDrawn_ = 0;
    bool away_ = false;
};

// The game without a window: frames as fast as they go, nothing drawn but
// what captures need.
void runHeadless(Session& session);
// Headless, Ctrl-C and a terminate arrive as SDL_QUIT: quits the session on
// one. Cheap enough for every frame.
void takeQuitEvents(Session& session);

}  // namespace milfos::app
