/*
 * Opens and looks after the game's SDL window and its renderer. Opening picks a size and position,
 * creates both objects, records the plain place and only then goes fullscreen if asked. From there
 * window events drive the state: each move or size change refreshes the remembered plain place,
 * and the first move may also shift the window back off its frame's edges. The place reported for
 * saving joins that memory with the live fullscreen flag.
 */
#include "engine/backend/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"

namespace kiln {

namespace {

constexpr Size kDesign = Director::kDesignSize;

// The largest 9:16 size inside the usable area, leaving room for decorations.
std::pair<int, int> defaultWindowSize() {
    SDL_Rect usable{0, 0, 0, 0};
    // Without usable bounds for display 0, the window opens at half the design size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {static_cast<int>(kDesign.width / 2), static_cast<int>(kDesign.height / 2)};
    }
    // The tighter side decides, with 6% of the height kept back. For a 9:16 design on a usable
    // 1920x1080, height wins: 1080 * 0.94 = 1015.2, giving a window of 571x1015.
    float fit = std::min(static_cast<float>(usable.w) / kDesign.width,
                         static_cast<float>(usable.h) * 0.94f / kDesign.height);
    return {std::max(90, static_cast<int>(kDesign.width * fit)),
            std::max(160, static_cast<int>(kDesign.height * fit))};
}

}  // namespace

SDL_Point designSizeTimes(float scale) {
    return {static_cast<int>(std::lround(kDesign.width * scale)),
            static_cast<int>(std::lround(kDesign.height * scale))};
}

std::vector<SDL_Rect> displayBounds() {
    std::vector<SDL_Rect> bounds;
    // SDL returns a negative count on failure, so the loop does not run and the result is empty.
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{0, 0, 0, 0};
        // A display that cannot be queried is skipped, so an index into the result need not be
        // SDL's display index.
        if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            bounds.push_back(r);
        }
    }
    return bounds;
}

std::optional<SDL_Point> placeBackFromTheFrame(SDL_Point asked, SDL_Point now, int top, int left) {
    // With no borders known, a window standing exactly where it was asked would match the test
    // below. Example of a real match: asked (100, 100), top 30, left 5, now (105, 130) gives back
    // (100, 100).
    const bool framed = top > 0 || left > 0;
    if (framed && now.x == asked.x + left && now.y == asked.y + top) {
        return asked;
    }
    return std::nullopt;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, const WindowLayout& layout,
                                           std::string& error) {
    // Set before the renderer is created, because SDL reads this hint at creation.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    auto [w, h] = layout.size ? std::pair{layout.size->x, layout.size->y} : defaultWindowSize();
    int x = layout.position ? layout.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = layout.position ? layout.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    WindowHandle window(SDL_CreateWindow(title.c_str(), x, y, std::max(w, 1), std::max(h, 1),
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), kMinimumSize.x, kMinimumSize.y);
    // An accelerated renderer is the faster one even on a software GL; SDL's
    // own software renderer is the fallback.
    RendererHandle renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // The second try names no flags, so SDL may take any driver, and vsync is no longer requested.
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    }
    if (!renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<SdlWindow> opened(new SdlWindow(std::move(window), std::move(renderer)));
    // Opened plain first, so leaving fullscreen has a place to go back to.
    opened->notePlainPlace();
    // Empty for a centred window, which therefore never gets the frame correction in follow().
    opened->asked_ = layout.position;
    if (layout.fullscreen) {
        opened->toggleFullscreen();
    }
    return opened;
}

SdlWindow::SdlWindow(WindowHandle window, RendererHandle renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {}

// The renderer belongs to the window and goes first.
SdlWindow::~SdlWindow() {
    renderer_.reset();
}

void SdlWindow::toggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this is true for
    // either kind of fullscreen.
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::notePlainPlace() {
    constexpr Uint32 kNotPlain =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    // Returning early leaves plain_ at the last plain values, which is what place() reports during
    // such a spell.
    if ((SDL_GetWindowFlags(window_.get()) & kNotPlain) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_.get(), &plain_.x, &plain_.y);
    SDL_GetWindowSize(window_.get(), &plain_.width, &plain_.height);
}

void SdlWindow::follow(const SDL_WindowEvent& event) {
    if (event.windowID != SDL_GetWindowID(window_.get())) {
        return;
    }
    if (event.event == SDL_WINDOWEVENT_MOVED && asked_) {
        const SDL_Point asked = *asked_;
        // Cleared before the window is moved, since that move brings a MOVED event of its own and
        // must not be corrected again.
        asked_.reset();
        int top = 0;
        int left = 0;
        SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr);
        const bool plain = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) == 0;
        if (auto back = placeBackFromTheFrame(asked, {event.data1, event.data2}, top, left);
            back && plain) {
            SDL_SetWindowPosition(window_.get(), back->x, back->y);
        }
    }
    // SIZE_CHANGED also comes for sizes set by the program, where RESIZED does not.
    if (event.event == SDL_WINDOWEVENT_MOVED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        notePlainPlace();
    }
}

WindowPlace SdlWindow::place() const {
    WindowPlace now = plain_;
    now.fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    return now;
}

PointerInput::View SdlWindow::pointerView() const {
    int pw = 0;
    int ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    PointerInput::View view;
    view.box = Letterbox::fit(pw, ph);
    view.window = {static_cast<float>(ww), static_cast<float>(wh)};
    // Sizes are in points for the window and pixels for the renderer: 800 points over 1600 pixels
    // gives 2. A window with no area keeps the view's default ratio instead of dividing by zero.
    if (ww > 0 && wh > 0) {
        view.pixelsPerPoint = {static_cast<float>(pw) / static_cast<float>(ww),
                               static_cast<float>(ph) / static_cast<float>(wh)};
    }
    return view;
}

}  // namespace kiln
