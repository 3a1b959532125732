#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "game/main/main_game.h"
#include "game/main/tutorial.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/simulated_ads.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"
#include "tests/harness/layout.h"
#include "texts/texts.h"

namespace milfos::test {

// A screen as the player sees it on the desktop: the game's own assets, the
// desktop host with its house ads on the overlay, a fixed seed and clock.
class ScreenFixture : public ::testing::Test {
public:
    explicit ScreenFixture(kiln::Language shown = kiln::Language::Japanese) : language(shown) {
        host::addSimulatedAds(desktop);
    }
    // In English nothing the screen ends on may draw a Japanese character.
    void TearDown() override {
        if (language != kiln::Language::Japanese) {
            expectNoJapaneseDrawn(harness);
        }
    }
    const Texts& words() const { return textsFor(language); }

    // Lets grow-ins, slides and fades finish.
    void settle(double seconds = 1.0) { harness.stepSeconds(seconds); }

    kiln::Node& node(const std::string& key) {
        kiln::Node* found = findNode(harness, key);
        if (!found) {
            throw std::runtime_error("no node " + key);
        }
        return *found;
    }
    kiln::Node& overlay() { return harness.engine().director().getOverlay(); }

    // The main scene of a player past the opening and the tutorial.
    MainGame* startMainGame() {
        save::write(save::openningDoneFlg, 1);
        save::write(save::openingEndFlag, true);
        save::write(save::tutorialConditions, 6);
        save::flush();
        harness.run(MainGame::createScene());
        settle();
        return harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
    }
    // The tutorial at a step, the opening seen.
    Tutorial* startTutorialAt(int step) {
        save::write(save::openningDoneFlg, 1);
        save::write(save::openingEndFlag, true);
        save::write(save::tutorialConditions, step);
        save::flush();
        harness.run(Tutorial::createScene());
        settle();
        return harness.scene()->getChildByTag<Tutorial>(MainGame::kTag);
    }

    const kiln::Language language;
    TempDir saves;  // a capture needs somewhere to go
    Harness harness{[this] {
        Harness::Options o;
        o.saveDir = saves.path();
        o.language = language;
        return o;
    }()};
    HostCalls calls;
    host::DesktopHost desktop{{.headless = true}};
};

// A screen's tests run once in each language the game speaks.
class BothLanguages : public ScreenFixture, public ::testing::WithParamInterface<kiln::Language> {
public:
    BothLanguages() : ScreenFixture(GetParam()) {}
};

inline const auto kBothLanguages =
    ::testing::Values(kiln::Language::Japanese, kiln::Language::English);
inline std::string languageName(const ::testing::TestParamInfo<kiln::Language>& info) {
    return info.param == kiln::Language::Japanese ? "Japanese" : "English";
}

}  // namespace milfos::test
