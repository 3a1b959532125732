/*
 * Turns SDL mouse, finger and wheel events into touches and wheel turns in design space, following
 * one pointer at a time. press claims source_ when nothing is down, follow reports the moves and
 * the release, and losing window focus cancels the touch. While source_ is held, other pointers
 * are dropped, so a Began is closed by one Ended or Cancelled before the next Began.
 */
#include "engine/backend/sdl/pointer_input.h"

#include "engine/director/director.h"

namespace kiln {

namespace {

// Mouse positions come in window points: at pixelsPerPoint 2, a click at (180, 160) is output
// pixel (360, 320).
Vec2 mouseToOutput(int x, int y, const PointerInput::View& view) {
    return {static_cast<float>(x) * view.pixelsPerPoint.x,
            static_cast<float>(y) * view.pixelsPerPoint.y};
}

Vec2 fingerToOutput(const SDL_TouchFingerEvent& finger, const PointerInput::View& view) {
    // In a 360 x 640 window at 2 pixels per point, a finger at (0.5, 0.25) becomes output (360,
    // 320), which is design (360, 960) at scale 1 without offsets.
    return {finger.x * view.window.width * view.pixelsPerPoint.x,
            finger.y * view.window.height * view.pixelsPerPoint.y};
}

// Design coordinates even outside the design area, for drags that leave it.
Vec2 unclamped(Vec2 output, const Letterbox& box) {
    // The same mapping as Letterbox::toDesign without its bounds check, so x may be negative or
    // exceed the design width.
    return {(output.x - box.offsetX) / box.scale,
            Director::kDesignSize.height - (output.y - box.offsetY) / box.scale};
}

}  // namespace

std::optional<PointerInput::Event> PointerInput::translate(const SDL_Event& event,
                                                           const View& view) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches SDL turned into mouse events arrive again as fingers.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return press(Source::Mouse, mouseToOutput(event.button.x, event.button.y, view), view);
        case SDL_MOUSEMOTION:
            if (source_ != Source::Mouse || event.motion.which == SDL_TOUCH_MOUSEID) {
                // Motion counts only during a mouse press; plain hovering makes no touch.
                return std::nullopt;
            }
            return follow(TouchPhase::Moved, mouseToOutput(event.motion.x, event.motion.y, view),
                          view);
        case SDL_MOUSEBUTTONUP:
            if (source_ != Source::Mouse || event.button.button != SDL_BUTTON_LEFT ||
                event.button.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return follow(TouchPhase::Ended, mouseToOutput(event.button.x, event.button.y, view),
                          view);
        case SDL_FINGERDOWN:
            if (source_ != Source::None) {
                return std::nullopt;
            }
            // Stored before press accepts the touch; if press refuses it, source_ stays None and
            // finger_ is not consulted.
            finger_ = event.tfinger.fingerId;
            return press(Source::Finger, fingerToOutput(event.tfinger, view), view);
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The finger that began the touch keeps it; events of other fingers are ignored until
            // it lifts.
            if (source_ != Source::Finger || event.tfinger.fingerId != finger_) {
                return std::nullopt;
            }
            return follow(event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved,
                          fingerToOutput(event.tfinger, view), view);
        case SDL_WINDOWEVENT:
            // The window lost the pointer mid-press (another window took focus).
            if (source_ != Source::None && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                source_ = Source::None;
                // A focus event carries no pointer position, so the last known one is reported.
                return Event{TouchPhase::Cancelled, last_};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<PointerInput::Wheel> PointerInput::translateWheel(const SDL_MouseWheelEvent& wheel,
                                                                const View& view) {
    // preciseY holds fractional turns; the whole-notch y stands in when it is zero.
    float notches = wheel.preciseY != 0 ? wheel.preciseY : static_cast<float>(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    if (notches == 0 || wheel.which == SDL_TOUCH_MOUSEID) {
        return std::nullopt;
    }
    auto design = view.box.toDesign(mouseToOutput(wheel.mouseX, wheel.mouseY, view));
    if (!design) {
        return std::nullopt;
    }
    return Wheel{*design, notches};
}

std::optional<PointerInput::Event> PointerInput::press(Source source, Vec2 output,
                                                       const View& view) {
    // Checked here as well because the mouse branch does not test source_ before calling.
    if (source_ != Source::None) {
        return std::nullopt;
    }
    auto design = view.box.toDesign(output);
    if (!design) {
        return std::nullopt;
    }
    // Claimed only after the bar check; otherwise a press in a bar would be followed by moves and
    // a release that had no Began.
    source_ = source;
    last_ = *design;
    return Event{TouchPhase::Began, last_};
}

std::optional<PointerInput::Event> PointerInput::follow(TouchPhase phase, Vec2 output,
                                                        const View& view) {
    // Released before returning, so isDown is already false when the caller handles Ended, and a
    // new press can start.
    if (phase == TouchPhase::Ended) {
        source_ = Source::None;
    }
    last_ = unclamped(output, view.box);
    return Event{phase, last_};
}

}  // namespace kiln
