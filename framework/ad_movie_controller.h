#pragma once

#include <memory>
#include <vector>

namespace nimbo {

// A rewarded-movie network.
class AdMovieBaseAdaptor {
public:
    virtual ~AdMovieBaseAdaptor() = default;
    virtual bool isReady() = 0;
    virtual void show() = 0;
};

// The movie networks, asked in turn from a random start so that they share
// the traffic; the one that said yes last is the one that shows.
class AdMovieController {
public:
    void addAdAdaptor(std::unique_ptr<AdMovieBaseAdaptor> adaptor);
    // Asks each network at most once, from a start drawn from the engine's
    // random helper.
    bool isReady();
    void show();

    int getCurrent() const { return current_; }

private:
    std::vector<std::unique_ptr<AdMovieBaseAdaptor>> adaptors_;
    int current_ = 0;
};

}  // namespace nimbo
