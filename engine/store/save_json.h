#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace kiln {

using SaveValues = std::map<std::string, Store::StoredValue>;

// The store as a readable JSON document: its format, the program that wrote
// it, the UTC time, and one entry (key, type, value) per key. Nothing, and
// the reason in error, when a value cannot be written as JSON (text that is
// not UTF-8, a number that is not finite).
std::optional<std::string> saveToJson(const SaveValues& values, std::string_view program,
                                      std::chrono::system_clock::time_point now,
                                      std::string& error);

// The values of such a document, every entry checked: a known type, a value
// of that type, finite numbers, no key twice. Nothing, and the first fault
// (naming its entry and key) in error, when any entry does not do.
std::optional<SaveValues> saveFromJson(std::string_view text, std::string& error);

}  // namespace kiln
