// The animation JSON, and sampling every track it gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/armature/armature_data.h"

namespace {

// A name that climbs out of the asset tree: absolute, or with a ".." part.
// "..inshou/spark.png" is an ordinary name.
bool leavesTheTree(std::string_view name) {
    if (name.starts_with('/')) {
        return true;
    }
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        if (name.substr(0, slash) == "..") {
            return true;
        }
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto file =
        kiln::parseArmatureFile(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!file) {
        return 0;
    }
    for (const kiln::ArmatureData& armature : file->armatures) {
        for (const kiln::BoneData& bone : armature.bones) {
            // What the reader lets through stays inside the asset tree.
            if (leavesTheTree(bone.sprite)) {
                __builtin_trap();
            }
        }
        for (const kiln::MovementData& movement : armature.movements) {
            for (const auto& [bone, track] : movement.tracks) {
                for (const kiln::PropertyTrack& property : track) {
                    for (float t : {-1.0f, 0.0f, movement.duration / 3, movement.duration}) {
                        (void)kiln::sampleTrack(property, t, 0);
                    }
                }
            }
        }
    }
    return 0;
}
