#pragma once

#include <string_view>

#include "framework/ad_movie_controller.h"

// A movie network reached through its host class: init when made, then
// isReady and show of the same name.
class AdHostMovieAdaptor : public nimbo::AdMovieBaseAdaptor {
public:
    bool isReady() override;
    void show() override;

protected:
    explicit AdHostMovieAdaptor(std::string_view hostClass);

private:
    std::string_view hostClass_;
};

class AdApplovinAdaptor : public AdHostMovieAdaptor {
public:
    AdApplovinAdaptor();
};

class AdChartboostAdaptor : public AdHostMovieAdaptor {
public:
    AdChartboostAdaptor();
};

class AdUnityAdsAdaptor : public AdHostMovieAdaptor {
public:
    AdUnityAdsAdaptor();
};

class AdAdColonyAdaptor : public AdHostMovieAdaptor {
public:
    AdAdColonyAdaptor();
};
