/*
 * Decodes picture files, reads a PNG's size from its header alone, and saves pixels as PNG. Saving
 * encodes into memory first: savePng wraps the pixels in a surface, encodePng collects SDL_image's
 * output in a PngSink, and the finished bytes go to replaceFile in one call. A failed encode
 * therefore never reaches the target path.
 */
#include "engine/media/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/file_replace.h"
#include "engine/media/surface_image.h"

namespace kiln {

std::shared_ptr<Image> decodeImageFile(const std::string& path) {
    // A failed load passes null on, which takeSurface turns into nullptr.
    return takeSurface(IMG_Load(path.c_str()));
}

std::optional<std::pair<int, int>> readPngSize(const std::string& path) {
    // The signature, then the first chunk, which must be IHDR: its length,
    // its name, and the width and height as big-endian 32-bit numbers.
    static constexpr uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // 16 bytes of fixed start, then 4 of width and 4 of height; a shorter file fails the read.
    uint8_t head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        std::memcmp(head, kStart, sizeof kStart) != 0) {
        return std::nullopt;
    }
    // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. Each byte is widened to unsigned before the
    // shift, as a high bit moved up by 24 would not fit a signed int.
    auto number = [&](int at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 |
               uint32_t{head[at + 2]} << 8 | uint32_t{head[at + 3]};
    };
    const uint32_t width = number(16);
    const uint32_t height = number(20);
    constexpr uint32_t kLargest = 1U << 15;  // beyond any picture the game draws
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return std::nullopt;
    }
    return std::pair<int, int>(static_cast<int>(width), static_cast<int>(height));
}

namespace {

// SDL_image writes through an SDL_RWops; this one grows a byte buffer.
struct PngSink {
    std::vector<uint8_t> bytes;
    // The next write position. A seek may put it past the end: with 10 bytes held and at = 12,
    // writing 4 grows the buffer to 16 and leaves bytes 10 and 11 zero.
    std::size_t at = 0;
};

PngSink& sinkOf(SDL_RWops* ops) {
    return *static_cast<PngSink*>(ops->hidden.unknown.data1);
}

std::optional<std::vector<uint8_t>> encodePng(SDL_Surface* surface) {
    PngSink sink;
    // Declared after sink, so the stream that points to it goes first. SDL_FreeRW releases just
    // the SDL_RWops itself.
    std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)> ops(SDL_AllocRW(), SDL_FreeRW);
    if (!ops) {
        return std::nullopt;
    }
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &sink;
    ops->size = [](SDL_RWops* o) { return static_cast<Sint64>(sinkOf(o).bytes.size()); };
    ops->seek = [](SDL_RWops* o, Sint64 offset, int whence) -> Sint64 {
        PngSink& s = sinkOf(o);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                              : static_cast<Sint64>(s.bytes.size());
        if (base + offset < 0) {
            // SDL_SetError returns -1, which is also how a seek reports failure.
            return SDL_SetError("seek before the start");
        }
        s.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(s.at);
    };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    ops->write = [](SDL_RWops* o, const void* data, size_t size, size_t count) -> size_t {
        PngSink& s = sinkOf(o);
        const std::size_t n = size * count;
        if (s.bytes.size() < s.at + n) {
            s.bytes.resize(s.at + n);
        }
        std::memcpy(s.bytes.data() + s.at, data, n);
        s.at += n;
        // SDL expects the number of items written, not bytes.
        return count;
    };
    ops->close = [](SDL_RWops*) { return 0; };
    if (IMG_SavePNG_RW(surface, ops.get(), 0) != 0) {
        return std::nullopt;
    }
    // Without the move the vector would be copied, since a member is not moved out implicitly on
    // return.
    return std::move(sink.bytes);
}

}  // namespace

bool savePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        return false;
    }
    // The surface borrows the image's pixels, so rgba must hold width * height * 4 bytes and
    // outlive it; freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    auto bytes = encodePng(surface);
    SDL_FreeSurface(surface);
    if (!bytes) {
        return false;
    }
    std::string error;
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!replaceFile(path, data, error)) {
        // Puts the message where SDL_GetError finds it, as for SDL's own failures. The "%s" keeps
        // percent signs in it from being read as a format.
        SDL_SetError("%s", error.c_str());
        return false;
    }
    return true;
}

}  // namespace kiln
