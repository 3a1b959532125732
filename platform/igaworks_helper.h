#pragma once

#include <string>

// The analytics session, run by the host.
class IgaworksHelper {
public:
    // The host's set-up takes no keys: both are ignored.
    void setup(const std::string& appKey, const std::string& hashKey = "");
    void pause();
    void resume();
};
