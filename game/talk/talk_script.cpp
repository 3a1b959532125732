/*
 * Sorts a talk's lines by their tags, turns tags into picture paths and speaker names, and checks
 * a whole talk. talkScriptProblem walks the pages through classifyTalkLine; the picture functions
 * cut at fixed places, so they need lines already classed as theirs.
 */
#include "game/talk/talk_script.h"

TalkLine classifyTalkLine(std::string_view line) {
    if (line.empty()) {
        return TalkLine::PageEnd;
    }
    // Bubble tags must match whole, the tags below only by their beginning: "<END> " with a
    // trailing space still ends a talk, "<OR> " is plain text.
    if (line == "<OR>") {
        return TalkLine::OwnBubble;
    }
    if (line == "<K>" || line == "<UNKNOWN>") {
        return TalkLine::NamedBubble;
    }
    // Tested before "<face." below, which would otherwise take it as a portrait.
    if (line.starts_with("<face.00>")) {
        return TalkLine::NoPortrait;
    }
    if (line.starts_with("<face.")) {
        return TalkLine::Portrait;
    }
    if (line.starts_with("<ED.")) {
        return TalkLine::EndingPicture;
    }
    if (line.starts_with("<END>")) {
        return TalkLine::End;
    }
    return TalkLine::Text;
}

// Tags count as lines too. For "<face.01>", "<OR>", "a", "b", "" and bubble 1 the result is 2.
int bubbleLineCount(const std::vector<std::string>& lines, std::size_t bubble) {
    int count = 0;
    for (std::size_t at = bubble + 1;
         at < lines.size() && !lines[at].empty() && count < kTalkBubbleLines; ++at) {
        ++count;
    }
    return count;
}

std::string portraitPicture(std::string_view line) {
    // Characters 6 and 7 are the number: "<face.07>" gives "Talk/osret_face07.png".
    return "Talk/osret_face" + std::string(line.substr(6, 2)) + ".png";
}

std::string endingPicture(std::string_view line) {
    return "scenario/scenario_ending" + std::string(line.substr(4, 1)) + ".png";
}

std::string speakerName(std::string_view bubbleLine, const Texts& words) {
    return std::string(bubbleLine == "<K>" ? words.captainName : words.strangerName);
}

namespace {

std::string at(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

}  // namespace

std::optional<std::string> talkScriptProblem(const std::vector<std::string>& lines) {
    const auto kind = [&lines](std::size_t index) {
        // Past the end reads as End, so looking ahead at index + 1 needs no bounds check.
        return index < lines.size() ? classifyTalkLine(lines[index]) : TalkLine::End;
    };
    if (lines.size() < 2) {
        return "too short for a portrait line and a bubble line";
    }
    if (kind(0) != TalkLine::Portrait && kind(0) != TalkLine::NoPortrait) {
        return at(0, "a talk starts with a portrait line <face.NN>");
    }
    // The first page is laid out whole, every line as text; later pages start
    // with an optional portrait and a bubble, and may end the talk.
    std::size_t index = 1;
    for (bool firstPage = true;; firstPage = false) {
        if (!firstPage &&
            (kind(index) == TalkLine::Portrait || kind(index) == TalkLine::NoPortrait)) {
            ++index;
        }
        // Must come before the End test, since kind() also gives End past the last line.
        if (index >= lines.size()) {
            return "no <END> line";
        }
        if (!firstPage && kind(index) == TalkLine::End) {
            return std::nullopt;
        }
        if (!isBubbleLine(kind(index))) {
            return at(index, "a page needs a bubble line <OR>, <K> or <UNKNOWN>");
        }
        int texts = 0;
        for (++index; index < lines.size() && !lines[index].empty(); ++index) {
            // On the first page even "<END>" counts as text.
            if (firstPage || kind(index) == TalkLine::Text) {
                ++texts;
            } else if (kind(index) == TalkLine::End) {
                return std::nullopt;
            } else if (kind(index) == TalkLine::EndingPicture) {
                // Outside the history its caption is skipped with it.
                if (kind(index + 1) != TalkLine::Text) {
                    return at(index, "<ED.N> needs a caption line after it");
                }
                ++index;
                ++texts;
            }
            if (texts > kTalkBubbleLines) {
                return at(index, "a bubble holds at most 9 lines");
            }
        }
        // Steps over the empty line; if the lines ran out instead, the next turn reports the
        // missing "<END>".
        ++index;
    }
}
