/*
 * Plays effects and music through SDL_mixer. open starts SDL audio, Ogg support and the device in
 * that order, and the destructor shuts them down in reverse. A file name goes through chunk or
 * music to loadOnce, which returns the cached sample or finds and reads it; names that fail go
 * into missing_. playing_ links the ids given to callers with mixer channels, which are reused, so
 * an entry can outlive its effect.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kiln {

namespace {

// Upper limit on effects sounding at once; playEffect drops further ones.
constexpr int kChannels = 16;

// ALSA's library writes its own lines to stderr when there is no sound card;
// while the device opens they are held back, and our one line says it all.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) {
            // Text already buffered belongs on the real stderr, so it goes out before the switch.
            std::fflush(stderr);
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            // Flushed before the switch back, so that buffered text from the quiet period is not
            // printed after it.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

// Out-of-range volumes are clamped: 0.5 gives 64 of MIX_MAX_VOLUME's 128, and 1.5 gives 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void SdlAudio::MusicDeleter::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

std::unique_ptr<SdlAudio> SdlAudio::open() {
    // Held by pointer so that each failure path can restore stderr with reset before logging;
    // otherwise its own message would be lost too.
    auto quiet = std::make_unique<QuietStderr>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        logLine(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        quiet.reset();
        logLine(std::string("no sound (Ogg Vorbis unsupported): ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        quiet.reset();
        logLine(std::string("no sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

// Nothing may play a sample that is freed, so the device stops first.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Freed before the mixer closes, since the deleters call into it.
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::locate(const std::string& file) {
    std::string path;
    if (Engine::exists()) {
        path = Engine::get().files().fullPathForFilename(file);
    }
    if (path.empty() && missing_.insert(file).second) {
        logLine("sound not found: \"" + file + "\"");
    }
    return path;
}

template <class Handle, class Load>
typename Handle::pointer SdlAudio::loadOnce(std::map<std::string, Handle>& loaded,
                                            const std::string& file, const char* what, Load load) {
    if (auto it = loaded.find(file); it != loaded.end()) {
        return it->second.get();
    }
    // Names that failed earlier, whether not found or unreadable, stop here without another search
    // or message.
    if (missing_.contains(file)) {
        return nullptr;
    }
    std::string path = locate(file);
    if (path.empty()) {
        return nullptr;
    }
    Handle handle = load(path);
    if (!handle) {
        logLine(std::string("cannot read the ") + what + " \"" + path + "\": " + Mix_GetError());
        missing_.insert(file);
        return nullptr;
    }
    // The map owns the handle. Callers get a bare pointer that stays valid until the destructor
    // clears the map, as nothing is erased earlier.
    return loaded.emplace(file, std::move(handle)).first->second.get();
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    return loadOnce(chunks_, file, "sound", [](const std::string& path) {
        // The stream stays ours: the mixer does not free it when the first read fails.
        SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
        ChunkHandle loaded(stream ? Mix_LoadWAV_RW(stream, 0) : nullptr);
        if (stream) {
            SDL_RWclose(stream);
        }
        return loaded;
    });
}

_Mix_Music* SdlAudio::music(const std::string& file) {
    return loadOnce(music_, file, "music",
                    [](const std::string& path) { return MusicHandle(Mix_LoadMUS(path.c_str())); });
}

int SdlAudio::playEffect(const std::string& file, bool loop, float volume) {
    Mix_Chunk* sample = chunk(file);
    if (!sample) {
        // Real ids start at 1, so 0 means nothing was started, and stopEffect finds no entry for
        // it.
        return 0;
    }
    int channel = Mix_PlayChannel(-1, sample, loop ? -1 : 0);
    if (channel < 0) {
        return 0;  // every channel busy: this effect is dropped
    }
    // Set on each play because a channel keeps the volume of its previous effect.
    Mix_Volume(channel, mixVolume(volume));
    // The mixer hands out channels whose effects have ended. If id 3 ended on channel 2 and id 7
    // now gets that channel, entry 3 goes, so a late stopEffect(3) cannot halt id 7, and playing_
    // holds at most one entry per channel.
    std::erase_if(playing_, [channel](const auto& item) { return item.second.channel == channel; });
    int id = nextId_++;
    playing_[id] = {channel, sample};
    return id;
}

void SdlAudio::stopEffect(int id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) {
        return;
    }
    // The channel may since play another effect.
    if (Mix_GetChunk(it->second.channel) == it->second.chunk) {
        Mix_HaltChannel(it->second.channel);
    }
    playing_.erase(it);
}

void SdlAudio::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    playing_.clear();
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    music(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (_Mix_Music* track = music(file)) {
        // -1 repeats without end and 1 plays the track once, unlike Mix_PlayChannel, where 0 means
        // once.
        Mix_PlayMusic(track, loop ? -1 : 1);
    }
}

void SdlAudio::stopBackgroundMusic() {
    Mix_HaltMusic();
}

void SdlAudio::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic stays nonzero while music is paused, so the pause is tested separately.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

}  // namespace kiln
