// The --script reader, then the player over the first frames of what it read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.h"
#include "app/script_player.h"

namespace {

// Bounds one run, so a script that waits longer than 600 frames, or never ends, is dropped there.
constexpr uint64_t kFrames = 600;

// Takes every command and ignores all but quit, which raises the flag that ends the frame loop.
struct Target : milfos::app::ScriptTarget {
    void touch(kiln::TouchPhase, kiln::Vec2) override {}
    void wheel(kiln::Vec2, float) override {}
    void key(kiln::Key) override {}
    void enterBackground() override {}
    void enterForeground() override {}
    void advanceClock(double) override {}
    void screenshot(const std::string&) override {}
    void quit() override { quitting = true; }
    bool quitting = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto script = milfos::app::parseScript(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!script.error.empty()) {
        return 0;
    }
    milfos::app::ScriptPlayer player(std::move(script.commands));
    Target target;
    // Frames count from 0 to at most 599 without gaps, and both stop conditions are tested before
    // each call.
    for (uint64_t frame = 0; frame < kFrames && !target.quitting && !player.done(); ++frame) {
        player.beforeFrame(frame, target);
    }
    return 0;
}
