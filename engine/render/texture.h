#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace kiln {

struct Image;  // decoded RGBA pixels; defined by the media module

// A picture in memory: its size in points and its pixels. Backends upload the
// pixels on first use and again whenever the version changes.
class Texture {
public:
    // Gives the pixels, or nullptr when they cannot be had (said on stderr).
    using PixelSource = std::function<std::shared_ptr<Image>()>;

    Texture(std::string name, std::shared_ptr<Image> image);
    // An empty texture of a given size (a transparent rectangle).
    Texture(std::string name, Size size);
    // A picture of a known size whose pixels are made the first time they are
    // asked for: what is never drawn (a headless run) is never decoded.
    Texture(std::string name, Size size, PixelSource source);

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    // The pixels, made from the source on first use; nullptr when there are none.
    const std::shared_ptr<Image>& image() const;
    // Bytes of pixels held now (none before first use of a sourced picture).
    std::size_t pixelBytes() const;
    // True when every pixel of the picture is fully opaque: drawn at full
    // opacity it hides what lies under it, and needs no blending.
    bool opaque() const;
    void replaceImage(std::shared_ptr<Image> image);

private:
    std::string name_;
    mutable std::shared_ptr<Image> image_;
    mutable PixelSource source_;          // dropped once used: a failure is not retried
    mutable std::optional<bool> opaque_;  // worked out when first asked
    Size size_;
    uint64_t id_;
    uint32_t version_ = 1;
};

}  // namespace kiln
