// The talk and note screens trust their files: a talk whose pages are out of
// shape reads past its data, and a note line that is too long runs off the
// page. Every story file in the built asset tree, Japanese and English, is
// checked here, with the file and the line (counted from 1, as an editor
// shows it) of each break.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/note/note_text.h"
#include "game/story/story_text.h"
#include "game/talk/talk_script.h"
#include "tests/harness/layout.h"

namespace {

const std::filesystem::path kAssetDir = MILFOS_ASSET_DIR;
// The tests walk file numbers from 1 up to and including these counts, so a talk or note with a
// higher number is not checked until its count is raised.
constexpr int kTalkCount = 47;
constexpr int kNoteCount = 21;

// Japanese widths in full-width characters; a half-width character counts as
// a half. A talk bubble takes about 640 points of text at size 31, a note
// page about 560.
constexpr double kTalkLineWidth = 20;
constexpr double kNoteLineWidth = 16;
// English lines are measured in the story font at the size it is drawn,
// with a margin for the letters' overhang.
constexpr int kStoryFontSize = 31;
constexpr int kTalkLinePoints = 600;
constexpr int kNoteLinePoints = 500;
// The opening page is laid out without a tap and stops after 9 text lines, before
// the page end: with a 9th, the first tap would close a page that has no bubble yet.
constexpr int kOpeningPageLines = 8;
// A bubble is sized for the lines after its bubble line, at most 9.
constexpr int kBubbleLines = 9;
// Only pages that have a bubble line count towards these limits; the <END> page does not. The
// message in checkTalk spells out 3 and 10 as text, so it must be changed together with these
// values.
constexpr int kMinPages = 3;
constexpr int kMaxPages = 10;

// The line is counted from 1, and the text leaves out the file name, which reportAll puts in
// front.
struct Problem {
    int line;
    std::string what;
};

using Problems = std::vector<Problem>;

// The display width of a UTF-8 line, or nullopt when it is not valid UTF-8.
std::optional<double> displayWidth(const std::string& line) {
    double width = 0;
    // Each pass decodes one character: the lead byte tells how many continuation bytes follow, and
    // i then jumps past them all. There is no other increment in the loop header.
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // The last continuation byte sits at i + extra, so this must be tested before the loop
        // below reads it. For the two bytes E3 81 at the end of a line, extra is 2 and the index
        // reaches the size, so the line is rejected.
        if (i + extra >= line.size() && extra > 0) {
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits. For E3 81 82 the code goes from 0x3 to 0xC1 to
            // 0x3042, which is one full-width character.
            code = (code << 6) | (next & 0x3F);
        }
        // ASCII and the half-width forms from U+FF61 to U+FF9F count as a half, every other code
        // point as one. So 41 letters 'a' are 20.5 wide and just break the talk limit of 20.
        const bool halfWidth = code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
        width += halfWidth ? 0.5 : 1.0;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return width;
}

// Accepts <face.00> to <face.09>. The length is tested first, so the fixed indexes that follow
// stay inside the string.
bool isPortrait(const std::string& line) {
    return line.size() == 9 && line.starts_with("<face.") && line[6] == '0' && line[7] >= '0' &&
           line[7] <= '9' && line[8] == '>';
}

bool isBubble(const std::string& line) {
    return line == "<OR>" || line == "<K>" || line == "<UNKNOWN>";
}

// Accepts <ED.1> to <ED.4>. Another number, such as <ED.5>, is then taken by checkTalk for a stray
// command and reported there.
bool isEndingPicture(const std::string& line) {
    return line.size() == 6 && line.starts_with("<ED.") && line[4] >= '1' && line[4] <= '4' &&
           line[5] == '>';
}

// Why a text line is too wide for its page, or "" when it fits.
using WidthRule = std::function<std::string(const std::string& line)>;

// The Japanese rule: a count of full-width characters.
WidthRule fullWidthCharacters(double maxWidth) {
    return [maxWidth](const std::string& line) -> std::string {
        const auto width = displayWidth(line);
        if (width && *width > maxWidth) {
            return "text line wider than " + std::to_string(static_cast<int>(maxWidth)) +
                   " full-width characters";
        }
        return "";
    };
}

// Line-level rules shared by talks and notes.
void checkEncoding(const std::vector<std::string>& lines, const WidthRule& tooWide,
                   Problems& problems) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (lines[i].find('\r') != std::string::npos) {
            problems.push_back({lineNo, "carriage return"});
        }
        if (!displayWidth(lines[i])) {
            problems.push_back({lineNo, "not UTF-8"});
        } else if (!lines[i].starts_with("<")) {
            if (std::string why = tooWide(lines[i]); !why.empty()) {
                problems.push_back({lineNo, why});
            }
        }
    }
}

Problems checkTalk(const std::string& text,
                   const WidthRule& tooWide = fullWidthCharacters(kTalkLineWidth)) {
    Problems problems;
    const auto lines = splitStoryLines(text);
    checkEncoding(lines, tooWide, problems);

    const auto lineNo = [](std::size_t index) { return static_cast<int>(index) + 1; };
    int textPages = 0;
    bool ended = false;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::size_t pageStart = i;
        std::size_t pageEnd = pageStart;
        while (pageEnd < lines.size() && !lines[pageEnd].empty()) {
            ++pageEnd;
        }
        if (ended) {
            problems.push_back({lineNo(pageStart), "line after <END>"});
            break;
        }
        if (pageEnd == pageStart) {
            problems.push_back({lineNo(pageStart), "empty page (an extra empty line)"});
            ++i;
            continue;
        }
        const bool opening = pageStart == 0;
        std::size_t at = pageStart;
        if (!opening && pageEnd - pageStart == 1 && lines[at] == "<END>") {
            ended = true;
            if (pageEnd != lines.size()) {
                problems.push_back({lineNo(pageEnd), "line after <END>"});
            }
            break;
        }
        if (isPortrait(lines[at])) {
            ++at;
        } else if (opening) {
            problems.push_back({lineNo(at), "the first line must be a portrait line <face.0N>"});
        }
        if (at < pageEnd && isBubble(lines[at])) {
            ++at;
        } else {
            problems.push_back({lineNo(std::min(at, pageEnd - 1)),
                                "a page must start with [portrait] and a bubble line "
                                "<OR>, <K> or <UNKNOWN>"});
            i = pageEnd + 1;
            continue;
        }
        const std::size_t bubbleLines = pageEnd - at;
        if (bubbleLines == 0) {
            problems.push_back({lineNo(at - 1), "bubble without text"});
        }
        if (opening && bubbleLines > kOpeningPageLines) {
            problems.push_back({lineNo(at + kOpeningPageLines),
                                "the first page holds more than " +
                                    std::to_string(kOpeningPageLines) + " text lines"});
        } else if (bubbleLines > kBubbleLines) {
            problems.push_back(
                {lineNo(at + kBubbleLines),
                 "a page holds more than " + std::to_string(kBubbleLines) + " lines"});
        }
        for (; at < pageEnd; ++at) {
            const std::string& line = lines[at];
            if (!opening && isEndingPicture(line)) {
                // Outside the history the line after it is skipped too: it must be a caption.
                if (at + 1 >= pageEnd || lines[at + 1].starts_with("<")) {
                    problems.push_back({lineNo(at), "<ED.x> must be followed by a caption line"});
                }
                ++at;
            } else if (line.starts_with("<")) {
                problems.push_back(
                    {lineNo(at), opening ? "a command on the first page is shown as text"
                                         : "a text line may not start with '<' (or misplaced "
                                           "command, or a picture other than <ED.1> to <ED.4>)"});
            }
        }
        ++textPages;
        if (pageEnd == lines.size()) {
            problems.push_back({lineNo(pageEnd - 1), "the page must end with an empty line"});
        }
        i = pageEnd + 1;
    }
    if (!ended) {
        problems.push_back({lineNo(lines.size() - 1),
                            "the last line must be <END> on its own page, with no "
                            "line feed after it"});
    }
    if (textPages < kMinPages || textPages > kMaxPages) {
        problems.push_back({1, "a talk has 3 to 10 pages, this one " + std::to_string(textPages)});
    }
    return problems;
}

Problems checkNote(const std::string& text,
                   const WidthRule& tooWide = fullWidthCharacters(kNoteLineWidth)) {
    Problems problems;
    const auto lines = splitStoryLines(text);
    checkEncoding(lines, tooWide, problems);
    if (lines[0].empty() || lines[0].starts_with("<")) {
        problems.push_back({1, "the first line must be the date"});
    }
    if (lines.size() < 3) {
        problems.push_back({static_cast<int>(lines.size()),
                            "a note needs a date, an ignored title line and a body"});
    } else if (lines.back().empty()) {
        // A trailing empty line is one more body line, and can open a blank page.
        problems.push_back({static_cast<int>(lines.size()), "empty last line (a final line feed)"});
    }
    return problems;
}

// The pictures a talk names: portraits and, on a replay, ending pictures.
std::set<std::string> picturesOf(const std::string& text) {
    std::set<std::string> pictures;
    for (const auto& line : splitStoryLines(text)) {
        // <face.00> is a valid portrait line but asks for no picture file. <face.01> gives
        // Talk/osret_face01.png; the length test makes sure that both digits are there.
        if (line.starts_with("<face.") && line.size() >= 8 && !line.starts_with("<face.00>")) {
            pictures.insert("Talk/osret_face" + line.substr(6, 2) + ".png");
        } else if (line.starts_with("<ED.") && line.size() >= 5) {
            pictures.insert("scenario/scenario_ending" + line.substr(4, 1) + ".png");
        }
    }
    return pictures;
}

std::optional<std::string> readAsset(const std::string& name) {
    // Binary mode keeps the bytes as they are, so checkEncoding can see a carriage return.
    std::ifstream in(kAssetDir / name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt, so only a file that cannot be opened is
    // reported as missing.
    text << in.rdbuf();
    return text.str();
}

std::string talkName(int n) {
    return "Talk/talk_" + std::to_string(n) + ".txt";
}
std::string noteName(int n) {
    return "Note/note_" + std::to_string(n) + ".txt";
}

// ADD_FAILURE does not stop the test, so one run lists the problems of all files.
void reportAll(const std::string& name, const Problems& problems) {
    for (const auto& problem : problems) {
        ADD_FAILURE() << name << " line " << problem.line << ": " << problem.what;
    }
}

// The story font at its size, open for the life of a test.
class StoryFont {
public:
    StoryFont() {
        if (TTF_Init() == 0) {  // counted: pairs with TTF_Quit below
            font_ = TTF_OpenFont((kAssetDir / "fonts/GenShinGothic-P-Bold.ttf").c_str(),
                                 kStoryFontSize);
        }
    }
    ~StoryFont() {
        if (font_) {
            TTF_CloseFont(font_);
        }
        TTF_Quit();
    }
    StoryFont(const StoryFont&) = delete;
    StoryFont& operator=(const StoryFont&) = delete;

    // Lines wider than that many points.
    WidthRule widerThan(int points) const {
        return [this, points](const std::string& line) -> std::string {
            int width = 0;
            int height = 0;
            if (!font_ || TTF_SizeUTF8(font_, line.c_str(), &width, &height) != 0) {
                return "cannot be measured in the story font";
            }
            return width > points ? "text line " + std::to_string(width) + " points wide, over " +
                                        std::to_string(points)
                                  : "";
        };
    }

private:
    TTF_Font* font_ = nullptr;
};

// The story in each language: its files under the tree's folder for it, and
// how wide a line may be.
struct Tree {
    const char* name;
    std::string folder;
};

void PrintTo(const Tree& tree, std::ostream* out) {
    *out << tree.name;
}

class StoryFiles : public ::testing::TestWithParam<Tree> {
protected:
    std::string path(const std::string& name) const { return GetParam().folder + name; }
    bool english() const { return !GetParam().folder.empty(); }
    WidthRule talkWidth() const {
        return english() ? font.widerThan(kTalkLinePoints) : fullWidthCharacters(kTalkLineWidth);
    }
    WidthRule noteWidth() const {
        return english() ? font.widerThan(kNoteLinePoints) : fullWidthCharacters(kNoteLineWidth);
    }

    StoryFont font;
};

TEST_P(StoryFiles, EveryTalkKeepsThePageFormat) {
    for (int n = 1; n <= kTalkCount; ++n) {
        const auto text = readAsset(path(talkName(n)));
        if (!text) {
            ADD_FAILURE() << path(talkName(n)) << " is missing from " << kAssetDir;
            continue;
        }
        reportAll(path(talkName(n)), checkTalk(*text, talkWidth()));
    }
}

TEST_P(StoryFiles, EveryNoteHasDateTitleAndBody) {
    for (int n = 1; n <= kNoteCount; ++n) {
        const auto text = readAsset(path(noteName(n)));
        if (!text) {
            ADD_FAILURE() << path(noteName(n)) << " is missing from " << kAssetDir;
            continue;
        }
        reportAll(path(noteName(n)), checkNote(*text, noteWidth()));
    }
}

// The talk and note screens' own readers take every file.
TEST_P(StoryFiles, TheGamesReadersTakeEveryTalkAndNote) {
    for (int n = 1; n <= kTalkCount; ++n) {
        if (const auto text = readAsset(path(talkName(n)))) {
            EXPECT_EQ(talkScriptProblem(splitStoryLines(*text)), std::nullopt) << path(talkName(n));
        }
    }
    for (int n = 1; n <= kNoteCount; ++n) {
        if (const auto text = readAsset(path(noteName(n)))) {
            EXPECT_TRUE(layOutNote(splitStoryLines(*text))) << path(noteName(n));
        }
    }
}

TEST_P(StoryFiles, EveryPictureATalkNamesIsShipped) {
    for (int n = 1; n <= kTalkCount; ++n) {
        const auto text = readAsset(path(talkName(n)));
        if (!text) {
            continue;  // reported by the format test
        }
        for (const auto& picture : picturesOf(*text)) {
            EXPECT_TRUE(std::filesystem::is_regular_file(kAssetDir / picture))
                << path(talkName(n)) << " shows " << picture << ", which is not in " << kAssetDir;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryFiles,
                         ::testing::Values(Tree{"Japanese", ""}, Tree{"English", "en/"}),
                         [](const auto& tree) { return std::string(tree.param.name); });

// The English story keeps every name in Latin letters: not one kana or kanji.
TEST(StoryFilesInEnglish, NoLineHoldsAJapaneseCharacter) {
    std::vector<std::string> names;
    for (int n = 1; n <= kTalkCount; ++n) {
        names.push_back("en/" + talkName(n));
    }
    for (int n = 1; n <= kNoteCount; ++n) {
        names.push_back("en/" + noteName(n));
    }
    for (const std::string& name : names) {
        const auto lines = splitStoryLines(readAsset(name).value_or(""));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_FALSE(milfos::test::hasJapanese(lines[i]))
                << name << " line " << i + 1 << ": " << lines[i];
        }
    }
}

// The command lines of a talk (portraits, bubbles, pictures), page by page.
std::vector<std::vector<std::string>> pageCommands(const std::string& text) {
    std::vector<std::vector<std::string>> pages(1);
    for (const auto& line : splitStoryLines(text)) {
        if (line.empty()) {
            pages.emplace_back();
        } else if (line.starts_with("<")) {
            pages.back().push_back(line);
        }
    }
    return pages;
}

// A translated talk turns its pages with the same taps as the Japanese (the
// tutorial and the automatic player count on them), with the same faces,
// speakers and pictures on each.
TEST(StoryFilesInEnglish, EveryTalkHasTheJapanesePagesFacesAndSpeakers) {
    for (int n = 1; n <= kTalkCount; ++n) {
        const auto japanese = readAsset(talkName(n));
        const auto english = readAsset("en/" + talkName(n));
        if (!japanese || !english) {
            continue;  // reported by the format test
        }
        EXPECT_EQ(pageCommands(*english), pageCommands(*japanese)) << talkName(n);
    }
}

// The checker itself: each broken file must be caught at the right line.
TEST(StoryChecker, FindsEachKindOfBreak) {
    const std::string good =
        "<face.01>\n<K>\nようこそ\n\n<OR>\nはい\n\n<face.02>\n<K>\nよし\n<ED.3>\n記念写真\n\n<END>";
    EXPECT_TRUE(checkTalk(good).empty());

    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const std::string page = "<OR>\nはい\n\n";
    const std::string opening = "<face.01>\n<K>\nようこそ\n\n";
    const std::vector<Case> cases = {
        {"carriage return", "<face.01>\r\n<K>\nようこそ\n\n" + page + page + "<END>", 1},
        {"no portrait first", "<K>\nようこそ\n\n" + page + page + "<END>", 1},
        {"portrait outside the cast", "<face.12>\n<K>\nようこそ\n\n" + page + page + "<END>", 1},
        {"no bubble on a later page", opening + "<face.02>\nよし\n\n" + page + "<END>", 6},
        {"text starts with <", opening + "<OR>\n<はい>\n\n" + page + "<END>", 6},
        {"picture outside 1..4", opening + "<OR>\nはい\n<ED.5>\n写真\n\n" + page + "<END>", 7},
        {"picture without caption", opening + page + "<OR>\nはい\n<ED.1>\n\n<END>", 10},
        {"picture on the first page", "<face.01>\n<K>\n<ED.1>\n写真\n\n" + page + page + "<END>",
         3},
        {"ten lines in a bubble",
         opening + "<OR>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\n" + page + "<END>", 15},
        {"nine lines on the first page",
         "<face.01>\n<K>\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\n" + page + page + "<END>", 11},
        {"two empty lines", opening + "\n" + page + page + "<END>", 5},
        {"no <END>", opening + page + page, 11},
        {"line feed after <END>", opening + page + page + "<END>\n", 12},
        {"<END> not on its own page", opening + page + "<OR>\nはい\n<END>", 10},
        {"too few pages", opening + page + "<END>", 1},
        {"line too wide", opening + "<OR>\n" + std::string(41, 'a') + "\n\n" + page + "<END>", 6},
        {"broken UTF-8", opening + "<OR>\n\xE3\x81\n\n" + page + "<END>", 6},
    };
    for (const auto& c : cases) {
        const auto problems = checkTalk(c.text);
        ASSERT_FALSE(problems.empty()) << c.what;
        std::set<int> lines;
        for (const auto& problem : problems) {
            lines.insert(problem.line);
        }
        EXPECT_TRUE(lines.contains(c.line))
            << c.what << ": first problem at line " << problems.front().line << ": "
            << problems.front().what;
    }

    // English lines are measured: forty narrow letters fit, forty wide ones do not.
    const StoryFont font;
    const WidthRule english = font.widerThan(kTalkLinePoints);
    EXPECT_EQ(english(std::string(40, 'i')), "");
    EXPECT_NE(english(std::string(40, 'W')), "");
    EXPECT_EQ(
        checkTalk(opening + "<OR>\n" + std::string(40, 'W') + "\n\n" + page + "<END>", english)
            .front()
            .line,
        6);

    EXPECT_TRUE(checkNote("宇宙暦0123年4月1日\n入団の日\nきょうから日誌をつける。").empty());
    EXPECT_EQ(checkNote("\n題\n本文").front().line, 1);
    EXPECT_EQ(checkNote("宇宙暦0123年4月1日\n題").front().line, 2);
    EXPECT_EQ(checkNote("宇宙暦0123年4月1日\n題\n本文\n").front().line, 4);
    EXPECT_EQ(checkNote("宇宙暦0123年4月1日\n題\nあいうえおかきくけこさしすせそたち").front().line,
              3);
}

}  // namespace
