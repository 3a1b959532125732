/*
 * Turns the JSON text of an armature file into plain data, and samples the resulting tracks at a
 * given time. parseArmatureFile walks down through armatures, bones, movements and tracks, and
 * each level extends a text that says where in the file it is. A failed check throws FormatError
 * with that text, and parseArmatureFile catches it and hands it back as the error, so one fault
 * refuses the whole file. sampleTrack relies on the time order that parseTrack sets up.
 */
#include "engine/armature/armature_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace kiln {

namespace {

using nlohmann::json;

// A fault in the file; the message names where.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Far beyond any real drawing order, and far inside an int.
constexpr int kMaxZ = 1'000'000;

// Listed in the order of BoneProperty, because the index of a name here is also the index into the
// rest values and the tracks. Reordering one without the other would send values to the wrong
// property without an error.
constexpr std::array<const char*, kBonePropertyCount> kPropertyNames{
    "x", "y", "scaleX", "scaleY", "rotation", "opacity"};

// Throws with the place in front, as in: armature 0 "hero" bone 2: a bone has an empty name. The
// caller builds both texts even when the check passes.
void require(bool ok, const std::string& where, const std::string& what) {
    if (!ok) {
        throw FormatError(where + ": " + what);
    }
}

// The result refers into the parsed document and is valid only as long as that document lives.
const json& member(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    require(it != object.end(), where, std::string("missing \"") + key + "\"");
    return *it;
}

std::string text(const json& object, const char* key, const std::string& where) {
    const json& value = member(object, key, where);
    require(value.is_string(), where, std::string("\"") + key + "\" is not a text");
    return value.get<std::string>();
}

float number(const json& value, const std::string& where, const char* key) {
    require(value.is_number(), where, std::string("\"") + key + "\" is not a number");
    const double wide = value.get<double>();
    // Checked while still a double, since converting a value beyond the float range is undefined.
    // A value such as 1e39 is refused here.
    require(std::abs(wide) <= std::numeric_limits<float>::max(), where,
            std::string("\"") + key + "\" is out of range");
    return static_cast<float>(wide);
}

// A whole number within [low, high]; nothing for any other value.
std::optional<int> wholeWithin(const json& value, int low, int high) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(high) ? std::optional<int>(static_cast<int>(n))
                                                     : std::nullopt;
    }
    // Negative whole numbers get here, because the JSON library keeps parsed non-negative ones as
    // unsigned. The comparison runs in 64 bits, so a huge value cannot wrap into the range when it
    // is cast to int.
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= low && n <= high ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
    }
    // A number written with a fraction, such as 2.0, is stored as floating point and ends here, as
    // do texts and other types.
    return std::nullopt;
}

// Pictures are named relative to the asset tree and stay inside it.
bool staysInAssetTree(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute()) {
        return false;
    }
    // Compares whole path parts: "a..b.png" passes, while "ui/../x.png" is refused even though it
    // would resolve inside the tree.
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

// Object keys outside allowed are typing slips that would silently do nothing.
void onlyKnownKeys(const json& object, std::initializer_list<const char*> allowed,
                   const std::string& where) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&key](const char* name) { return key == name; });
        require(known, where, "unknown field \"" + key + "\"");
    }
}

std::optional<std::size_t> propertyIndex(const std::string& key) {
    for (std::size_t i = 0; i < kPropertyNames.size(); ++i) {
        if (key == kPropertyNames[i]) {
            return i;
        }
    }
    return std::nullopt;
}

// Names are matched exactly, including case. An unknown one is a fault rather than a fallback to
// linear, which parseTrack uses only when a key has no ease.
KeyEase parseEase(const json& value, const std::string& where) {
    require(value.is_string(), where, "\"ease\" is not a text");
    const std::string name = value.get<std::string>();
    if (name == "linear") {
        return KeyEase::Linear;
    }
    if (name == "in") {
        return KeyEase::In;
    }
    if (name == "out") {
        return KeyEase::Out;
    }
    if (name == "inOut") {
        return KeyEase::InOut;
    }
    if (name == "step") {
        return KeyEase::Step;
    }
    throw FormatError(where + ": unknown ease \"" + name + "\"");
}

// Reads one bone; fields left out keep the defaults of BoneData. The set of earlier names serves
// two checks: a name must not be in it, and a parent must be. Since the caller adds this bone's
// name only afterwards, a bone cannot be its own parent, and cycles cannot form.
BoneData parseBone(const json& bone, const std::string& where,
                   const std::set<std::string>& earlier) {
    require(bone.is_object(), where, "a bone is not an object");
    onlyKnownKeys(bone,
                  {"name", "parent", "sprite", "anchor", "z", "x", "y", "scaleX", "scaleY",
                   "rotation", "opacity"},
                  where);
    BoneData data;
    data.name = text(bone, "name", where);
    require(!data.name.empty(), where, "a bone has an empty name");
    require(!earlier.contains(data.name), where, "two bones are named \"" + data.name + "\"");
    // To hang a bone from the armature itself, the file leaves the field out. An empty text is
    // refused, as no bone has an empty name.
    if (bone.contains("parent")) {
        data.parent = text(bone, "parent", where);
        require(earlier.contains(data.parent), where,
                "the parent \"" + data.parent + "\" of \"" + data.name +
                    "\" is not a bone listed before it");
    }
    if (bone.contains("sprite")) {
        data.sprite = text(bone, "sprite", where);
        require(staysInAssetTree(data.sprite), where,
                "the sprite \"" + data.sprite + "\" is not a path inside the asset tree");
    }
    if (bone.contains("anchor")) {
        // The const operator[] of the JSON library is undefined for a missing key, so each such
        // lookup follows a contains check.
        const json& anchor = bone["anchor"];
        require(anchor.is_array() && anchor.size() == 2, where, "\"anchor\" is not [x, y]");
        data.anchor = {number(anchor[0], where, "anchor"), number(anchor[1], where, "anchor")};
    }
    if (bone.contains("z")) {
        std::optional<int> z = wholeWithin(bone["z"], -kMaxZ, kMaxZ);
        require(z.has_value(), where,
                "\"z\" is not a whole number from " + std::to_string(-kMaxZ) + " to " +
                    std::to_string(kMaxZ));
        data.z = *z;
    }
    // Opacity is not limited to 0 to 255 here; Armature::pose clamps it when it is applied.
    for (std::size_t p = 0; p < kBonePropertyCount; ++p) {
        if (bone.contains(kPropertyNames[p])) {
            data.rest[p] = number(bone[kPropertyNames[p]], where, kPropertyNames[p]);
        }
    }
    return data;
}

// Splits keys that may set several properties at once into one track per property. A key with time
// 0.5, x 10, rotation 90 and ease "in" adds (0.5, 10, In) to the x track and (0.5, 90, In) to the
// rotation track, and leaves the others alone. A key with nothing but a time and an ease adds
// nothing.
BoneTrack parseTrack(const json& keys, float duration, const std::string& where) {
    require(keys.is_array(), where, "a track is not a list of keys");
    BoneTrack track;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string at = where + " key " + std::to_string(k);
        const json& key = keys[k];
        require(key.is_object(), at, "a key is not an object");
        const float time = number(member(key, "time", at), at, "time");
        // Both ends are allowed, so a key may sit exactly on the end of the movement.
        require(time >= 0 && time <= duration, at, "\"time\" lies outside the movement");
        KeyEase ease = key.contains("ease") ? parseEase(key["ease"], at) : KeyEase::Linear;
        for (const auto& [name, value] : key.items()) {
            if (name == "time" || name == "ease") {
                continue;
            }
            std::optional<std::size_t> p = propertyIndex(name);
            require(p.has_value(), at, "unknown field \"" + name + "\"");
            track[*p].push_back({time, number(value, at, kPropertyNames[*p]), ease});
        }
    }
    for (PropertyTrack& property : track) {
        // The file may list keys in any order, but sampleTrack searches by time. The sort is
        // stable so that keys sharing a time keep their file order, which makes a jump possible:
        // with values 0, 5 and 20 at times 0, 1 and 1, the track runs towards 5 and is 20 from
        // time 1 on.
        std::stable_sort(property.begin(), property.end(),
                         [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
    }
    return track;
}

MovementData parseMovement(const json& movement, const std::string& where,
                           const std::set<std::string>& bones) {
    require(movement.is_object(), where, "a movement is not an object");
    onlyKnownKeys(movement, {"name", "duration", "loop", "tracks"}, where);
    MovementData data;
    data.name = text(movement, "name", where);
    const std::string at = where + " \"" + data.name + "\"";
    data.duration = number(member(movement, "duration", at), at, "duration");
    // Armature::update wraps a looping movement with fmod by this duration, which would give NaN
    // for zero.
    require(data.duration > 0, at, "\"duration\" is not above 0");
    if (movement.contains("loop")) {
        require(movement["loop"].is_boolean(), at, "\"loop\" is not true or false");
        data.loop = movement["loop"].get<bool>();
    }
    const json& tracks = member(movement, "tracks", at);
    require(tracks.is_object(), at, "\"tracks\" is not an object");
    for (const auto& [bone, keys] : tracks.items()) {
        // A misspelt bone would otherwise leave a track that is never looked up.
        require(bones.contains(bone), at, "a track names no bone \"" + bone + "\"");
        data.tracks[bone] = parseTrack(keys, data.duration, at + " track \"" + bone + "\"");
    }
    return data;
}

ArmatureData parseArmature(const json& armature, const std::string& where) {
    require(armature.is_object(), where, "an armature is not an object");
    onlyKnownKeys(armature, {"name", "bones", "movements"}, where);
    ArmatureData data;
    data.name = text(armature, "name", where);
    const std::string at = where + " \"" + data.name + "\"";
    const json& bones = member(armature, "bones", at);
    require(bones.is_array(), at, "\"bones\" is not a list");
    std::set<std::string> names;
    for (std::size_t b = 0; b < bones.size(); ++b) {
        // The name is added after its bone is parsed, so parseBone sees only the bones before it.
        // Movements come after this loop because their tracks may name any bone of the armature.
        data.bones.push_back(parseBone(bones[b], at + " bone " + std::to_string(b), names));
        names.insert(data.bones.back().name);
    }
    const json& movements = member(armature, "movements", at);
    require(movements.is_array(), at, "\"movements\" is not a list");
    for (std::size_t m = 0; m < movements.size(); ++m) {
        data.movements.push_back(
            parseMovement(movements[m], at + " movement " + std::to_string(m), names));
    }
    return data;
}

// Maps the fraction t of the way between two keys to the fraction of the value change. For t =
// 0.25, In gives 0.0625, Out 0.4375 and InOut 0.125; the two halves of InOut meet at 0.5.
float eased(KeyEase ease, float t) {
    switch (ease) {
        case KeyEase::Linear:
            return t;
        case KeyEase::In:
            return t * t;
        case KeyEase::Out:
            return t * (2 - t);
        case KeyEase::InOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case KeyEase::Step:
            // Holds the value of the earlier key for the whole stretch; the jump comes when
            // sampleTrack moves on to the next key.
            return 0;
    }
    return t;
}

}  // namespace

// Gives the first match, as duplicate movement names are not refused. The pointer goes into the
// vector, so changing movements can invalidate it.
const MovementData* ArmatureData::findMovement(std::string_view movement) const {
    auto it = std::find_if(movements.begin(), movements.end(),
                           [movement](const MovementData& m) { return m.name == movement; });
    return it == movements.end() ? nullptr : &*it;
}

const ArmatureData* ArmatureFile::findArmature(std::string_view armature) const {
    auto it = std::find_if(armatures.begin(), armatures.end(),
                           [armature](const ArmatureData& a) { return a.name == armature; });
    return it == armatures.end() ? nullptr : &*it;
}

std::optional<ArmatureFile> parseArmatureFile(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        require(root.is_object(), "file", "the top is not an object");
        onlyKnownKeys(root, {"format", "version", "armatures"}, "file");
        // If "format" is present but not a text, value() throws a json::exception, which the
        // second handler below turns into the error.
        require(root.value("format", "") == "kiln-armature", "file",
                "\"format\" is not \"kiln-armature\"");
        require(root.contains("version") && wholeWithin(root["version"], 1, 1), "file",
                "\"version\" is not 1");
        const json& armatures = member(root, "armatures", "file");
        require(armatures.is_array(), "file", "\"armatures\" is not a list");
        ArmatureFile file;
        for (std::size_t a = 0; a < armatures.size(); ++a) {
            file.armatures.push_back(parseArmature(armatures[a], "armature " + std::to_string(a)));
        }
        return file;
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

// Finds the two keys around the time and blends between them. With linear keys of 10 at time 1 and
// 20 at time 3, time 1.5 is a quarter of the way and gives 12.5; with ease In on the first key it
// gives 10.625.
float sampleTrack(const PropertyTrack& track, float time, float rest) {
    if (track.empty()) {
        return rest;
    }
    if (time <= track.front().time) {
        return track.front().value;
    }
    // Finds the first key strictly later than time. The return above has ruled out times up to the
    // first key, so a key before next exists, and its time is at most time, which keeps span above
    // zero even where keys share a time.
    auto next = std::upper_bound(track.begin(), track.end(), time,
                                 [](float t, const BoneKey& key) { return t < key.time; });
    if (next == track.end()) {
        return track.back().value;
    }
    const BoneKey& from = *(next - 1);
    const float span = next->time - from.time;
    // The ease of the earlier key shapes the stretch up to the next one, so the ease of the last
    // key has no effect.
    const float t = eased(from.ease, (time - from.time) / span);
    return from.value + (next->value - from.value) * t;
}

}  // namespace kiln
