#pragma once

#include <string>

namespace nimbo {

// The host-facing half of the framework's utilities: each function is one
// call into the host's UtilImpl class.
class UtilImpl {
public:
    static void execByURL(const std::string& url);
    // After the save store's file is gone: the host forgets what it keeps.
    // False when the host has no such method.
    static bool resetsavedata();
};

}  // namespace nimbo
