#pragma once

#include <string>
#include <vector>

namespace kiln {

// Sound effects and one background music track. Names are bare file names
// found through the search paths ("buy.ogg" in SE/, "nomalBGM.ogg" in BGM/).
class Audio {
public:
    virtual ~Audio() = default;

    virtual int playEffect(const std::string& file, bool loop = false, float volume = 1.0f) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

// What an audio backend was asked to do, in order.
struct AudioCall {
    std::string op;    // "playEffect", "stopAllEffects", "playBackgroundMusic", ...
    std::string file;  // empty for calls without a file
    bool loop = false;
    float volume = 1.0f;
    bool operator==(const AudioCall&) const = default;
};

// Plays nothing and keeps nothing: a run without sound, however long.
class SilentAudio : public Audio {
public:
    int playEffect(const std::string&, bool, float) override { return nextId_++; }
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override { musicPlaying_ = true; }
    void stopBackgroundMusic() override { musicPlaying_ = false; }
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

private:
    int nextId_ = 1;
    bool musicPlaying_ = false;
};

// The tests' backend: plays nothing and records every call, so tests can read
// what the game asked for.
class RecordingAudio : public Audio {
public:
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
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    const std::vector<AudioCall>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // The files of the recorded calls named op, in order.
    std::vector<std::string> filesOf(const std::string& op) const;

private:
    std::vector<AudioCall> log_;
    int nextId_ = 1;
    bool musicPlaying_ = false;
};

}  // namespace kiln
