/*
 * Holds a picture's pixels, or the source that can make them. The source runs at most once,
 * through image(), and opaque() asks through it too, so the first opacity query may decode the
 * picture. Swapping the image drops the source and the cached opacity and raises the version,
 * while the id stays the same.
 */
#include "engine/render/texture.h"

#include "engine/media/image.h"

namespace kiln {

namespace {

bool everyPixelOpaque(const Image* image) {
    if (!image || image->rgba.empty()) {
        return false;
    }
    // Alpha is the fourth byte of a pixel, so the scan reads indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < image->rgba.size(); i += 4) {
        if (image->rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

uint64_t nextTextureId() {
    static uint64_t counter = 0;  // identity for backend caches only
    return ++counter;
}

}  // namespace

Texture::Texture(std::string name, std::shared_ptr<Image> image)
    : name_(std::move(name)), image_(std::move(image)), id_(nextTextureId()) {
    if (image_) {
        size_ = {static_cast<float>(image_->width), static_cast<float>(image_->height)};
    }
}

Texture::Texture(std::string name, Size size)
    : name_(std::move(name)), size_(size), id_(nextTextureId()) {}

Texture::Texture(std::string name, Size size, PixelSource source)
    : name_(std::move(name)), source_(std::move(source)), size_(size), id_(nextTextureId()) {}

const std::shared_ptr<Image>& Texture::image() const {
    if (!image_ && source_) {
        image_ = source_();
        source_ = nullptr;
    }
    return image_;
}

bool Texture::opaque() const {
    if (!opaque_) {
        opaque_ = everyPixelOpaque(image().get());
    }
    return *opaque_;
}

// Reads image_ rather than calling image(), so measuring a picture does not decode it.
std::size_t Texture::pixelBytes() const {
    return image_ ? image_->rgba.size() : 0;
}

void Texture::replaceImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    source_ = nullptr;
    opaque_.reset();
    size_ = image_ ? Size(static_cast<float>(image_->width), static_cast<float>(image_->height))
                   : Size();
    ++version_;
}

}  // namespace kiln
