#pragma once

#include "host/handle_table.h"

namespace nimbo {

// Told when an interstitial it was shown with has closed. The host gets the
// listener's handle from closeListenerHandles(), never its address.
class InterstitialCloseListener {
public:
    virtual ~InterstitialCloseListener() = default;
    virtual void onClose() = 0;
};

host::HandleTable<InterstitialCloseListener>& closeListenerHandles();

}  // namespace nimbo
