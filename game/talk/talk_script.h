#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/texts.h"

// A talk file, "Talk/talk_<n>.txt": pages of lines separated by empty lines.
// Line 0 is a portrait, line 1 a bubble; every later page starts with an
// optional portrait and a bubble, then its text; "<END>" ends the talk.
enum class TalkLine {
    PageEnd,        // ""
    OwnBubble,      // "<OR>": the player's bubble, without a name
    NamedBubble,    // "<K>" (the captain) or "<UNKNOWN>"
    NoPortrait,     // "<face.00>"
    Portrait,       // "<face.NN>"
    EndingPicture,  // "<ED.N>", followed by its caption
    End,            // "<END>"
    Text,
};

TalkLine classifyTalkLine(std::string_view line);

inline bool isBubbleLine(TalkLine kind) {
    return kind == TalkLine::OwnBubble || kind == TalkLine::NamedBubble;
}

// A bubble holds at most this many lines; one advance handles at most this
// many lines of any kind.
inline constexpr int kTalkBubbleLines = 9;

// The lines a bubble is sized for: those after lines[bubble] up to the next
// page end, at most 9.
int bubbleLineCount(const std::vector<std::string>& lines, std::size_t bubble);

// The picture a portrait line shows: "<face.07>" shows portrait 07.
std::string portraitPicture(std::string_view line);
// The picture an ending picture line shows: "<ED.3>" shows ending picture 3.
std::string endingPicture(std::string_view line);
// The name shown on a named bubble, in those words.
std::string speakerName(std::string_view bubbleLine, const Texts& words);

// Why the talk screen cannot walk these lines to their "<END>" without reading
// past them, or nullopt when it can.
std::optional<std::string> talkScriptProblem(const std::vector<std::string>& lines);
