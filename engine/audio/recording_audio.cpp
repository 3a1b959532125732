/*
 * Appends one entry to log_ for each request and plays nothing, so the sequence of calls can be
 * read back afterwards. Where a call has no value for a field, the entry holds an empty file, no
 * loop and full volume. Starting and stopping music also switch musicPlaying_.
 */
#include "engine/audio/audio.h"

namespace kiln {

int RecordingAudio::playEffect(const std::string& file, bool loop, float volume) {
    log_.push_back({"playEffect", file, loop, volume});
    // Each call gets a new id, whatever the file name, because the name is not looked up.
    return nextId_++;
}

void RecordingAudio::stopEffect(int) {
    log_.push_back({"stopEffect", "", false, 1.0f});
}
void RecordingAudio::pauseAllEffects() {
    log_.push_back({"pauseAllEffects", "", false, 1.0f});
}
void RecordingAudio::resumeAllEffects() {
    log_.push_back({"resumeAllEffects", "", false, 1.0f});
}
void RecordingAudio::stopAllEffects() {
    log_.push_back({"stopAllEffects", "", false, 1.0f});
}

void RecordingAudio::preloadBackgroundMusic(const std::string& file) {
    log_.push_back({"preloadBackgroundMusic", file, false, 1.0f});
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    log_.push_back({"playBackgroundMusic", file, loop, 1.0f});
    musicPlaying_ = true;
}

void RecordingAudio::stopBackgroundMusic() {
    log_.push_back({"stopBackgroundMusic", "", false, 1.0f});
    musicPlaying_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    log_.push_back({"pauseBackgroundMusic", "", false, 1.0f});
}

void RecordingAudio::resumeBackgroundMusic() {
    log_.push_back({"resumeBackgroundMusic", "", false, 1.0f});
}

std::vector<std::string> RecordingAudio::filesOf(const std::string& op) const {
    // Names come in call order with repeats kept; an op logged without a file gives one empty
    // string per call.
    std::vector<std::string> files;
    for (const AudioCall& call : log_) {
        if (call.op == op) {
            files.push_back(call.file);
        }
    }
    return files;
}

}  // namespace kiln
