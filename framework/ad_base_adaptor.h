#pragma once

#include <memory>
#include <string>

#include "framework/interstitial_close_listener.h"

namespace nimbo {

// One ad network behind one placement. The name is only a label. Whatever
// shared_ptr owns an adaptor, of this class or of its own, lets it find
// itself, so that an interstitial can hand the host a handle.
class AdBaseAdaptor : public std::enable_shared_from_this<AdBaseAdaptor> {
public:
    virtual ~AdBaseAdaptor() = default;
    virtual void prepare() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void reload() = 0;

    const std::string& getName() const { return name; }

protected:
    std::string name;
};

// An interstitial: the host tells its close listener, by handle, when it closes.
class AdBaseIntestitialAdaptor : public AdBaseAdaptor {
public:
    AdBaseIntestitialAdaptor();
    ~AdBaseIntestitialAdaptor() override;

    // Makes the handle tables. An owner kept until the program ends calls it
    // before it makes itself, so that the tables outlive its adaptors.
    static void makeHandleTables();

    void setCloseListener(std::shared_ptr<InterstitialCloseListener> listener);
    // 0 when there is none.
    int closeListenerHandle() const { return listenerHandle_; }
    // What the host is given to name this adaptor when it answers; 0 while
    // no shared_ptr owns it (a controller's always does).
    int handle();

private:
    std::shared_ptr<InterstitialCloseListener> listener_;
    int listenerHandle_ = 0;
    int handle_ = 0;
};

}  // namespace nimbo
