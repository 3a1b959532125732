#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

namespace kiln {

class Value;
using ValueMap = std::unordered_map<std::string, Value>;

// A small dynamically typed value: the payload of custom events and of records
// passed between screens.
class Value {
public:
    enum class Type { None, Bool, Int, Float, Double, String, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueMap v);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNone() const { return type() == Type::None; }

    // Conversions follow the usual loose rules: numbers convert between each
    // other, strings parse as numbers, "true" is the only true string.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueMap& asValueMap() const;

    bool operator==(const Value& other) const;

private:
    struct MapBox;
    std::variant<std::monostate, bool, int, float, double, std::string, std::shared_ptr<MapBox>>
        data_;
};

}  // namespace kiln
