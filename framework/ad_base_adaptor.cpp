/*
 * Ties an interstitial adaptor and its close listener to integer handles in two tables. The
 * adaptor's handle is made on first request, the listener's when it is set, and the destructor
 * takes both out.
 */
#include "framework/ad_base_adaptor.h"

namespace nimbo {

namespace {

host::HandleTable<AdBaseIntestitialAdaptor>& interstitialHandles() {
    static host::HandleTable<AdBaseIntestitialAdaptor> handles;
    return handles;
}

}  // namespace

void AdBaseIntestitialAdaptor::makeHandleTables() {
    interstitialHandles();
    closeListenerHandles();
}

AdBaseIntestitialAdaptor::AdBaseIntestitialAdaptor() {
    makeHandleTables();
}

AdBaseIntestitialAdaptor::~AdBaseIntestitialAdaptor() {
    setCloseListener(nullptr);
    if (handle_ != 0) {
        interstitialHandles().remove(handle_);
    }
}

void AdBaseIntestitialAdaptor::setCloseListener(
    std::shared_ptr<InterstitialCloseListener> listener) {
    // The old handle goes first, so an adaptor has at most one listener handle.
    if (listenerHandle_ != 0) {
        closeListenerHandles().remove(listenerHandle_);
        listenerHandle_ = 0;
    }
    listener_ = std::move(listener);
    if (listener_) {
        listenerHandle_ = closeListenerHandles().add(listener_);
    }
}

int AdBaseIntestitialAdaptor::handle() {
    if (handle_ == 0) {
        if (std::shared_ptr<AdBaseAdaptor> owner = weak_from_this().lock()) {
            // Shares the owner's count but points at the derived class; being weak, it does not
            // keep the adaptor alive.
            std::weak_ptr<AdBaseIntestitialAdaptor> self =
                std::shared_ptr<AdBaseIntestitialAdaptor>(std::move(owner), this);
            handle_ = interstitialHandles().add(std::move(self));
        }
    }
    return handle_;
}

}  // namespace nimbo
