/*
 * Turns a whole map of save values into an indented JSON document and back. Writing tries each
 * entry on its own, so an error can name its key, and then puts the list under the format mark.
 * Reading parses the whole text, checks the mark and the list, and passes each entry through
 * fromJson. Both directions give a complete result or none, ending at the first fault with a
 * reason in error. Each entry names its type because JSON numbers alone do not tell a float from a
 * double.
 */
#include "engine/store/save_json.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/store/stored_value.h"

namespace kiln {

namespace {

using nlohmann::json;
// Written in the order a reader expects: format first, entries last.
using ordered_json = nlohmann::ordered_json;

// saveToJson writes this mark and saveFromJson demands it, so changing it makes existing exports
// unreadable.
constexpr const char* kFormat = "milfos-save";

// Whole seconds only. The text takes 20 characters with a four-digit year, which leaves room in
// the buffer.
std::string utcText(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

// The value as JSON; nothing for a number JSON cannot hold.
std::optional<ordered_json> toJson(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<ordered_json> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_floating_point_v<T>) {
                // The library writes NaN and infinity as null, which fromJson would refuse on the
                // way back, so they are stopped here.
                if (!std::isfinite(v)) {
                    return std::nullopt;
                }
                // Widening a float is exact: 0.1f is written as 0.10000000149011612 and narrows
                // back to the same float.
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
    // Nothing is converted between types: the number 1 is no bool, and the text "5" is no int.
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
        // is_number_integer is true for unsigned numbers as well. The second test keeps
        // 9223372036854775808, too large for the branch above, from wrapping to a negative one.
        // Numbers such as 1.0 parse as floating point and are refused too.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            return Store::StoredValue(value.get<std::int64_t>());
        }
        wrong =
            "an int must be a whole number from -9223372036854775808 to "
            "9223372036854775807";
    } else if (type == "float" || type == "double") {
        const bool isFloat = type == "float";
        // The range is checked before narrowing: 1e39 is a finite double but beyond the largest
        // float, so it passes as "double" and fails as "float". Whole numbers such as 3 are
        // accepted for both.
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
        try {
            // The text is thrown away; the call is made for its exception, which the library
            // raises for bytes that are not UTF-8. Dumping only the finished document could not
            // tell which key was at fault.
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

std::optional<SaveValues> saveFromJson(std::string_view text, std::string& error) {
    // Followed while parsing, so that a fault in the middle of an entry (a
    // number beyond any double) can name it.
    std::size_t entriesSeen = 0;
    bool inEntry = false;
    std::string member, entryKey;
    // Depth counts the objects and lists open around an event. The document starts at 0, an entry
    // in the list starts and ends at 2, and the names and values inside it come at 3.
    auto follow = [&](int depth, json::parse_event_t event, json& parsed) {
        if (depth == 2 && event == json::parse_event_t::object_start) {
            ++entriesSeen;
            inEntry = true;
            entryKey.clear();
        } else if (depth == 2 && event == json::parse_event_t::object_end) {
            // Once an entry is closed, a fault between it and the next one is no longer blamed on
            // it.
            inEntry = false;
        } else if (depth == 3 && event == json::parse_event_t::key) {
            // A name is reported just before its value, so member tells the value branch which one
            // it is looking at.
            member = parsed.get<std::string>();
        } else if (depth == 3 && event == json::parse_event_t::value && member == "key" &&
                   parsed.is_string()) {
            entryKey = parsed.get<std::string>();
        }
        // Returning false would make the parser drop the element; this callback only watches.
        return true;
    };
    json document;
    try {
        document = json::parse(text, follow);
    } catch (const json::exception& e) {
        error = std::string("not a whole JSON document (") + e.what() + ")";
        // entryKey is known only if "key" came before the fault. With it the message starts "entry
        // 2 (key 'a'): ", otherwise "entry 2: ".
        if (inEntry) {
            error = "entry " + std::to_string(entriesSeen) +
                    (entryKey.empty() ? "" : " (key '" + entryKey + "')") + ": " + error;
        }
        return std::nullopt;
    }
    // The object test comes first because value() throws on anything else. A missing format gives
    // null, which is unequal to the mark, as is a format that is not text.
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
        // Counted from 1, like entriesSeen, so both kinds of message number entries alike.
        const std::string at = "entry " + std::to_string(i + 1);
        // The entry is const, and [] on a const object needs the name to exist, so each contains
        // must come before its [].
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            entry["key"].get<std::string>().empty()) {
            error = at + ": has no \"key\" text";
            return std::nullopt;
        }
        const std::string key = entry["key"].get<std::string>();
        const std::string named = at + " (key '" + key + "')";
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
        // emplace does not replace, so a repeated key is reported and neither value silently wins.
        if (!values.emplace(key, std::move(*value)).second) {
            error = named + ": the key comes twice";
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace kiln
