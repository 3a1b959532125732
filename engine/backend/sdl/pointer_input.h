#pragma once

#include <SDL.h>

#include <optional>

#include "engine/backend/sdl/letterbox.h"
#include "engine/event/touch.h"

namespace kiln {

// One touch of the engine, from the left mouse button or the first finger.
class PointerInput {
public:
    struct Event {
        TouchPhase phase;
        Vec2 location;  // design space
    };

    // box: the letterbox of the renderer's output; pixelsPerPoint: output
    // pixels per window point (above 1 on high-DPI screens); window: its size
    // in points, for finger positions, which SDL gives in 0..1.
    struct View {
        Letterbox box;
        Vec2 pixelsPerPoint{1, 1};
        Size window;
    };

    struct Wheel {
        Vec2 location;  // design space
        float notches;  // positive away from the user, fractions from touchpads
    };

    // The touch this SDL event makes, if any. A press in a bar is ignored;
    // a drag may leave the design area.
    std::optional<Event> translate(const SDL_Event& event, const View& view);
    // The vertical wheel turn over the design area this SDL event makes, if
    // any; "natural" scrolling is turned back to the wheel's own sense.
    static std::optional<Wheel> translateWheel(const SDL_MouseWheelEvent& wheel, const View& view);
    bool isDown() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };
    std::optional<Event> press(Source source, Vec2 output, const View& view);
    std::optional<Event> follow(TouchPhase phase, Vec2 output, const View& view);

    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    Vec2 last_;
};

}  // namespace kiln
