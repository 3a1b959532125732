/*
 * Serves queued capture requests: serveCaptures takes them from the director, gets a frame for
 * each view from the draw function it is given, and has saveCapture write it as a PNG.
 * readDesignArea is separate and copies the letterboxed area straight out of a renderer.
 */
#include "engine/backend/sdl/capture.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/base/log.h"
#include "engine/director/director.h"

namespace kiln {

bool saveCapture(const Image& image, const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // ec is not read: a folder that cannot be made shows up as a failed save below.
        std::filesystem::create_directories(parent, ec);
    }
    if (!savePng(image, path)) {
        logLine("cannot save the capture \"" + path + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<Image> readDesignArea(SDL_Renderer* renderer, const Letterbox& box) {
    Letterbox::PixelRect area = box.viewport();
    if (area.w <= 0 || area.h <= 0) {
        return std::nullopt;
    }
    Image image;
    image.width = area.w;
    image.height = area.h;
    // Four bytes a pixel and no gaps between rows: a 360 x 640 viewport takes 921600 bytes.
    image.rgba.resize(static_cast<std::size_t>(area.w) * area.h * 4);
    SDL_Rect rect{area.x, area.y, area.w, area.h};
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             area.w * 4) != 0) {
        logLine(std::string("cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

void serveCaptures(Director& director, const DrawView& draw) {
    std::map<Director::View, std::optional<Image>> drawn;
    for (auto& request : director.takeCaptureRequests()) {
        // Only the first request for a view is fresh and draws. A failed draw stays here as
        // nullopt, so later requests for that view fail without another try.
        auto [at, fresh] = drawn.try_emplace(request.view);
        if (fresh) {
            at->second = draw(request.view);
        }
        const std::optional<Image>& frame = at->second;
        std::error_code ec;
        std::string full = std::filesystem::absolute(request.path, ec).string();
        if (ec) {
            full = request.path;
        }
        bool ok = frame && saveCapture(*frame, full);
        if (request.callback) {
            request.callback(ok, full);
        }
    }
}

}  // namespace kiln
