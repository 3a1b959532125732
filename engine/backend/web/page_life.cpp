#include "engine/backend/web/page_life.h"

#include <SDL.h>

namespace kiln {

PageLife::PageLife(Hooks hooks) : hooks_(std::move(hooks)) {
    SDL_AddEventWatch(&PageLife::watch, this);
}

PageLife::~PageLife() {
    SDL_DelEventWatch(&PageLife::watch, this);
}

// SDL's page backend turns the page's visibility into window events and its
// unloading into a terminating app, which only a watch sees in time.
int PageLife::watch(void* self, SDL_Event* event) {
    const Hooks& hooks = static_cast<PageLife*>(self)->hooks_;
    const std::function<void()>* action = nullptr;
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
        action = &hooks.hidden;
    } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
        action = &hooks.shown;
    } else if (event->type == SDL_APP_TERMINATING) {
        action = &hooks.closing;
    }
    if (action && *action) {
        (*action)();
    }
    return 1;
}

}  // namespace kiln
