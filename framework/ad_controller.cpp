/*
 * Rotates one placement among its adaptors and saves the position after each step. Adaptors have
 * to be added before prepare(), which checks the stored index against their number. next() moves
 * the index without changing what is on screen, so show() must follow. The index is a place in the
 * order of adding, so reordering the networks changes which one a saved index means.
 */
#include "framework/ad_controller.h"

#include <string>

#include "core/save_data.h"
#include "engine/base/log.h"

namespace nimbo {

AdController::AdController(std::string name) : name_(std::move(name)) {}

void AdController::addAdAdaptor(std::unique_ptr<AdBaseAdaptor> adaptor) {
    // Nulls are dropped so that the loops can call every entry unchecked.
    if (adaptor) {
        adaptors_.push_back(std::move(adaptor));
    }
}

void AdController::prepare() {
    for (const auto& adaptor : adaptors_) {
        adaptor->prepare();
        adaptor->hide();
    }
    const int stored = save::read(save::controllerIndex(name_));
    if (stored == -1) {
        current_ = 0;
    } else {
        const int count = static_cast<int>(adaptors_.size());
        if (stored < 0 || stored >= count) {
            // Only a damaged save holds this; start the rotation over.
            kiln::logLine("ad rotation \"" + name_ + "\" had index " + std::to_string(stored) +
                          " of " + std::to_string(count) + "; starting over");
            // next() raises this to 0, the first adaptor.
            current_ = -1;
        } else {
            current_ = stored;
        }
        // With three adaptors a stored 1 gives 2, and a stored 2 passes the end and wraps to 0.
        next();
    }
    // next() has already saved its result; the first launch skips it and is saved here.
    store();
}

void AdController::next() {
    ++current_;
    if (current_ >= static_cast<int>(adaptors_.size())) {
        current_ = 0;
    }
    store();
}

void AdController::show() {
    for (std::size_t i = 0; i < adaptors_.size(); ++i) {
        if (static_cast<int>(i) == current_) {
            adaptors_[i]->show();
        } else {
            adaptors_[i]->hide();
        }
    }
}

void AdController::hide() {
    for (const auto& adaptor : adaptors_) {
        adaptor->hide();
    }
}

void AdController::reload() {
    for (const auto& adaptor : adaptors_) {
        adaptor->reload();
    }
}

AdBaseAdaptor* AdController::currentAdaptor() const {
    if (current_ < 0 || current_ >= static_cast<int>(adaptors_.size())) {
        return nullptr;
    }
    return adaptors_[static_cast<std::size_t>(current_)].get();
}

void AdController::store() const {
    save::write(save::controllerIndex(name_), current_);
    save::flush();
}

}  // namespace nimbo
