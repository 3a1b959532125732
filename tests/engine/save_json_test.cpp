/*
 * Checks the JSON form of a save: what is exported comes back with the same keys, values and
 * types, and what cannot be carried over faithfully is refused with a message. Export and import
 * both report failure through an empty result and an error string, so the refusal tests look for a
 * telling part of that string. The import cases wrap one bad entry behind a good one, which shows
 * that a single fault rejects the whole file.
 */
#include "engine/store/save_json.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using kiln::SaveValues;
using kiln::Store;

// A date without a time, hence midnight in the exported text.
const auto kWhen = std::chrono::sys_days{std::chrono::December / 23 / 2026};

// Exports values that are expected to succeed; on failure the test is marked failed with the
// reason and an empty text is returned.
std::string exported(const SaveValues& values) {
    std::string error;
    auto text = kiln::saveToJson(values, "milfos 9.9", kWhen, error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}

TEST(SaveJson, ExportThenImportGivesTheSameStoreKeyForKeyAndTypeForType) {
    // Chosen at the edges of each type. 0.1f and 0.1 look alike in text but must return as float
    // and double, the strings need escaping, and the last one is given its length because a plain
    // literal would end at the zero byte.
    const SaveValues values = {
        {"flag", true},
        {"off", false},
        {"least", INT_MIN},
        {"most", INT_MAX},
        {"EnterBgTimeAt", int64_t{4'102'444'800}},  // 2100, past the 32-bit end
        {"least64", INT64_MIN},
        {"speed", 0.1f},
        {"tiny", -2.0e-38f},
        {"_stock", 1e300},
        {"ratio", 0.1},
        {"empty", std::string()},
        {"name", std::string("caf\xc3\xa9 'q' \"x\"\nline\\")},
        {"nul", std::string("a\0b", 3)},
    };
    const std::string text = exported(values);
    // rfind with position 0 can match just at the start, so this asks whether the text begins with
    // these lines.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"milfos-save\",\n  \"program\": \"milfos 9.9\",\n"
                         "  \"exported\": \"2026-12-23T00:00:00Z\",",
                         0),
              0U)
        << text;
    std::string error;
    auto back = kiln::saveFromJson(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, values);
    for (const auto& [key, value] : values) {
        // Compares the stored type as well as the value, and names the key at fault.
        EXPECT_EQ(back->at(key).index(), value.index()) << key;
    }
}

TEST(SaveJson, ExportRefusesWhatJsonCannotHold) {
    // JSON has no way to write NaN or infinity, and its strings must be valid Unicode, so export
    // fails and does not alter the value.
    for (const auto& [values, says] : std::vector<std::pair<SaveValues, std::string>>{
             {{{"_stock", std::nan("")}}, "key '_stock'"},
             {{{"rate", -INFINITY}}, "key 'rate'"},
             {{{"name", std::string("\xff\xfe")}}, "not UTF-8"}}) {
        std::string error;
        EXPECT_FALSE(kiln::saveToJson(values, "milfos", kWhen, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(SaveJson, ImportRefusesTheWholeFileNamingTheFirstBadEntry) {
    const std::string good = R"({"key": "coins", "type": "int", "value": 5})";
    // Puts the tested entry second, after a valid one, which is why the messages speak of entry 2.
    auto file = [&](const std::string& entry) {
        return R"({"format": "milfos-save", "entries": [)" + good + ", " + entry + "]}";
    };
    struct Case {
        std::string text;
        std::string says;
    };
    // Several cases sit just past a limit: 9223372036854775808 is one more than a signed 64-bit
    // integer holds, 1e999 is too large for a double, and 1e300 fits a double but not a float. The
    // second "coins" clashes with the good entry in front of it. Cutting the text at 60 characters
    // ends it in the middle of the first entry.
    const Case cases[] = {
        {file(R"({"key": "bgmOn", "type": "bool", "value": 1})"),
         "entry 2 (key 'bgmOn'): a bool must be true or false"},
        {file(R"({"key": "_tapSubmarine", "type": "int", "value": "5000"})"),
         "key '_tapSubmarine'): an int must be a whole number"},
        {file(R"({"key": "_tapSubmarine", "type": "int", "value": 9223372036854775808})"),
         "key '_tapSubmarine'): an int"},
        {file(R"({"key": "_tapSubmarine", "type": "int", "value": 1.5})"), "key '_tapSubmarine'"},
        {file(R"({"key": "_stock", "type": "double", "value": "12"})"),
         "key '_stock'): a double must be a finite number"},
        {file(R"({"key": "_stock", "type": "double", "value": "NaN"})"), "key '_stock'"},
        {file(R"({"key": "_stock", "type": "double", "value": 1e999})"),
         "entry 2 (key '_stock'): not a whole JSON document ([json.exception.out_of_range.406]"},
        {file(R"({"key": "speed", "type": "float", "value": 1e300})"), "key 'speed'): a float"},
        {file(R"({"key": "_stock", "type": "double", "value": NaN})"),
         "entry 2 (key '_stock'): not a whole JSON document"},
        {file(R"({"key": "x", "type": "integer", "value": 1})"), "key 'x'): the type \"integer\""},
        {file(R"({"key": "coins", "type": "int", "value": 6})"),
         "key 'coins'): the key comes twice"},
        {file(R"({"key": "x", "type": "int"})"), "key 'x'): needs"},
        {file(R"({"type": "int", "value": 1})"), "entry 2: has no \"key\""},
        {file(R"(7)"), "entry 2: has no \"key\""},
        {file(good).substr(0, 60), "not a whole JSON document"},
        {"", "not a whole JSON document"},
        {"PK\x03\x04 zip bytes", "not a whole JSON document"},
        {R"({"entries": []})", "not a save export"},
        {R"([1, 2])", "not a save export"},
        {R"({"format": "milfos-save", "entries": {}})", "\"entries\" is not a list"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(kiln::saveFromJson(c.text, error)) << c.text;
        // Just a part of the message is compared, so its wording can grow as long as the key and
        // the reason stay in it.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
    }
}

}  // namespace
