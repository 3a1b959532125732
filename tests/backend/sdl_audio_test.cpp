/*
 * Plays effects and music through the SDL audio backend and checks the ids and playing states it
 * reports, without listening to any output. The fixture fills a temporary asset folder with up to
 * one real effect and one real track plus a broken file, starts a harness on that folder and then
 * opens the audio. One test covers files that can't be played; the other needs both real sounds
 * and skips itself when either is absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/backend/sdl/sdl_audio.h"
#include "tests/harness/harness.h"

namespace {

// SDL2_mixer on SDL's dummy audio device: real decoding, no sound card.
class SdlAudioTest : public ::testing::Test {
protected:
    milfos::test::TempDir assets;
    std::unique_ptr<milfos::test::Harness> h;
    // Declared last, so it is destroyed first, while the harness still exists.
    std::unique_ptr<kiln::SdlAudio> audio;

    void SetUp() override {
        // The final 0 keeps a driver already set in the environment, so a run can be pointed at
        // another device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(assets.path() / "SE");
        std::filesystem::create_directories(assets.path() / "BGM");
        for (const char* dir : {"SE", "BGM"}) {
            std::filesystem::path built = std::filesystem::path(MILFOS_ASSET_DIR) / dir;
            std::error_code ec;
            // With the error code passed in, a folder that doesn't exist gives an empty range
            // instead of an exception, and oggs_ just stays shorter.
            for (const auto& entry : std::filesystem::directory_iterator(built, ec)) {
                if (entry.path().extension() == ".ogg") {
                    std::filesystem::copy_file(entry.path(),
                                               assets.path() / dir / entry.path().filename());
                    oggs_.push_back(entry.path().filename().string());
                    // One sound per folder is enough. SE is visited before BGM, so with both
                    // found, oggs_[0] is the effect and oggs_[1] the track.
                    break;
                }
            }
        }
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything tries to decode it.
        std::ofstream(assets.path() / "SE" / "broken.ogg") << "not a sound";
        milfos::test::Harness::Options options;
        options.assetRoot = assets.path();
        h = std::make_unique<milfos::test::Harness>(options);
        audio = kiln::SdlAudio::open();
        if (!audio) {
            GTEST_SKIP() << "no audio device, not even SDL's dummy one";
        }
    }

    std::vector<std::string> oggs_;  // one effect, one track, when the asset tree has them
};

TEST_F(SdlAudioTest, MissingAndBrokenFilesPlayNothingAndDoNotThrow) {
    // An id of 0 stands for nothing played; real plays get ids above 0.
    EXPECT_EQ(audio->playEffect("missing.ogg", false, 1), 0);
    EXPECT_EQ(audio->playEffect("missing.ogg", true, 1), 0) << "asked again: still nothing";
    EXPECT_EQ(audio->playEffect("broken.ogg", false, 1), 0);
    // No effect has been given this id, and stopping it must do no harm. The calls on all effects
    // further down likewise run with none playing.
    audio->stopEffect(12345);
    audio->playBackgroundMusic("missing.ogg", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
}

TEST_F(SdlAudioTest, EffectsAndTheLoopedTrackPlay) {
    // A single entry could be from either folder, so the indices below hold only when both sounds
    // were found.
    if (oggs_.size() < 2) {
        GTEST_SKIP() << "the asset tree has no SE and BGM sounds yet";
    }
    int id = audio->playEffect(oggs_[0], false, 0.5f);
    EXPECT_GT(id, 0);
    EXPECT_NE(audio->playEffect(oggs_[0], true, 1), id) << "each play has its own id";
    audio->stopEffect(id);
    audio->playBackgroundMusic(oggs_[1], true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Paused music counts as not playing, so the flag has to follow pause, resume and stop in
    // turn.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

}  // namespace
