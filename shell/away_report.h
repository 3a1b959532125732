#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texts/texts.h"

// What a return from the background settled, for the "while you were away"
// notice.
struct AwayReport {
    int64_t secondsAway = 0;
    double gain = 0;     // chinsuko made meanwhile
    int repelled = 0;    // invasions the shells stopped
    int gotThrough = 0;  // invasions no shell was left for
    double loss = 0;     // what those destroyed

    // Nothing made and nothing settled: no notice.
    bool worthTelling() const { return gain > 0 || repelled > 0 || gotThrough > 0; }
};

// The notice's lines in those words, a heading first.
std::vector<std::string> awayNoticeLines(const AwayReport& report, const Texts& words);
