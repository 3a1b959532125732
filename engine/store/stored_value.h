#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace kiln {

// The name a value's type has in the store table's `type` column.
std::string_view storedTypeName(const Store::StoredValue& value);

// Reads of one type from a value of any type: numbers convert between each
// other, bools are 0 and 1, strings parse. Nothing when there is no sensible
// conversion (text that is no number, a number beyond the type).
std::optional<bool> storedAsBool(const Store::StoredValue& value);
std::optional<int> storedAsInt(const Store::StoredValue& value);
std::optional<int64_t> storedAsInt64(const Store::StoredValue& value);
std::optional<double> storedAsDouble(const Store::StoredValue& value);
std::string storedAsString(const Store::StoredValue& value);

// The value a row of the table holds under its type text; nothing when the
// type is unknown or the value does not convert to it.
std::optional<Store::StoredValue> storedFromRow(std::string_view type,
                                                const Store::StoredValue& raw);

}  // namespace kiln
