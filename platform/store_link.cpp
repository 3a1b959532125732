#include "platform/store_link.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/io/files.h"

namespace {

constexpr char kSettings[] = "config/store.json";

}  // namespace

std::optional<std::string> storeLink() {
    auto text = kiln::Engine::get().files().getStringFromFile(kSettings);
    if (!text) {
        std::fprintf(stderr, "milfos: no store link: %s is missing\n", kSettings);
        return std::nullopt;
    }
    // The false turns exceptions off: broken JSON gives a discarded value, which is not an object
    // and so ends at the message below.
    auto settings = nlohmann::json::parse(*text, nullptr, false);
    if (settings.is_object() && settings.contains("storeLink") &&
        settings["storeLink"].is_string()) {
        std::string link = settings["storeLink"];
        if (link.starts_with("https://")) {
            return link;
        }
    }
    std::fprintf(stderr, "milfos: no store link: %s has no \"storeLink\" starting https://\n",
                 kSettings);
    return std::nullopt;
}
