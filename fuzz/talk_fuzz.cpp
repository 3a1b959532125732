// A talk file as the talk screen reads it: split into lines, checked, and,
// when the check passes, each line taken as the screen takes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/story/story_text.h"
#include "game/talk/talk_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = splitStoryLines(std::string(reinterpret_cast<const char*>(data), size));
    if (talkScriptProblem(lines)) {
        return 0;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        switch (classifyTalkLine(lines[i])) {
            case TalkLine::OwnBubble:
            case TalkLine::NamedBubble:
                (void)speakerName(lines[i], textsFor(kiln::Language::Japanese));
                if (bubbleLineCount(lines, i) > kTalkBubbleLines) {
                    __builtin_trap();
                }
                break;
            case TalkLine::Portrait:
                (void)portraitPicture(lines[i]);
                break;
            case TalkLine::EndingPicture:
                (void)endingPicture(lines[i]);
                break;
            default:
                break;
        }
    }
    return 0;
}
