#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"
#include "tests/harness/harness.h"

namespace milfos::test {

// A running scene over the game's asset tree, for bands that draw, act and can
// be tapped.
class FactoryFixture : public ::testing::Test {
protected:
    explicit FactoryFixture(kiln::Language language = kiln::Language::Japanese)
        : harness(Harness::Options{.language = language}) {
        scene = kiln::Scene::create();
        harness.run(scene);
        harness.step();
    }

    Harness harness;
    std::shared_ptr<kiln::Scene> scene;
};

}  // namespace milfos::test
