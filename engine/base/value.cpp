/*
 * Converts a tagged value to whichever type the caller asks for and compares values. Each
 * conversion switches on the stored type and falls back to false, zero, an empty string or an
 * empty map when nothing fits. Float and string conversions to int go through one clamp, and
 * asFloat goes through asDouble.
 */
#include "engine/base/value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>

namespace kiln {

// Defined here because ValueMap holds Value, which is still incomplete in the header; a shared_ptr
// can point to an incomplete type. Copies of a Value share one box, and the map is only handed out
// as const.
struct Value::MapBox {
    ValueMap map;
};

Value::Value(ValueMap v) : data_(std::make_shared<MapBox>(MapBox{std::move(v)})) {}

bool Value::asBool() const {
    // type() is the variant's index, so Type must list its entries in the same order as the
    // alternatives of data_.
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Int:
            return std::get<int>(data_) != 0;
        case Type::Float:
            return std::get<float>(data_) != 0.0f;
        case Type::Double:
            return std::get<double>(data_) != 0.0;
        case Type::String:
            return std::get<std::string>(data_) == "true";
        default:
            return false;
    }
}

namespace {

// Out-of-range casts to int are undefined; a stored value may be anything.
int clampToInt(double v) {
    // std::clamp would pass NaN through, and casting that to int is undefined.
    if (std::isnan(v)) {
        return 0;
    }
    // The cast drops the fraction towards zero: -2.9 gives -2, while 3e9 is clamped to 2147483647.
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

int Value::asInt() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Int:
            return std::get<int>(data_);
        case Type::Float:
            return clampToInt(std::get<float>(data_));
        case Type::Double:
            return clampToInt(std::get<double>(data_));
        case Type::String:
            // Read as a double, so "1e3" gives 1000 and "12abc" gives 12; text without a number
            // gives 0.
            return clampToInt(std::strtod(std::get<std::string>(data_).c_str(), nullptr));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Int:
            return std::get<int>(data_);
        case Type::Float:
            return std::get<float>(data_);
        case Type::Double:
            return std::get<double>(data_);
        case Type::String:
            return std::atof(std::get<std::string>(data_).c_str());
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    std::ostringstream out;
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<int>(data_));
        case Type::Float:
            // The stream's default keeps six significant digits, so 1234567 comes out as
            // 1.23457e+06.
            out << std::get<float>(data_);
            return out.str();
        case Type::Double:
            out << std::get<double>(data_);
            return out.str();
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return "";
    }
}

const ValueMap& Value::asValueMap() const {
    // Static, so the returned reference stays valid after the call.
    static const ValueMap empty;
    if (type() != Type::Map) {
        return empty;
    }
    return std::get<std::shared_ptr<MapBox>>(data_)->map;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: the int 1 and the double 1.0 are unequal.
    if (type() != other.type()) {
        return false;
    }
    if (type() == Type::Map) {
        // Comparing data_ would compare the box pointers, making equal maps built separately
        // unequal.
        return asValueMap() == other.asValueMap();
    }
    return data_ == other.data_;
}

}  // namespace kiln
