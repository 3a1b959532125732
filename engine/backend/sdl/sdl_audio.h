#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace kiln {

// Effects and one looped music track through SDL2_mixer (Ogg Vorbis). Files
// are found through the engine's search paths, loaded once and kept.
class SdlAudio final : public Audio {
public:
    // nullptr when no audio device can be opened; the caller falls back to
    // the silent backend.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int playEffect(const std::string& file, bool loop, float volume) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicHandle = std::unique_ptr<_Mix_Music, MusicDeleter>;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };

    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& file);
    _Mix_Music* music(const std::string& file);
    // A file is found and read once; one that fails is said once and not tried again.
    template <class Handle, class Load>
    typename Handle::pointer loadOnce(std::map<std::string, Handle>& loaded,
                                      const std::string& file, const char* what, Load load);
    // The full path, or empty (said once per name) when no search path has it.
    std::string locate(const std::string& file);

    std::map<std::string, ChunkHandle> chunks_;
    std::map<std::string, MusicHandle> music_;
    std::set<std::string> missing_;
    std::map<int, Playing> playing_;  // effect id -> where it went
    int nextId_ = 1;
};

}  // namespace kiln
