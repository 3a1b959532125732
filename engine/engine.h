#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/language.h"

namespace kiln {

class ActionManager;
class Director;
class EventDispatcher;
class Files;
class FontCache;
class Random;
class Scheduler;
class Store;
class TextureCache;

// Everything the game runs on, for one run of the program (or one test).
// Constructing it makes it the current engine; there is one at a time.
class Engine {
public:
    struct Options {
        std::filesystem::path assetRoot;
        std::filesystem::path writableDir;  // the save store lives here, in save.db
        bool storeInMemory = false;         // tests: no file at all
        uint32_t seed = 5489;
        std::unique_ptr<Clock> clock;  // default: the system clock
        std::unique_ptr<Audio> audio;  // default: the recording null backend
        // The language of every text the game shows, for the whole run; any
        // but Japanese opens its own copy of an asset first ("en/<name>").
        Language language = Language::Japanese;
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();
    // Which engine of this process this is, counting from 1: what the game's
    // singletons are made for (a test process runs several engines).
    uint64_t run() const;
    Language language() const;

    Director& director();
    Scheduler& scheduler();
    ActionManager& actions();
    EventDispatcher& events();
    Files& files();
    Store& store();
    Audio& audio();
    Random& random();
    Clock& clock();
    TextureCache& textures();
    FontCache& fonts();

    void setAudio(std::unique_ptr<Audio> audio);

    // The app's lifecycle hooks (the app shell sets them).
    struct Lifecycle {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
    };
    void setLifecycle(Lifecycle hooks);
    // Runs the hook, commits the store and stops (or restarts) the frame loop.
    void enterBackground();
    void enterForeground();
    // Commits the store (quit). False when that last commit failed.
    bool shutdown();

    // One frame: the director's step, then the store's end of frame.
    void stepFrame(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kiln
