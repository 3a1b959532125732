/*
 * Converts between the types a stored value can have, and turns a table row back into a typed
 * value. The storedAs functions visit the variant and answer with an empty optional when a
 * conversion has no result; storedAsString has a result for every type. Whole-number reads of
 * floating values go through doubleToWhole, which checks the range before it casts. storedFromRow
 * picks one of these conversions by the row's type text and builds the matching alternative.
 */
#include "engine/store/stored_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/base/float_text.h"
#include "engine/base/number_text.h"

namespace kiln {

namespace {

// The whole part of a double, when it lies within T.
template <typename T>
std::optional<T> doubleToWhole(double value) {
    // Both bounds are powers of two, so exact as doubles.
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    // The largest int64_t has no exact double, so the upper bound is the power of two just above
    // it, and is excluded. For int, 2147483647.9 passes and becomes 2147483647, while 2147483648.0
    // gives nothing.
    constexpr double high = -low;
    // NaN compares false with both bounds, so without isfinite it would reach the cast, which is
    // undefined for it.
    if (!std::isfinite(value) || value < low || value >= high) {
        return std::nullopt;
    }
    return static_cast<T>(value);
}

template <typename T>
std::string shortest(T value) {
    // The longest int64_t, with its minus sign, takes 20 characters.
    char buffer[32];
    std::to_chars_result written;
    if constexpr (std::is_floating_point_v<T>) {
        written = writeShortest(buffer, buffer + sizeof buffer, value);
    } else {
        written = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    return std::string(buffer, written.ptr);
}

}  // namespace

std::string_view storedTypeName(const Store::StoredValue& value) {
    // The order must follow the alternatives of StoredValue, since index() picks the name, and the
    // spellings must match those storedFromRow compares with.
    static constexpr std::string_view names[] = {"bool", "int", "float", "double", "string"};
    return names[value.index()];
}

std::optional<bool> storedAsBool(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<bool> {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                if (v == "true" || v == "false") {
                    return v == "true";
                }
                // Other text counts by its number: "0" is false, "2.5" is true, and text that does
                // not parse gives nothing.
                auto number = parseNumber<double>(v);
                return number ? std::optional<bool>(*number != 0) : std::nullopt;
            } else {
                return v != 0;
            }
        },
        value);
}

std::optional<int64_t> storedAsInt64(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<int64_t> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // Whole text is tried first because a double is exact only up to 2^53:
                // "9007199254740993" would come back one lower. Text such as "12.7" still ends as
                // 12.
                if (auto whole = parseNumber<int64_t>(v)) {
                    return whole;
                }
                auto number = parseNumber<double>(v);
                return number ? doubleToWhole<int64_t>(*number) : std::nullopt;
            } else if constexpr (std::is_floating_point_v<T>) {
                return doubleToWhole<int64_t>(v);
            } else {
                return static_cast<int64_t>(v);
            }
        },
        value);
}

std::optional<int> storedAsInt(const Store::StoredValue& value) {
    if (const auto* number = std::get_if<double>(&value)) {
        return doubleToWhole<int>(*number);
    }
    if (const auto* number = std::get_if<float>(&value)) {
        return doubleToWhole<int>(*number);
    }
    // Bools, whole numbers and text pass through 64 bits and are then narrowed, so 3000000000
    // gives nothing instead of wrapping.
    auto whole = storedAsInt64(value);
    if (!whole || *whole < std::numeric_limits<int>::min() ||
        *whole > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

std::optional<double> storedAsDouble(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<double> {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return parseNumber<double>(v);
            } else {
                // A whole number beyond 2^53 may be rounded here.
                return static_cast<double>(v);
            }
        },
        value);
}

std::string storedAsString(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Bools need their own branch, as std::to_chars does not take them.
                return v ? "true" : "false";
            } else {
                return shortest(v);
            }
        },
        value);
}

std::optional<Store::StoredValue> storedFromRow(std::string_view type,
                                                const Store::StoredValue& raw) {
    std::optional<Store::StoredValue> result;
    if (type == "bool") {
        if (auto flag = storedAsBool(raw)) {
            // Naming the alternative fixes the variant's index, so storedTypeName gives the row's
            // type text back.
            result.emplace(std::in_place_type<bool>, *flag);
        }
    } else if (type == "int") {
        if (auto whole = storedAsInt64(raw)) {
            result.emplace(std::in_place_type<int64_t>, *whole);
        }
    } else if (type == "float" || type == "double") {
        if (auto number = storedAsDouble(raw)) {
            if (type == "float") {
                result.emplace(std::in_place_type<float>, static_cast<float>(*number));
            } else {
                result.emplace(std::in_place_type<double>, *number);
            }
        }
    } else if (type == "string") {
        // This conversion cannot fail: a raw whole number 5 under "string" becomes the text "5".
        result.emplace(std::in_place_type<std::string>, storedAsString(raw));
    }
    return result;
}

}  // namespace kiln
