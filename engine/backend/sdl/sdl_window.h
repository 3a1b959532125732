#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/pointer_input.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace kiln {

// The resizable, high-DPI aware game window and its renderer.
class SdlWindow {
public:
    // scale: design size times this; default: as large as the usable display
    // area allows at the design ratio. nullptr and a message in error on failure.
    static std::unique_ptr<SdlWindow> open(const std::string& title, std::optional<float> scale,
                                           std::string& error);
    ~SdlWindow();

    SDL_Renderer* renderer() const { return renderer_.get(); }
    void toggleFullscreen();
    // What pointer input needs to map window points to design space.
    PointerInput::View pointerView() const;

private:
    SdlWindow(WindowHandle window, RendererHandle renderer);

    WindowHandle window_;
    RendererHandle renderer_;
};

}  // namespace kiln
