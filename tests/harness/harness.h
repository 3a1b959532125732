#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"

namespace milfos::test {

// Runs scenes on the null backend: frames of 1/60 s, taps by node name or
// design point, a movable clock, a seeded random helper, an in-memory store
// (or one on disk) and the recording audio.
class Harness {
public:
    struct Options {
        uint32_t seed = 1;
        double startTime = 1'800'000'000;  // wall clock at start, seconds since the epoch
        // Empty: the store lives in memory. Otherwise save.db goes in this directory.
        std::filesystem::path saveDir;
        std::filesystem::path assetRoot = MILFOS_ASSET_DIR;
        kiln::Language language = kiln::Language::Japanese;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();

    kiln::Engine& engine() { return *engine_; }
    kiln::Store& store();
    kiln::RecordingAudio& audio() { return *audio_; }
    kiln::ManualClock& clock() { return *clock_; }

    void run(std::shared_ptr<kiln::Scene> scene);
    kiln::Scene* scene();
    void step(int frames = 1);
    void stepSeconds(double seconds);

    // The first node of that name in the running scene or the overlay.
    kiln::Node* find(const std::string& name);
    // Touch begins at the node's centre, ends there one frame later. False
    // when no such node is visible.
    bool tap(const std::string& name);
    void tapAt(kiln::Vec2 designPoint);
    void tapNode(kiln::Node& node);
    // A drag from one design point to another over the given frames, held
    // still there for holdFrames before it ends (from 7 on: no flick).
    void drag(kiln::Vec2 from, kiln::Vec2 to, int frames, int holdFrames = 0);
    void advanceClock(double seconds) { clock_->advance(seconds); }

private:
    std::unique_ptr<kiln::Engine> engine_;
    kiln::RecordingAudio* audio_ = nullptr;
    kiln::ManualClock* clock_ = nullptr;
};

// A fresh directory under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace milfos::test
