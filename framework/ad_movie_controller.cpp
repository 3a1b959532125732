/*
 * Picks one ready movie network and remembers its index for show(). Call isReady() first and
 * show() only after a yes: a no leaves the earlier choice in place, and show() does not ask again.
 */
#include "framework/ad_movie_controller.h"

#include "engine/base/random.h"

namespace nimbo {

void AdMovieController::addAdAdaptor(std::unique_ptr<AdMovieBaseAdaptor> adaptor) {
    if (adaptor) {
        adaptors_.push_back(std::move(adaptor));
    }
}

bool AdMovieController::isReady() {
    const int count = static_cast<int>(adaptors_.size());
    if (count == 0) {
        return false;
    }
    int index = kiln::random(0, count - 1);
    for (int asked = 0; asked < count; ++asked) {
        if (adaptors_[static_cast<std::size_t>(index)]->isReady()) {
            current_ = index;
            return true;
        }
        // Wraps round the list: of three networks with start 2, the order is 2, 0, 1.
        index = (index + 1) % count;
    }
    return false;
}

void AdMovieController::show() {
    if (current_ < static_cast<int>(adaptors_.size())) {
        adaptors_[static_cast<std::size_t>(current_)]->show();
    }
}

}  // namespace nimbo
