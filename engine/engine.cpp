/*
 * Builds the services of one run, hands them out by reference and takes them down in a fixed
 * order. The pointer current makes the engine reachable through Engine::get, and it is set before
 * the store and the director are built. Each frame goes through stepFrame, which steps the
 * director and then closes the frame for the textures and the store. Going to the background and
 * back is tracked by the director's pause flag alone.
 */
#include "engine/engine.h"

#include <cassert>
#include <stdexcept>

#include "engine/action/action_manager.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/io/files.h"
#include "engine/media/font.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scheduler.h"
#include "engine/store/store.h"

namespace kiln {

namespace {

Engine* current = nullptr;  // the one running engine; set and cleared by its lifetime
uint64_t runs = 0;          // engines made so far in this process

}  // namespace

// Members are destroyed in reverse order: the director (and so every node)
// goes first, while the services the nodes unregister from still exist.
struct Engine::Impl {
    std::unique_ptr<Clock> clock;
    Random random;
    Files files;
    std::unique_ptr<Store> store;
    std::unique_ptr<Audio> audio;
    FontCache fonts;
    // Built from files, so it has to stay declared after it.
    TextureCache textures;
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher events;
    Lifecycle lifecycle;
    std::unique_ptr<Director> director;
    uint64_t run = ++runs;
    Language language;

    // Moves the clock and the audio out of the caller's options and copies the rest, so the Engine
    // constructor can still read storeInMemory afterwards.
    explicit Impl(Options& o)
        : clock(o.clock ? std::move(o.clock) : std::make_unique<SystemClock>()),
          random(o.seed),
          files(o.assetRoot, o.writableDir),
          audio(o.audio ? std::move(o.audio) : std::make_unique<RecordingAudio>()),
          textures(files),
          language(o.language) {
        if (language != Language::Japanese) {
            files.setLocalisedFolder(std::string(languageCode(language)));
        }
    }
};

Engine::Engine(Options options) {
    if (current) {
        // Thrown before Impl is made, so a refused engine uses up no run number, and since its
        // destructor never runs, the first engine stays current.
        throw std::logic_error("only one kiln::Engine may exist at a time");
    }
    impl_ = std::make_unique<Impl>(options);
    current = this;
    std::filesystem::path dbPath;
    if (!options.storeInMemory) {
        dbPath = std::filesystem::path(impl_->files.getWritablePath()) / "save.db";
    }
    impl_->store = std::make_unique<Store>(dbPath);
    impl_->director = std::make_unique<Director>();
}

Engine::~Engine() {
    // Done here and not left to the members' destruction, because the scenes' onExit and cleanup
    // run now and may still call Engine::get, which needs current.
    impl_->director.reset();
    impl_->events.removeAllListeners();
    current = nullptr;  // the store commits what is left as it closes
}

uint64_t Engine::run() const {
    return impl_->run;
}

Language Engine::language() const {
    return impl_->language;
}

Engine& Engine::get() {
    assert(current && "no kiln::Engine is running");
    return *current;
}

bool Engine::exists() {
    return current != nullptr;
}

// Draws from the engine's seeded generator, so each call moves the sequence on for later callers.
// Bounds in the wrong order are swapped: random(6, 1) draws from 1 to 6.
int random(int lo, int hi) {
    return Engine::get().random().next(lo, hi);
}

Director& Engine::director() {
    return *impl_->director;
}
Scheduler& Engine::scheduler() {
    return impl_->scheduler;
}
ActionManager& Engine::actions() {
    return impl_->actions;
}
EventDispatcher& Engine::events() {
    return impl_->events;
}
Files& Engine::files() {
    return impl_->files;
}
Store& Engine::store() {
    return *impl_->store;
}
Audio& Engine::audio() {
    return *impl_->audio;
}
Random& Engine::random() {
    return impl_->random;
}
Clock& Engine::clock() {
    return *impl_->clock;
}
TextureCache& Engine::textures() {
    return impl_->textures;
}
FontCache& Engine::fonts() {
    return impl_->fonts;
}

void Engine::setAudio(std::unique_ptr<Audio> audio) {
    // Null keeps the present backend, so audio() has one to return. A real replacement destroys
    // the old one, and references taken from audio() earlier end with it.
    if (audio) {
        impl_->audio = std::move(audio);
    }
}

void Engine::setLifecycle(Lifecycle hooks) {
    impl_->lifecycle = std::move(hooks);
}

void Engine::enterBackground() {
    // A second call while stopped does nothing, so the hook runs once for each trip to the
    // background.
    if (impl_->director->isAnimationPaused()) {
        return;
    }
    if (impl_->lifecycle.enterBackground) {
        impl_->lifecycle.enterBackground();
    }
    // Committed after the hook, so that whatever the hook writes to the store is saved too.
    impl_->store->commitNow();
    impl_->director->stopAnimation();
}

void Engine::enterForeground() {
    if (!impl_->director->isAnimationPaused()) {
        return;
    }
    if (impl_->lifecycle.enterForeground) {
        impl_->lifecycle.enterForeground();
    }
    impl_->director->startAnimation();
}

bool Engine::shutdown() {
    return impl_->store->commitNow();
}

void Engine::stepFrame(float dt) {
    impl_->director->step(dt);
    impl_->textures.endFrame();
    impl_->store->endFrame();
}

}  // namespace kiln
