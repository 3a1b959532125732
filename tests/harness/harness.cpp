/*
 * Builds a whole engine around a recording audio and a manual clock, then drives it in fixed
 * frames. Touches are only queued in the director, so taps and drags step the engine themselves to
 * have them handled. A test runs a scene first and then looks nodes up by name, in the running
 * scene before the overlay.
 */
#include "tests/harness/harness.h"

#include <random>
#include <system_error>

#include "engine/director/director.h"
#include "engine/io/files.h"
#include "platform/ad_manager.h"

namespace milfos::test {

namespace {

constexpr float kFrame = kiln::Director::kFrameInterval;

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    auto audio = std::make_unique<kiln::RecordingAudio>();
    auto clock = std::make_unique<kiln::ManualClock>(options.startTime);
    // The raw pointers are taken before ownership moves into the engine. They stay usable only as
    // long as engine_ lives.
    audio_ = audio.get();
    clock_ = clock.get();
    kiln::Engine::Options engineOptions;
    engineOptions.assetRoot = options.assetRoot;
    engineOptions.writableDir = options.saveDir;
    engineOptions.storeInMemory = options.saveDir.empty();
    engineOptions.seed = options.seed;
    engineOptions.language = options.language;
    engineOptions.audio = std::move(audio);
    engineOptions.clock = std::move(clock);
    engine_ = std::make_unique<kiln::Engine>(std::move(engineOptions));
    engine_->files().addSearchPath("SE");
    engine_->files().addSearchPath("BGM");
    // The ads' picks and overlay order come from the seed too, not the device.
    AdManager::SeedInstance(options.seed);
}

Harness::~Harness() = default;

kiln::Store& Harness::store() {
    return engine_->store();
}

void Harness::run(std::shared_ptr<kiln::Scene> scene) {
    engine_->director().runWithScene(std::move(scene));
}

kiln::Scene* Harness::scene() {
    return engine_->director().getRunningScene();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->stepFrame(kFrame);
        // The clock moves after the frame, so a frame sees the time at which it starts.
        clock_->advance(kFrame);
    }
}

void Harness::stepSeconds(double seconds) {
    // Rounds to the nearest frame instead of cutting off: 1.51 s is 90.6 frames, plus 0.5 is 91.1,
    // so 91 are stepped.
    step(static_cast<int>(seconds * 60 + 0.5));
}

kiln::Node* Harness::find(const std::string& name) {
    if (kiln::Scene* s = scene()) {
        if (kiln::Node* n = s->findByName(name)) {
            return n;
        }
    }
    return engine_->director().getOverlay().findByName(name);
}

bool Harness::tap(const std::string& name) {
    kiln::Node* node = find(name);
    // Only the first node of that name counts. If it is hidden the tap fails, even when a later
    // node of the same name is visible.
    if (!node || !node->isVisibleInTree()) {
        return false;
    }
    tapNode(*node);
    return true;
}

void Harness::tapNode(kiln::Node& node) {
    kiln::Size s = node.getContentSize();
    tapAt(node.convertToWorldSpace({s.width / 2, s.height / 2}));
}

void Harness::tapAt(kiln::Vec2 designPoint) {
    auto& director = engine_->director();
    director.queueTouch(kiln::TouchPhase::Began, designPoint);
    step();
    director.queueTouch(kiln::TouchPhase::Ended, designPoint);
    step();
}

void Harness::drag(kiln::Vec2 from, kiln::Vec2 to, int frames, int holdFrames) {
    auto& director = engine_->director();
    director.queueTouch(kiln::TouchPhase::Began, from);
    step();
    // At least one move is sent, which also keeps the division below away from zero. With 4 frames
    // t runs 0.25, 0.5, 0.75, 1, so the last move lands on the end point.
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        director.queueTouch(kiln::TouchPhase::Moved, from + (to - from) * t);
        step();
    }
    step(holdFrames);
    director.queueTouch(kiln::TouchPhase::Ended, to);
    step();
}

TempDir::TempDir() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("milfos-test-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace milfos::test
