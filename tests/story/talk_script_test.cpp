/*
 * Checks the rules of talk scripts on plain lines of text, without a screen or a scene. Each
 * script is split by splitStoryLines and handed to the functions that tell the kind of a line,
 * size a bubble or look for a problem. A script passes when it can be followed from its portrait
 * and named bubble through its pages to the end line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/story_text.h"
#include "game/talk/talk_script.h"

namespace {

// The splitter keeps empty lines, which matter here because an empty line ends a page.
std::vector<std::string> lines(const std::string& text) {
    return splitStoryLines(text);
}

TEST(TalkScript, LinesAreReadByTheirFirstCharacters) {
    // A bubble mark has to match the whole line: with one space added, the mark becomes ordinary
    // text.
    const struct {
        const char* line;
        TalkLine kind;
    } cases[] = {
        {"", TalkLine::PageEnd},
        {"<OR>", TalkLine::OwnBubble},
        {"<K>", TalkLine::NamedBubble},
        {"<UNKNOWN>", TalkLine::NamedBubble},
        {"<K> ", TalkLine::Text},
        {"<face.00>", TalkLine::NoPortrait},
        {"<face.07>", TalkLine::Portrait},
        {"<ED.3>", TalkLine::EndingPicture},
        {"<END>", TalkLine::End},
        {"\r", TalkLine::Text},  // a carriage return stays part of the line
        {"こんにちは", TalkLine::Text},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyTalkLine(c.line), c.kind) << c.line;
    }
    EXPECT_EQ(portraitPicture("<face.07>"), "Talk/osret_face07.png");
    EXPECT_EQ(endingPicture("<ED.3>"), "scenario/scenario_ending3.png");
    // The mark in the script stays the same in both languages; only the name shown for it comes
    // from the texts.
    const Texts& ja = textsFor(kiln::Language::Japanese);
    const Texts& en = textsFor(kiln::Language::English);
    EXPECT_EQ(speakerName("<K>", ja), "艦長");
    EXPECT_EQ(speakerName("<UNKNOWN>", ja), "？？？");
    EXPECT_EQ(speakerName("<K>", en), "Captain");
    EXPECT_EQ(speakerName("<UNKNOWN>", en), "???");
}

TEST(TalkScript, ABubbleIsSizedForItsPageAtMostNineLines) {
    const auto talk = lines("<face.01>\n<K>\na\nb\n\n<OR>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\n<END>");
    // The second argument is the index of the bubble line, counted from 0. The bubble at 5 has ten
    // texts up to the empty line and is held at nine.
    EXPECT_EQ(bubbleLineCount(talk, 1), 2);
    EXPECT_EQ(bubbleLineCount(talk, 5), 9);
    // The last line of the file ends the count too.
    EXPECT_EQ(bubbleLineCount(lines("<face.01>\n<K>\na"), 1), 1);
}

TEST(TalkScript, OnlyTalksThatCanBeWalkedToTheirEndPass) {
    // The end line may stand inside a page or right after a portrait. Nine lines are the most for
    // a first or a later page, and a picture line needs a caption straight after it, so an empty
    // line or the end line there is a problem.
    const struct {
        const char* name;
        const char* text;
        bool sound;
    } cases[] = {
        {"two pages", "<face.01>\n<K>\na\n\n<face.00>\n<OR>\nb\n\n<END>", true},
        {"no portrait on a later page", "<face.01>\n<K>\na\n\n<OR>\nb\n\n<END>", true},
        {"end right after a portrait", "<face.01>\n<K>\na\n\n<face.02>\n<END>", true},
        {"end inside a page", "<face.01>\n<K>\na\n\n<OR>\nb\n<END>", true},
        {"first page of 9", "<face.01>\n<K>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\n<END>", true},
        {"picture with caption", "<face.01>\n<K>\na\n\n<OR>\n<ED.1>\ncap\n\n<END>", true},
        {"empty file", "", false},
        {"one line", "<face.01>", false},
        {"no portrait first", "<K>\n<K>\na\n\n<END>", false},
        {"no bubble second", "<face.01>\nhello\n\n<END>", false},
        {"page without bubble", "<face.01>\n<K>\na\n\n<face.02>\nb\n\n<END>", false},
        {"two empty lines", "<face.01>\n<K>\na\n\n\n<OR>\nb\n\n<END>", false},
        {"no end", "<face.01>\n<K>\na\n\n<OR>\nb\n", false},
        {"no end, no final page end", "<face.01>\n<K>\na", false},
        {"first page of 10", "<face.01>\n<K>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\n<END>", false},
        {"later page of 10", "<face.01>\n<K>\na\n\n<OR>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\n<END>",
         false},
        {"picture without caption", "<face.01>\n<K>\na\n\n<OR>\n<ED.1>\n\n<END>", false},
        {"picture before the end", "<face.01>\n<K>\na\n\n<OR>\nb\n<ED.1>\n<END>", false},
    };
    for (const auto& c : cases) {
        // No problem found means the script is sound, hence the negation.
        EXPECT_EQ(!talkScriptProblem(lines(c.text)).has_value(), c.sound) << c.name;
    }
}

TEST(TalkScript, AProblemNamesItsLine) {
    const auto problem = talkScriptProblem(lines("<face.01>\n<K>\na\n\n<face.02>\nb\n\n<END>"));
    ASSERT_TRUE(problem);
    // Lines are named from 1: the text b stands at index 5, where a bubble was due after the
    // portrait.
    EXPECT_NE(problem->find("line 6"), std::string::npos) << *problem;
}

}  // namespace
