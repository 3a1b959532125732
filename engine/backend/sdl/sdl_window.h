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
};

}  // namespace kiln
