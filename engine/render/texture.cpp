/*
 * Holds a picture's pixels together with its size, and gives the texture an id that stays fixed
 * while its version counts the replaced images.
 */
#include "engine/render/texture.h"

#include "engine/media/image.h"

namespace kiln {

namespace {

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

void Texture::replaceImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    // A null image empties the size as well, and still counts as a new version.
    size_ = image_ ? Size(static_cast<float>(image_->width), static_cast<float>(image_->height))
                   : Size();
    ++version_;
}

}  // namespace kiln
