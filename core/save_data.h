#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/store/store.h"

// One key of the save data: its name, the type it is read as, and the default
// a read returns while the key is absent. Stored is the type it is written as.
template <class T, class Stored = T>
struct SaveKey {
    std::string name;
    T def;
};

// Every key the game keeps, with its type and default. Readers and writers go
// through these so that a name and a default are written down once.
namespace save {

// Stock and production.
inline const SaveKey<double> chinsuko{"_chinsuko", 0.0};
inline const SaveKey<double> grossChinsuko{"_grossChinsuko", 0.0};
// Written as a float: a rate reads back rounded to single precision.
inline const SaveKey<double, float> productRate{"_productRate", 0.0};
inline const SaveKey<double> maxPossessionChinsuko{"_maxPossessionChinsuko", 0.0};
inline const SaveKey<int> progressStage{"_progressStage", 0};
// The steps of the progress bar, which "_progressStage" counts through.
inline constexpr int kProgressSteps = 445;
inline const SaveKey<int> timeSpeed{"_timeSpeed", 1};

// Tapping and belts.
inline const SaveKey<int> shotShell{"_shotShell", 1};
inline const SaveKey<double> tapChinsuko{"_tapChinsuko", 0.0};
inline const SaveKey<int> tapSubmarine{"_tapSubmarine", 0};
// Taps made at tap power 1, 20, 400, 10000 and 1000000: "_tapItem1" first.
inline const std::array<SaveKey<int>, 5> tapItems{{
    {"_tapItem1", 0},
    {"_tapItem2", 0},
    {"_tapItem3", 0},
    {"_tapItem4", 0},
    {"_tapItem5", 0},
}};
// "_beltConveyorOn1" first.
inline const std::array<SaveKey<bool>, 4> beltConveyorOn{{
    {"_beltConveyorOn1", false},
    {"_beltConveyorOn2", false},
    {"_beltConveyorOn3", false},
    {"_beltConveyorOn4", false},
}};

// Interceptors and invasions.
inline const SaveKey<int> shooter{"_shooter", 0};
inline const SaveKey<int> shooterLimit{"_shooterLimit", 0};
inline const SaveKey<int> visitUkon{"_visitUkon", 0};
inline const SaveKey<int> beatOffUkon{"_beatOffUkon", 0};
inline const SaveKey<double> breakChinsuko{"_breakChinsuko", 0.0};
inline const SaveKey<int> collectionNewCount{"CollectionNewCount", 0};

// Story, rounds and tutorial.
inline const SaveKey<int> scenarioCompleteFlag{"_scenario_complete_flag", 0};
// The talks and notes of both rounds, which "_scenario_complete_flag" counts.
inline constexpr int kStorySteps = 68;
inline const SaveKey<int> openningDoneFlg{"openningDoneFlg", 0};
inline const SaveKey<bool> openingEndFlag{"OpeningEndFlag", false};
inline const SaveKey<bool> endingOpenFlag{"_endingOpenFlag", false};
inline const SaveKey<bool> ending{"_ending", false};
inline const SaveKey<int> gameRound{"_gameRound", 1};
inline const SaveKey<int> tutorialConditions{"tutorialConditions", 0};
// Any step above 4 means the tutorial is over; a new round writes this one.
inline constexpr int kTutorialFinished = 6;
inline const SaveKey<int> tutorialSubMarinTapCount{"_tutorialSubMarinTapCount", 0};

// Settings: the only keys a new round keeps.
inline const SaveKey<bool> bgmOn{"_bgmOn", true};
inline const SaveKey<bool> seOn{"_seOn", true};
inline const SaveKey<bool> localNotificationFlg{"localNotificationFlg", true};

// App shell and platform.
// Seconds since the epoch: kept in 64 bits (its type is still "int"), so it
// does not run out in 2038.
inline const SaveKey<int64_t> enterBgTimeAt{"EnterBgTimeAt", 0};
inline const SaveKey<int> popUpDoneFlg{"popUpDoneFlg", 0};
inline const SaveKey<int> highscore{"highscore", 0};

// Keys built from an index.

// Units of factory kind owned: the decimal text of the number 70000 + kind.
SaveKey<int> factoryCount(int kind);
// The largest item factor applied so far to factory kind.
SaveKey<int> factoryRate(int kind);
// "true" once ukon kind has been repelled.
SaveKey<std::string> collectionOn(int ukon);
SaveKey<bool> collectionNewFlagForUkon(int ukon);
// Position of an ad controller in its rotation of networks.
SaveKey<int> controllerIndex(const std::string& controller);

// Fields of an item record. Each may be stored under its name followed by the
// item's index; the catalogue gives the default.
enum class ItemField {
    itemName,
    itemCost,
    itemSpriteAddress,
    itemBookSpriteAddress,
    noSellItemSpriteAddress,
    noSellItemBookSpriteAddress,
    indefiniteItemSpriteAddress,
    soldOutItemSpraiteAddress,
    soldOutItemBookSpriteAddress,
    rewriteParamName,
    rewriteParam,
    shopOn,
    sellOn,
    soldOut,
    itemTap,
};
const char* fieldName(ItemField field);
SaveKey<std::string> itemField(ItemField field, int item, std::string catalogueValue);

// Fields of an ukon record, stored the same way. The destruction fraction is
// kept under "ukonRewriteParam" + k: "rewriteParam" + k belongs to item k, and
// buying the item must not rewrite the ukon's share of the stock.
enum class UkonField {
    ukonName,
    ukonSpriteAddress,
    ukonSpriteAddress2,
    ukonBookSpriteAddress,
    ukonPattern,
    chinsuhoPattern,
    rewriteParam,
    collectionOn,
    indefiniteUkonSpriteAddress,
    collectionUkonSpriteAddress,
    ukonSize,
    nextWaitingTime,
};
const char* fieldName(UkonField field);
SaveKey<std::string> ukonField(UkonField field, int ukon, std::string catalogueValue);

// Access, through the running engine's store.

template <class T, class Stored>
T read(const SaveKey<T, Stored>& key) {
    const kiln::Store& store = kiln::Engine::get().store();
    if constexpr (std::is_same_v<T, bool>) {
        return store.getBool(key.name, key.def);
    } else if constexpr (std::is_same_v<T, int>) {
        return store.getInt(key.name, key.def);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return store.getInt64(key.name, key.def);
    } else if constexpr (std::is_same_v<T, double>) {
        return store.getDouble(key.name, key.def);
    } else {
        static_assert(std::is_same_v<T, std::string>,
                      "keys are bool, int, int64_t, double or string");
        return store.getString(key.name, key.def);
    }
}

// Writers flush after their write or group of writes.
template <class T, class Stored>
void write(const SaveKey<T, Stored>& key, const std::type_identity_t<T>& value) {
    kiln::Store& store = kiln::Engine::get().store();
    if constexpr (std::is_same_v<Stored, bool>) {
        store.setBool(key.name, value);
    } else if constexpr (std::is_same_v<Stored, int>) {
        store.setInt(key.name, value);
    } else if constexpr (std::is_same_v<Stored, int64_t>) {
        store.setInt64(key.name, value);
    } else if constexpr (std::is_same_v<Stored, float>) {
        // A double beyond a float's range has no float to become: the
        // largest is kept instead.
        constexpr double largest = std::numeric_limits<float>::max();
        store.setFloat(
            key.name,
            static_cast<float>(std::isfinite(value) ? std::clamp<double>(value, -largest, largest)
                                                    : value));
    } else if constexpr (std::is_same_v<Stored, double>) {
        store.setDouble(key.name, value);
    } else {
        static_assert(std::is_same_v<Stored, std::string>,
                      "keys are bool, int, int64_t, double or string");
        store.setString(key.name, value);
    }
}

// Adds one to a counter and gives the new count; a counter at the largest
// int stays there rather than wrap round, and says so when it gets there.
inline int countUp(const SaveKey<int>& key) {
    int count = read(key);
    if (count < std::numeric_limits<int>::max()) {
        ++count;
        if (count == std::numeric_limits<int>::max()) {
            kiln::logLine("save: '" + key.name +
                          "' has reached the largest count there is; it counts no further");
        }
    }
    write(key, count);
    return count;
}

// A text goes only to a text key: written to a bool or a number it would
// convert silently.
template <class T, class Stored>
void write(const SaveKey<T, Stored>& key, const char* value) = delete;
inline void write(const SaveKey<std::string>& key, const char* value) {
    write(key, std::string(value));
}

void flush();

}  // namespace save
