#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/session.h"
#include "app/window_place.h"
#include "engine/backend/sdl/capture.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/director/director.h"
#include "texts/texts.h"

namespace milfos::app {

namespace {

constexpr double kStep = kiln::Director::kFrameInterval;
constexpr int kMaxStepsPerPass = 5;
// How long a minimised window sleeps at most between looks at the host's
// due notices and the signals, when no event wakes it sooner.
constexpr int kBackgroundWakeMs = 250;
// Without the focus the window is likely out of the player's eye: it shows a
// frame this often, while the game still steps every 1/60 s.
constexpr double kUnfocusedFrame = 4 * kStep;

// The counters are subtracted as integers before the conversion, so a large counter value costs no
// precision.
double secondsSince(uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<WindowRun> WindowRun::open(Session& session, std::optional<float> scale,
                                           std::optional<std::filesystem::path> placeFile,
                                           std::string& error) {
    std::optional<kiln::WindowPlace> remembered;
    if (placeFile) {
        remembered = loadWindowPlace(*placeFile);
    }
    std::string note;
    kiln::WindowLayout layout = chooseLayout(scale, remembered, kiln::displayBounds(), note);
    if (!note.empty()) {
        std::fprintf(stderr, "milfos: %s\n", note.c_str());
    }
    auto window = kiln::SdlWindow::open(std::string(texts().windowTitle), layout, error);
    if (!window) {
        return nullptr;
    }
    return std::unique_ptr<WindowRun>(
        new WindowRun(session, std::move(window), std::move(placeFile)));
}

// Members are made in the order of their declaration, so window_ is ready when the renderer is
// built from it. Starting with one step owed makes the first pass step the game before it draws.
WindowRun::WindowRun(Session& session, std::unique_ptr<kiln::SdlWindow> window,
                     std::optional<std::filesystem::path> placeFile)
    : session_(session),
      window_(std::move(window)),
      placeFile_(std::move(placeFile)),
      renderer_(std::make_unique<kiln::SdlRenderer>(window_->renderer())),
      lastCounter_(SDL_GetPerformanceCounter()),
      frameStart_(lastCounter_),
      owed_(kStep) {}

// Textures go before the renderer that made them; the window's place is
// remembered as it closes.
WindowRun::~WindowRun() {
    renderer_.reset();
    // window_ is still open here, as members go after this body, so its place can still be asked.
    if (placeFile_) {
        saveWindowPlace(*placeFile_, window_->place());
    }
}

void WindowRun::handle(const SDL_Event& event) {
    noteFocus(event);
    switch (event.type) {
        case SDL_QUIT:
            session_.quit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            leave();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            comeBack();
            return;
        case SDL_WINDOWEVENT:
            window_->follow(event.window);
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                leave();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                comeBack();
            }
            break;
        case SDL_KEYDOWN:
            // A held key repeats; one press is one step.
            if (event.key.repeat != 0) {
                return;
            }
            if (event.key.keysym.sym == SDLK_F11) {
                window_->toggleFullscreen();
            } else if (event.key.keysym.sym == SDLK_ESCAPE ||
                       event.key.keysym.sym == SDLK_AC_BACK) {
                session_.engine().director().queueKey(kiln::Key::Back);
            }
            return;
        case SDL_MOUSEWHEEL:
            if (auto wheel =
                    kiln::PointerInput::translateWheel(event.wheel, window_->pointerView())) {
                session_.engine().director().queueWheel(wheel->location, wheel->notches);
            }
            return;
        default:
            break;
    }
    if (auto touch = input_.translate(event, window_->pointerView())) {
        session_.engine().director().queueTouch(touch->phase, touch->location);
    }
}

void WindowRun::leave() {
    away_ = true;
    session_.enterBackground();
}

// The time spent away is not owed: the steps go on from where they were.
void WindowRun::comeBack() {
    away_ = false;
    lastCounter_ = SDL_GetPerformanceCounter();
    owed_ = kStep;
    session_.enterForeground();
}

// Away, nothing is drawn and the loop sleeps until an event, waking now and
// then for one game frame (the game's loop is paused; the host's due notices,
// signals and a script are not).
bool WindowRun::waitAway() {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kBackgroundWakeMs) != 0) {
        handle(event);
        while (SDL_PollEvent(&event)) {
            handle(event);
        }
    }
    return session_.advance() && !session_.over();
}

void WindowRun::noteFocus(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
    }
}

bool WindowRun::update() {
    // Taken before the events, so that pace() counts the whole pass: events, steps and drawing.
    frameStart_ = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
    // After 40 ms with nothing left over, two steps run and about 6.7 ms stays owed. A stall of
    // one second adds five steps' worth, about 83 ms, and the game falls behind real time by the
    // rest.
    owed_ += std::min(secondsSince(lastCounter_), kStep * kMaxStepsPerPass);
    lastCounter_ = SDL_GetPerformanceCounter();
    for (int steps = 0; owed_ >= kStep && steps < kMaxStepsPerPass; ++steps) {
        if (!session_.advance()) {
            return false;
        }
        owed_ -= kStep;
    }
    owed_ = std::min(owed_, kStep);  // what a stall left over is dropped, not caught up
    // A quit event may come in a pass with no step due, when advance() is not called to notice it.
    return !session_.over();
}

void WindowRun::present() {
    kiln::Director& director = session_.engine().director();
    renderer_->drawFrame(director);
    if (director.hasCaptureRequests()) {
        // The game's own captures leave out the simulated ads and notices.
        kiln::serveCaptures(director, [this](kiln::Director::View view) {
            return view == kiln::Director::View::Window
                       ? kiln::readDesignArea(window_->renderer(), renderer_->letterbox())
                       : session_.drawOffscreen(kiln::Director::View::Game);
        });
    }
    SDL_RenderPresent(window_->renderer());
    ++framesDrawn_;
}

bool WindowRun::iterate() {
    if (away_) {
        return waitAway();
    }
    if (!update()) {
        return false;
    }
    if (away_) {
        return true;
    }
    present();
    pace();
    return true;
}

// Vsync at 60 Hz waits in present already; without it (or on a faster
// screen, or out of focus), sleep out the rest of the frame.
void WindowRun::pace() {
    double left = (focused_ ? kStep : kUnfocusedFrame) - secondsSince(frameStart_);
    if (left > 0.002) {
        SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    }
}

std::optional<kiln::Image> WindowRun::finalFrame() {
    // Drawn afresh, as what an earlier present left in the buffer cannot be relied on; this frame
    // is read but not shown.
    renderer_->drawFrame(session_.engine().director());
    return kiln::readDesignArea(window_->renderer(), renderer_->letterbox());
}

void WindowRun::run() {
    while (iterate()) {
    }
}

// Empties the whole queue; events other than a quit are dropped.
void takeQuitEvents(Session& session) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            session.quit();
        }
    }
}

void runHeadless(Session& session) {
    while (session.advance()) {
        // A signal is answered at the next frame, however slow frames are;
        // the run then ends with its store committed.
        takeQuitEvents(session);
    }
}

}  // namespace milfos::app
