#pragma once

#include <functional>

union SDL_Event;

namespace kiln {

// The page's life as the app's: a hidden tab is the app leaving, a shown one
// is the app coming back, and a closed (or reloaded) tab leaves for good.
// They are answered as they happen, not at the next frame: a hidden tab
// draws no more frames until it is shown.
class PageLife {
public:
    struct Hooks {
        std::function<void()> hidden;
        std::function<void()> shown;
        std::function<void()> closing;
    };
    explicit PageLife(Hooks hooks);
    ~PageLife();
    PageLife(const PageLife&) = delete;
    PageLife& operator=(const PageLife&) = delete;

private:
    static int watch(void* self, SDL_Event* event);

    Hooks hooks_;
};

}  // namespace kiln
