/*
 * Sends each typed call through the one registry and unpacks the variant that comes back.
 */
#include "host/host_call.h"

#include "host/registry.h"

namespace host {

namespace {

Answer callHost(MethodName name, std::initializer_list<Arg> args) {
    return Registry::get().call(name, Args(args.begin(), args.size()));
}

// The type of neutral picks the alternative to look for: callInt passes 0, so a bool answer is not
// converted and the result is 0.
template <class T>
T answerOr(Answer answer, T neutral) {
    if (T* value = std::get_if<T>(&answer)) {
        return std::move(*value);
    }
    return neutral;
}

}  // namespace

void callVoid(MethodName name, std::initializer_list<Arg> args) {
    callHost(name, args);
}

bool callBool(MethodName name, std::initializer_list<Arg> args) {
    return answerOr(callHost(name, args), false);
}

int callInt(MethodName name, std::initializer_list<Arg> args) {
    return answerOr(callHost(name, args), 0);
}

std::string callString(MethodName name, std::initializer_list<Arg> args) {
    return answerOr(callHost(name, args), std::string());
}

}  // namespace host
