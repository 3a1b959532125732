#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiln {

// Decoded pixels, 4 bytes a pixel in R, G, B, A order, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes a picture file (PNG and the other formats SDL_image reads);
// nullptr when the file cannot be read or decoded.
std::shared_ptr<Image> decodeImageFile(const std::string& path);

// The width and height a PNG file's header gives, without decoding it;
// nullopt when the file cannot be read or does not start as a PNG does.
std::optional<std::pair<int, int>> readPngSize(const std::string& path);

// Saves RGBA pixels as a PNG file. Returns false when it cannot.
bool savePng(const Image& image, const std::string& path);

}  // namespace kiln
