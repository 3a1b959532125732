// Decoded as the mixer plays them, the sounds must not clip, an effect must
// start and end at rest, and a music track must join its end to its start as
// smoothly as any two neighbouring samples inside it, or every loop clicks.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssetDir = MILFOS_ASSET_DIR;
constexpr int kClip = 32700;
constexpr int kAtRest = 1000;  // about 3 % of full scale

class SoundShape : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Mono 16-bit samples; empty when the file does not decode.
    static std::vector<std::int16_t> decode(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV((kAssetDir / name).c_str());
        if (chunk == nullptr) {
            return {};
        }
        const auto* begin = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        std::vector<std::int16_t> samples(begin, begin + chunk->alen / sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return samples;
    }

    static int peak(const std::vector<std::int16_t>& s) {
        int p = 0;
        for (const auto v : s) {
            p = std::max(p, std::abs(static_cast<int>(v)));
        }
        return p;
    }
};

TEST_F(SoundShape, EffectsStartAndEndAtRestAndDoNotClip) {
    for (const char* name :
         {"buy", "ng", "popup", "popup2", "popout", "menubtn", "chinsukou", "beam", "title03"}) {
        const std::string file = std::string("SE/") + name + ".ogg";
        const auto s = decode(file);
        ASSERT_FALSE(s.empty()) << file << ": " << Mix_GetError();
        EXPECT_LT(peak(s), kClip) << file << " clips";
        EXPECT_LT(std::abs(s.front()), kAtRest) << file << " starts with a click";
        EXPECT_LT(std::abs(s.back()), kAtRest) << file << " ends with a click";
    }
}

TEST_F(SoundShape, MusicLoopsWithoutAClickAndDoesNotClip) {
    for (const char* name : {"nomalBGM", "battleBGM", "noteBGM", "talkBGM", "talkBGM2"}) {
        const std::string file = std::string("BGM/") + name + ".ogg";
        const auto s = decode(file);
        ASSERT_GT(s.size(), 2u) << file << ": " << Mix_GetError();
        EXPECT_LT(peak(s), kClip) << file << " clips";
        std::vector<int> steps;
        steps.reserve(s.size() - 1);
        for (std::size_t i = 1; i < s.size(); ++i) {
            steps.push_back(std::abs(s[i] - s[i - 1]));
        }
        auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), p99, steps.end());
        EXPECT_LE(std::abs(s.back() - s.front()), *p99)
            << file << ": the jump from the last sample back to the first is a click";
    }
}

}  // namespace
