#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/ad_base_adaptor.h"

namespace nimbo {

// One ad placement, rotating among its networks. Where the rotation stands is
// kept in the save data under the controller's name + "_idx", so it goes on
// across launches.
class AdController {
public:
    explicit AdController(std::string name);
    virtual ~AdController() = default;

    void addAdAdaptor(std::unique_ptr<AdBaseAdaptor> adaptor);

    // Prepares and hides every network, then takes up the stored rotation
    // one step on (the first launch starts at 0).
    void prepare();
    void next();
    // The current network shows; every other one hides, in list order.
    void show();
    void hide();
    void reload();

    const std::string& getName() const { return name_; }
    int getCurrent() const { return current_; }
    // nullptr when the controller has no adaptors.
    AdBaseAdaptor* currentAdaptor() const;
    const std::vector<std::shared_ptr<AdBaseAdaptor>>& getAdaptors() const { return adaptors_; }

private:
    void store() const;

    std::string name_;
    std::vector<std::shared_ptr<AdBaseAdaptor>> adaptors_;
    int current_ = 0;
};

}  // namespace nimbo
