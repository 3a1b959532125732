#include "framework/util_impl.h"

#include "host/host_call.h"
#include "host/host_classes.h"
#include "host/registry.h"

namespace nimbo {

void UtilImpl::execByURL(const std::string& url) {
    host::callVoid({host::classes::utilImpl, "execByURL", "(Ljava/lang/String;)V"}, {url});
}

bool UtilImpl::resetsavedata() {
    const host::MethodName name{host::classes::utilImpl, "resetsavedata", "()V"};
    const bool present = host::Registry::get().has(name);
    host::callVoid(name);
    return present;
}

}  // namespace nimbo
