#include "engine/store/stored_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/base/number_text.h"

namespace kiln {

namespace {

std::optional<int> doubleToInt(double value) {
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
        value >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

template <typename T>
std::string shortest(T value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ptr);
}

}  // namespace

std::string_view storedTypeName(const Store::StoredValue& value) {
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
                auto number = parseNumber<double>(v);
                return number ? std::optional<bool>(*number != 0) : std::nullopt;
            } else {
                return v != 0;
            }
        },
        value);
}

std::optional<int> storedAsInt(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<int> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                if (auto whole = parseNumber<int>(v)) {
                    return whole;
                }
                auto number = parseNumber<double>(v);
                return number ? doubleToInt(*number) : std::nullopt;
            } else if constexpr (std::is_floating_point_v<T>) {
                return doubleToInt(v);
            } else {
                return static_cast<int>(v);
            }
        },
        value);
}

std::optional<double> storedAsDouble(const Store::StoredValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<double> {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return parseNumber<double>(v);
            } else {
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
            result.emplace(std::in_place_type<bool>, *flag);
        }
    } else if (type == "int") {
        if (auto whole = storedAsInt(raw)) {
            result.emplace(std::in_place_type<int>, *whole);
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
        result.emplace(std::in_place_type<std::string>, storedAsString(raw));
    }
    return result;
}

}  // namespace kiln
