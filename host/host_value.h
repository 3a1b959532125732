#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace host {

// One argument of a host call: the host's ints, booleans and texts. Texts are
// borrowed for the length of the call.
using Arg = std::variant<bool, int, std::string_view>;
using Args = std::span<const Arg>;

// What a host method gives back: nothing for a void method.
using Answer = std::variant<std::monostate, bool, int, std::string>;

// A method as the host names it. The class may be written with "." or "/"
// between its parts; both name the same class.
struct MethodName {
    std::string_view className;
    std::string_view method;
    std::string_view signature;
};

}  // namespace host

namespace host {

// The argument at index as a text or an int; nothing when the call has no
// such argument or it has another type.
inline std::optional<std::string_view> textArg(Args args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string_view>(&args[index])) {
            return *text;
        }
    }
    return std::nullopt;
}

inline std::optional<int> intArg(Args args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* number = std::get_if<int>(&args[index])) {
            return *number;
        }
    }
    return std::nullopt;
}

}  // namespace host
