/*
 * Turns a map of stored values into an indented JSON text and reads such a text back. Writing
 * converts and test-prints one value at a time before the whole document is printed; reading
 * parses the whole text first, then checks the entries in order and collects them in a new map. A
 * faulty value or entry ends the work with nothing returned and the reason in error, so a caller
 * never gets part of a save. The type names that storedTypeName gives the writer have to be ones
 * fromJson knows, or an export could not be read back.
 */
#include "engine/store/save_json.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/base/clock.h"
#include "engine/store/stored_value.h"

namespace kiln {

namespace {

using nlohmann::json;
// Written in the order a reader expects: format first, entries last.
using ordered_json = nlohmann::ordered_json;

// Written by saveToJson and demanded by saveFromJson: a changed text here makes exports written
// before the change unreadable.
constexpr const char* kFormat = "milfos-save";

// Fractions of a second are dropped. The Z in the pattern is plain text, so it is true only
// together with TimeZone::Utc.
std::string utcText(std::chrono::system_clock::time_point now) {
    return timeText(std::chrono::system_clock::to_time_t(now), "%Y-%m-%dT%H:%M:%SZ", TimeZone::Utc);
}

// The value as JSON; nothing for a number JSON cannot hold.
std::optional<ordered_json> toJson(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<ordered_json> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_floating_point_v<T>) {
                // The library would print NaN or infinity as null, which fromJson refuses, so the
                // export stops here instead.
                if (!std::isfinite(v)) {
                    return std::nullopt;
                }
                // Widening a float to double is exact, so the narrowing in fromJson gives the same
                // float back.
                return ordered_json(static_cast<double>(v));
            } else {
                return ordered_json(v);
            }
        },
        value);
}

// The value an entry holds under its type, or what is wrong with it.
std::optional<Store::StoredValue> fromJson(const std::string& type, const json& value,
                                           std::string& wrong) {
    // Nothing is converted between kinds: 1 is no bool, and "5" in quotes is no int.
    if (type == "bool") {
        if (value.is_boolean()) {
            return Store::StoredValue(value.get<bool>());
        }
        wrong = "a bool must be true or false";
    } else if (type == "int") {
        // Whole numbers are kept in 64 bits (a time after 2038 is one).
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Store::StoredValue(static_cast<std::int64_t>(value.get<std::uint64_t>()));
        }
        // The parser keeps whole numbers without a minus sign as unsigned, and is_number_integer()
        // is true for those too. Without the second test 9223372036854775808, refused just above,
        // would get in here and wrap to a negative number. A value such as 5.0 is parsed as
        // floating point and matches neither branch.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            return Store::StoredValue(value.get<std::int64_t>());
        }
        wrong =
            "an int must be a whole number from -9223372036854775808 to "
            "9223372036854775807";
    } else if (type == "float" || type == "double") {
        const bool isFloat = type == "float";
        // is_number() has to come first, since get<double>() throws on text. Whole numbers pass as
        // well, so 3 does for a double. 1e39 is accepted as a double but refused as a float, whose
        // largest value is about 3.4e38.
        if (value.is_number() && std::isfinite(value.get<double>()) &&
            (!isFloat || std::abs(value.get<double>()) <= std::numeric_limits<float>::max())) {
            const double number = value.get<double>();
            return isFloat ? Store::StoredValue(static_cast<float>(number))
                           : Store::StoredValue(number);
        }
        wrong = "a " + type + " must be a finite number" +
                (isFloat ? " within the range of a float" : "");
    } else if (type == "string") {
        if (value.is_string()) {
            return Store::StoredValue(value.get<std::string>());
        }
        wrong = "a string must be a JSON string";
    } else {
        wrong = "the type \"" + type + "\" is none of bool, int, float, double, string";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> saveToJson(const SaveValues& values, std::string_view program,
                                      std::chrono::system_clock::time_point now,
                                      std::string& error) {
    ordered_json entries = ordered_json::array();
    for (const auto& [key, value] : values) {
        std::optional<ordered_json> json = toJson(value);
        if (!json) {
            error = "key '" + key + "' holds " + storedAsString(value) + ", which JSON cannot hold";
            return std::nullopt;
        }
        ordered_json entry = {{"key", key}, {"type", storedTypeName(value)}, {"value", *json}};
        // Building the entry does not check its text; dump() throws on bytes that are not UTF-8.
        // Printing each entry by itself lets the error name the key, which the final dump of the
        // whole document could not.
        try {
            entry.dump();
        } catch (const ordered_json::exception&) {
            error = "key '" + key + "' holds text that is not UTF-8";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    ordered_json document = {{"format", kFormat},
                             {"program", std::string(program)},
                             {"exported", utcText(now)},
                             {"entries", std::move(entries)}};
    return document.dump(2) + "\n";
}

namespace {

// Where a parse fault lies: followed over the text only once a plain parse
// has failed, so that the fault (a number beyond any double) can name its
// entry. It builds nothing.
class FaultPlace : public json::json_sax_t {
public:
    std::string describe(const std::string& fault) const {
        // With the third entry holding key "gold" and the value 1e999, the text begins "entry 3
        // (key 'gold'): ". The key is left out when the fault comes before it was read.
        if (!inEntry_) {
            return fault;
        }
        return "entry " + std::to_string(entriesSeen_) +
               (entryKey_.empty() ? "" : " (key '" + entryKey_ + "')") + ": " + fault;
    }

    bool null() override { return value(nullptr); }
    bool boolean(bool) override { return value(nullptr); }
    bool number_integer(number_integer_t) override { return value(nullptr); }
    bool number_unsigned(number_unsigned_t) override { return value(nullptr); }
    bool number_float(number_float_t, const string_t&) override { return value(nullptr); }
    bool string(string_t& text) override { return value(&text); }
    bool binary(binary_t&) override { return value(nullptr); }
    bool start_object(std::size_t) override {
        // The document object is depth 1, the list 2 and an entry 3; an object nested inside an
        // entry is deeper and is not counted.
        if (++depth_ == 3) {
            ++entriesSeen_;
            inEntry_ = true;
            entryKey_.clear();
        }
        return true;
    }
    bool key(string_t& name) override {
        member_ = name;
        return true;
    }
    bool end_object() override {
        // Tested before the decrement, while depth_ still counts the object being closed: only the
        // end of the entry itself clears the flag.
        inEntry_ = inEntry_ && depth_ != 3;
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    // Returning false ends the pass, so the members keep the place where the fault was met.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool value(const string_t* text) {
        // The depth test keeps a "key" member of some object nested in the entry from replacing
        // the entry's own.
        if (depth_ == 3 && member_ == "key" && text) {
            entryKey_ = *text;
        }
        return true;
    }

    int depth_ = 0;
    std::size_t entriesSeen_ = 0;
    bool inEntry_ = false;
    std::string member_, entryKey_;
};

}  // namespace

std::optional<SaveValues> saveFromJson(std::string_view text, std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        FaultPlace place;
        // The result is ignored, as the text is known to be faulty; the message comes from the
        // exception, the place from this pass.
        json::sax_parse(text, &place);
        error = place.describe(std::string("not a whole JSON document (") + e.what() + ")");
        return std::nullopt;
    }
    // value() throws on anything but an object, hence the order. A missing format reads as null
    // and so compares unequal.
    if (!document.is_object() || document.value("format", json()) != kFormat) {
        error = std::string("not a save export (no \"format\": \"") + kFormat + "\")";
        return std::nullopt;
    }
    auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_array()) {
        error = "\"entries\" is not a list";
        return std::nullopt;
    }
    SaveValues values;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const json& entry = (*entries)[i];
        const std::string at = "entry " + std::to_string(i + 1);
        // contains() guards each lookup, because [] on a const object must not be given a missing
        // key.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            entry["key"].get<std::string>().empty()) {
            error = at + ": has no \"key\" text";
            return std::nullopt;
        }
        const std::string key = entry["key"].get<std::string>();
        const std::string named = at + " (key '" + key + "')";
        // A null value counts as present here; fromJson then refuses it under every type.
        if (!entry.contains("type") || !entry["type"].is_string() || !entry.contains("value")) {
            error = named + ": needs a \"type\" text and a \"value\"";
            return std::nullopt;
        }
        std::string wrong;
        auto value = fromJson(entry["type"].get<std::string>(), entry["value"], wrong);
        if (!value) {
            error = named + ": " + wrong;
            return std::nullopt;
        }
        // emplace leaves an existing key alone, so without this test the later of two entries
        // would vanish silently.
        if (!values.emplace(key, std::move(*value)).second) {
            error = named + ": the key comes twice";
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace kiln
