#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/image.h"
#include "engine/scene/scene.h"
#include "tests/harness/harness.h"

namespace milfos::test {

// A harness over a small asset tree holding the band pictures at plausible
// sizes, so buttons can be hit and icons measured.
class FactoryFixture : public ::testing::Test {
protected:
    FactoryFixture() : harness(optionsWithPictures(assets)) {
        scene = kiln::Scene::create();
        harness.run(scene);
        harness.step();
    }

    static Harness::Options optionsWithPictures(const TempDir& dir) {
        picture(dir, "button_ex.png", 90, 90);
        picture(dir, "factory_bg_notyet.png", 640, 160);
        picture(dir, "factory_bg_obi.png", 720, 40);
        for (int n = 1; n <= 11; ++n) {
            picture(dir, "Factories/icon" + std::to_string(n) + ".png", 40, 40);
            picture(dir, "Factories/factory_bg_" + std::to_string(n) + ".png", 640, 160);
        }
        Harness::Options options;
        options.assetRoot = dir.path();
        return options;
    }

    static void picture(const TempDir& dir, const std::string& name, int width, int height) {
        std::filesystem::path path = dir.path() / name;
        std::filesystem::create_directories(path.parent_path());
        kiln::Image image{width, height,
                          std::vector<uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
        ASSERT_TRUE(kiln::savePng(image, path.string()));
    }

    TempDir assets;
    Harness harness;
    std::shared_ptr<kiln::Scene> scene;
};

}  // namespace milfos::test
