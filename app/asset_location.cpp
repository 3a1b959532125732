#include "app/asset_location.h"

#include <SDL.h>

#include <memory>

#include "engine/base/log.h"

namespace milfos::app {

namespace {

std::filesystem::path installedAssets() {
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    if (!base) {
        return {};
    }
    return (std::filesystem::path(base.get()) / MILFOS_ASSETS_FROM_BINDIR).lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> locateAssets(const std::optional<std::filesystem::path>& given,
                                                  std::string& error) {
    std::error_code ec;
    if (given) {
        if (!std::filesystem::is_directory(*given, ec)) {
            error = "--assets: no such directory: " + given->string();
            return std::nullopt;
        }
        return *given;
    }
    // An installed program must not wander into a build tree that happens to
    // still exist on the machine, so the tree next to the executable wins.
    std::filesystem::path installed = installedAssets();
    if (!installed.empty() && std::filesystem::is_directory(installed, ec)) {
        return installed;
    }
    std::filesystem::path built = MILFOS_DEFAULT_ASSET_DIR;
    if (!built.empty() && std::filesystem::is_directory(built, ec)) {
        return built;
    }
    kiln::logLine("no asset tree found (looked in \"" + installed.string() + "\" and \"" +
                  built.string() + "\"); pictures and text will be missing. Use --assets DIR.");
    return built;
}

}  // namespace milfos::app
