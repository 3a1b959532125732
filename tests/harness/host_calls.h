#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "host/registry.h"

namespace milfos::test {

// One host call as the game made it, copied out of the registry.
struct HostCall {
    using Arg = std::variant<bool, int, std::string>;
    std::string className;
    std::string method;
    std::string signature;
    std::vector<Arg> args;
    bool answered = false;

    bool operator==(const HostCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const HostCall& call);

// Watches every host call while it lives, on an emptied registry, so a test
// sees exactly what the game asked for. Fakes registered through it, and
// anything else registered meanwhile, are gone again afterwards.
class HostCalls {
public:
    HostCalls();
    ~HostCalls();
    HostCalls(const HostCalls&) = delete;
    HostCalls& operator=(const HostCalls&) = delete;

    void fake(host::MethodName name, host::Method method);
    const std::vector<HostCall>& all() const { return calls_; }
    // The calls of that method name, in order.
    std::vector<HostCall> of(const std::string& method) const;
    void forget() { calls_.clear(); }

private:
    std::vector<HostCall> calls_;
};

}  // namespace milfos::test
