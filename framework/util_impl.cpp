#include "framework/util_impl.h"

#include "host/host_call.h"
#include "host/host_classes.h"

namespace nimbo {

void UtilImpl::execByURL(const std::string& url) {
    host::callVoid({host::classes::utilImpl, "execByURL", "(Ljava/lang/String;)V"}, {url});
}

void UtilImpl::resetsavedata() {
    host::callVoid({host::classes::utilImpl, "resetsavedata", "()V"});
}

}  // namespace nimbo
