/*
 * Records the calls that pass through the global host registry, in order, and lets a test answer
 * chosen ones with fakes. Construction empties the registry and installs the observer, and
 * destruction undoes both. Two of these must not overlap, since each resets the same registry.
 */
#include "tests/harness/host_calls.h"

#include <algorithm>

namespace milfos::test {

namespace {

// Text arrives as a view, so it is copied into a string that outlives the call.
HostCall::Arg owned(const host::Arg& arg) {
    if (const auto* text = std::get_if<std::string_view>(&arg)) {
        return std::string(*text);
    }
    if (const auto* number = std::get_if<int>(&arg)) {
        return *number;
    }
    // Bool is taken as the one kind left; any other would throw std::bad_variant_access.
    return std::get<bool>(arg);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const HostCall& call) {
    out << call.className << ' ' << call.method << ' ' << call.signature << " (";
    for (const HostCall::Arg& arg : call.args) {
        std::visit([&out](const auto& v) { out << v << ", "; }, arg);
    }
    return out << (call.answered ? ") answered" : ") unanswered");
}

HostCalls::HostCalls() {
    host::Registry& registry = host::Registry::get();
    registry.clear();
    // The observer holds this, so it must be removed before the object goes, as the destructor
    // does.
    registry.setObserver([this](const host::CallRecord& record) {
        HostCall call{std::string(record.name.className),
                      std::string(record.name.method),
                      std::string(record.name.signature),
                      {},
                      record.answered};
        std::transform(record.args.begin(), record.args.end(), std::back_inserter(call.args),
                       owned);
        calls_.push_back(std::move(call));
    });
}

HostCalls::~HostCalls() {
    host::Registry& registry = host::Registry::get();
    registry.setObserver({});
    registry.clear();
}

void HostCalls::fake(host::MethodName name, host::Method method) {
    host::Registry::get().add(name, std::move(method));
}

std::vector<HostCall> HostCalls::of(const std::string& method) const {
    std::vector<HostCall> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&method](const HostCall& call) { return call.method == method; });
    return found;
}

}  // namespace milfos::test
