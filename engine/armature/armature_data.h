#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace kiln {

// What a key animates on a bone. Rotation is in degrees clockwise, opacity 0 to 255.
enum class BoneProperty { X, Y, ScaleX, ScaleY, Rotation, Opacity };
inline constexpr std::size_t kBonePropertyCount = 6;

// How a value travels from one key to the next.
enum class KeyEase { Linear, In, Out, InOut, Step };

struct BoneKey {
    float time = 0;  // seconds from the start of the movement
    float value = 0;
    KeyEase ease = KeyEase::Linear;
};

struct BoneData {
    std::string name;
    std::string parent;  // empty: hangs from the armature itself
    std::string sprite;  // empty: a bone without a picture
    Vec2 anchor{0.5f, 0.5f};
    int z = 0;
    std::array<float, kBonePropertyCount> rest{0, 0, 1, 1, 0, 255};
};

// Keys of one property, in time order; empty: the bone keeps its rest value.
using PropertyTrack = std::vector<BoneKey>;
using BoneTrack = std::array<PropertyTrack, kBonePropertyCount>;

struct MovementData {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::map<std::string, BoneTrack> tracks;  // by bone name
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // a parent always comes before its children
    std::vector<MovementData> movements;

    const MovementData* findMovement(std::string_view movement) const;
};

struct ArmatureFile {
    std::vector<ArmatureData> armatures;

    const ArmatureData* findArmature(std::string_view armature) const;
};

// Reads the JSON format of FORMAT.md. On any fault gives nullopt and the
// reason in error, naming the place in the file.
std::optional<ArmatureFile> parseArmatureFile(std::string_view text, std::string& error);

// The value of a track at a time; rest when the track is empty. Before the
// first key the first key holds, after the last key the last one.
float sampleTrack(const PropertyTrack& track, float time, float rest);

}  // namespace kiln
