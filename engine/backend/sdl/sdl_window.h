#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/pointer_input.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace kiln {

// A window's place on the desktop, in screen points: where it is and how
// large when it is neither fullscreen nor maximised, and whether it is fullscreen.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlace&) const = default;
};

// How a window opens; what is not given is chosen to fit the screen.
struct WindowLayout {
    std::optional<SDL_Point> position;  // default: centred
    std::optional<SDL_Point> size;      // width, height; default: as large as fits at 9:16
    bool fullscreen = false;
};

// The design size times the scale, in whole points.
SDL_Point designSizeTimes(float scale);

// The bounds of every display now attached, in screen points.
std::vector<SDL_Rect> displayBounds();

// A window manager may take the place a window asks for as its frame's, so
// the client area lands lower and to the right by the frame's top and left
// edges, and a place remembered from the client area creeps down a title bar
// on every run. Where to move such a window back to once it is framed: the
// place asked, when it stands off it by exactly those edges; else nowhere (it
// stands where it was asked, or where the manager or the player put it).
std::optional<SDL_Point> placeBackFromTheFrame(SDL_Point asked, SDL_Point now, int top, int left);

// The resizable, high-DPI aware game window and its renderer.
class SdlWindow {
public:
    static constexpr SDL_Point kMinimumSize{90, 160};

    // nullptr and a message in error on failure.
    static std::unique_ptr<SdlWindow> open(const std::string& title, const WindowLayout& layout,
                                           std::string& error);
    ~SdlWindow();

    SDL_Renderer* renderer() const { return renderer_.get(); }
    void toggleFullscreen();
    // What pointer input needs to map window points to design space.
    PointerInput::View pointerView() const;

    // Call on window events: keeps the last plain place, to remember it
    // through fullscreen and maximised spells.
    void follow(const SDL_WindowEvent& event);
    WindowPlace place() const;

private:
    SdlWindow(WindowHandle window, RendererHandle renderer);
    void notePlainPlace();

    WindowHandle window_;
    RendererHandle renderer_;
    WindowPlace plain_;
    // The remembered place it opened at, until its first move.
    std::optional<SDL_Point> asked_;
};

}  // namespace kiln
