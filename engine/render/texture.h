#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace kiln {

struct Image;  // decoded RGBA pixels; defined by the media module

// A picture in memory: its size in points and its pixels. Backends upload the
// pixels on first use and again whenever the version changes.
class Texture {
public:
    Texture(std::string name, std::shared_ptr<Image> image);
    // An empty texture of a given size (a transparent rectangle).
    Texture(std::string name, Size size);

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    const std::shared_ptr<Image>& image() const { return image_; }
    void replaceImage(std::shared_ptr<Image> image);

private:
    std::string name_;
    std::shared_ptr<Image> image_;
    Size size_;
    uint64_t id_;
    uint32_t version_ = 1;
};

}  // namespace kiln
