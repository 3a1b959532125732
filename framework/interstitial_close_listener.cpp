/*
 * Owns the single table of close listener handles, built on first call.
 */
#include "framework/interstitial_close_listener.h"

namespace nimbo {

host::HandleTable<InterstitialCloseListener>& closeListenerHandles() {
    static host::HandleTable<InterstitialCloseListener> handles;
    return handles;
}

}  // namespace nimbo
