/*
 * Drives the settings panel as a player would, by taps inside a running main game, and checks what
 * it draws, saves and plays. The tests share one fixture, whose open() starts the game and brings
 * up the panel; saved values that the panel must show are written before that call. The effects
 * log gathers everything since the start, so tests that compare it exactly after a tap clear it
 * first. Once the panel has been closed, the tests look it up by name again instead of using the
 * pointer kept in the fixture. The licence tests read the text file themselves and compare it with
 * the rows on screen.
 */
#include "game/config/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/render/texture.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/ui/look.h"
#include "tests/harness/harness.h"
#include "tests/main/main_game_fixture.h"

namespace {

using Tracks = std::vector<std::string>;

class Settings : public ::testing::Test {
protected:
    // The ASSERT macros return from the function they stand in, so open() must return void, and a
    // failure here ends open() but not the test that called it.
    void open() {
        game = milfos::test::runMainGame(harness);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(harness.tap("settingsButton"));
        harness.stepSeconds(0.1);
        // A node of another type and no node at all both come out as null here, so the one
        // assertion covers both.
        panel = dynamic_cast<config*>(harness.find("config"));
        ASSERT_NE(panel, nullptr);
    }
    // Gives the name of the texture the button shows. A missing button gives "(none)", so the
    // comparison fails with a readable message instead of reaching through a null pointer.
    std::string picture(const std::string& name) {
        auto* button = dynamic_cast<kiln::Button*>(harness.find(name));
        return button ? button->getRenderer()->getTexture()->name() : "(none)";
    }

    // Declared first and so destroyed last. The two raw pointers below own nothing and hold only
    // while their nodes are in the scene.
    milfos::test::Harness harness;
    MainGame* game = nullptr;
    config* panel = nullptr;
};

TEST_F(Settings, OpensOverTheGameAtZ101WithEveryToggleOnAtFirst) {
    open();
    EXPECT_EQ(panel->getLocalZOrder(), 101);
    EXPECT_EQ(panel->getParent(), game);
    // The log is not cleared here, so just its latest entry is compared.
    EXPECT_EQ(harness.audio().filesOf("playEffect").back(), "buy.ogg");
    for (const char* on : {"bgmOn", "seOn", "pushOn"}) {
        EXPECT_EQ(picture(on), "config/on.png") << on;
    }
    // Nothing under the panel is touched.
    harness.tapAt({600, 820});
    EXPECT_EQ(save::read(save::tapSubmarine), 0);
}

// Each toggle after one press and after a second: its key, its one button
// and the confirmation sound.
TEST_F(Settings, EachToggleWritesItsKeyAndShowsItsButton) {
    struct Case {
        // A reference, not a copy: the key has to outlive the case.
        const SaveKey<bool>& key;
        const char* onName;
        const char* offName;
        // The effects heard on the press that turns the toggle off. Turning it on again gives
        // buy.ogg in all three cases, so that sound is not listed.
        Tracks offSound;
    };
    // The effects toggle is silent when turned off, because by then effects are already off; the
    // other two are confirmed in both directions.
    const Case cases[] = {
        {save::bgmOn, "bgmOn", "bgmOff", {"buy.ogg"}},
        {save::seOn, "seOn", "seOff", {}},
        {save::localNotificationFlg, "pushOn", "pushOff", {"buy.ogg"}},
    };
    open();
    int musicResets = 0;
    auto listener = game_event::listen(game_event::resetBgmFlag,
                                       [&](const kiln::EventCustom&) { ++musicResets; });
    // Each round ends with its toggle on again. Were the effects left off after the second case,
    // the third would not hear its buy.ogg.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.name);
        harness.audio().clearLog();
        ASSERT_TRUE(harness.tap(c.onName));
        // The default is the opposite of the expected value, so a key that was never written fails
        // here instead of passing by its default. The read after the second press uses false for
        // the same reason.
        EXPECT_FALSE(harness.store().getBool(c.key.name, true));
        // The on button must be gone, not merely covered: at any time one button of the pair can
        // be found.
        EXPECT_EQ(harness.find(c.onName), nullptr);
        EXPECT_EQ(picture(c.offName), "config/off.png");
        EXPECT_EQ(harness.audio().filesOf("playEffect"), c.offSound);

        harness.audio().clearLog();
        ASSERT_TRUE(harness.tap(c.offName));
        EXPECT_TRUE(harness.store().getBool(c.key.name, false));
        EXPECT_EQ(harness.find(c.offName), nullptr);
        EXPECT_EQ(picture(c.onName), "config/on.png");
        EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"buy.ogg"});
    }
    // Six presses are made in all, and five of them must leave the count alone, among them the one
    // that turns the music off.
    EXPECT_EQ(musicResets, 1) << "only music coming back on asks for the music again";
    // The listener writes to a local variable, so it must be stopped before the test returns.
    game_event::stopListening(listener);
}

TEST_F(Settings, AToggleShowsTheSavedValueWhenThePanelOpensAgain) {
    // Two toggles are saved as off before the panel exists, and the music's is left unwritten, so
    // the saved and the first-time values are checked side by side.
    save::write(save::seOn, false);
    save::write(save::localNotificationFlg, false);
    open();
    EXPECT_EQ(picture("bgmOn"), "config/on.png");
    EXPECT_EQ(picture("seOff"), "config/off.png");
    EXPECT_EQ(picture("pushOff"), "config/off.png");
    // The log still reaches back to the start of the game, so this also covers the tap on the
    // settings button, which sounds when effects are on.
    EXPECT_TRUE(harness.audio().filesOf("playEffect").empty()) << "effects are off";
}

TEST_F(Settings, TheCloseSoundsAndRemovesThePanel) {
    open();
    // Drops the sound of opening, so that the exact comparison below sees the close alone.
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("closeButton"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"popout.ogg"});
    EXPECT_EQ(harness.find("config"), nullptr);
    EXPECT_TRUE(game->getScreens().empty());
}

TEST_F(Settings, HelpShowsFourPagesWithTheOverlayAdHiddenUntilTheyClose) {
    open();
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("help"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"menubtn.ogg"});
    ASSERT_NE(harness.find("scenario"), nullptr);
    EXPECT_TRUE(game->getScreens().state().adsHidden);
    // One tap turns one page, and the fourth must close the help. With a fifth page, "scenario"
    // would still be found after the loop.
    for (int page = 0; page < 4; ++page) {
        harness.tapAt({360, 630});
        harness.step();
    }
    EXPECT_EQ(harness.find("scenario"), nullptr);
    EXPECT_FALSE(game->getScreens().state().adsHidden);
    EXPECT_NE(harness.find("config"), nullptr) << "the settings stay under the help";
}

// The text's characters in order, whatever its line breaks and spacing.
std::string unspaced(const std::string& text) {
    std::string characters = text;
    // Wrapping moves line breaks and indents, so these are dropped from both texts before they are
    // compared: "a b\n  c" becomes "abc". Other white space, such as a tab, stays and has to
    // match.
    std::erase_if(characters, [](char c) { return c == ' ' || c == '\n'; });
    return characters;
}

// The text wrapped to the view's width at the given size, one
// row every 31 points from the top; empty lines keep their rows and no row
// falls off the content's bottom.
TEST_F(Settings, TheLicenceReplacesThePanelWithEveryRowReadable) {
    open();
    ASSERT_TRUE(harness.tap("license"));
    // The panel's background is hidden while the panel itself stays, which is why closing the
    // licence still has a panel to remove.
    EXPECT_FALSE(panel->getBackGround()->isVisible());
    auto* view = dynamic_cast<kiln::ScrollView*>(harness.find("licenseScroll"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), kiln::Size(600, 460));

    std::ifstream file(std::string(MILFOS_ASSET_DIR) + "/License/LICENSE-2.0.txt");
    std::stringstream whole;
    whole << file.rdbuf();
    std::vector<std::string> lines;
    // getline drops the newline, so an empty line comes back as "" and a newline at the end of the
    // file adds no extra line.
    for (std::string line; std::getline(whole, line);) {
        lines.push_back(line);
    }
    ASSERT_GT(lines.size(), 100u);

    // The view's first child carries the rows, one label each, in order from the top.
    kiln::Node* layer = view->getChildren().front().get();
    const float inner = view->getInnerContainerSize().height;
    EXPECT_GE(inner, 10700);
    EXPECT_EQ(layer->getContentSize().height, inner);
    std::string shown;
    std::size_t emptyRows = 0;
    float lowest = inner;
    for (std::size_t i = 0; i < layer->getChildrenCount(); ++i) {
        SCOPED_TRACE(i);
        auto* label = dynamic_cast<kiln::Label*>(layer->getChildren()[i].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontSize(), 27);
        EXPECT_LE(label->getContentSize().width, view->getContentSize().width);
        // Row 0 stands 36 under the top and row 2 at 98 under it. With an inner height of 10700,
        // row 344 would stand exactly at 0, the lowest place still on the content.
        EXPECT_FLOAT_EQ(label->getPositionY(), inner - 36 - 31.0f * static_cast<float>(i));
        lowest = std::min(lowest, label->getPositionY());
        emptyRows += label->getString().empty() ? 1 : 0;
        shown += label->getString() + "\n";
    }
    EXPECT_GT(layer->getChildrenCount(), lines.size()) << "long lines take more than a row";
    // Equal counts show that wrapping made no blank rows of its own and dropped none of the
    // text's.
    EXPECT_EQ(emptyRows, static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "")));
    // str() gives the whole buffer even though getline has already read it to the end.
    EXPECT_EQ(unspaced(shown), unspaced(whole.str())) << "every character, in order";
    EXPECT_GE(lowest, 0) << "the last row on the content";

    ASSERT_TRUE(harness.tap("licenseCloseButton"));
    EXPECT_EQ(harness.find("config"), nullptr) << "the licence's close closes the whole panel";
}

TEST_F(Settings, EscapeClosesThePanelAsItsCloseDoes) {
    open();
    harness.audio().clearLog();
    // The test calls back() itself, without a key press, and a true result means that a screen
    // took it.
    ASSERT_TRUE(game->getScreens().back());
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"popout.ogg"});
    EXPECT_EQ(harness.find("config"), nullptr);
}

// The licence's paragraphs run on to the view's width instead of breaking
// where the text's own lines did: each row but a paragraph's last is too full
// for the next row's first word, and every row after a paragraph's first
// keeps the paragraph's indent. A word is cut only when it is wider than a
// row, and then after a slash (an address, its names kept whole).
TEST_F(Settings, TheLicencesParagraphsRunToTheWidthAndKeepTheirIndents) {
    open();
    ASSERT_TRUE(harness.tap("license"));
    auto* view = dynamic_cast<kiln::ScrollView*>(harness.find("licenseScroll"));
    ASSERT_NE(view, nullptr);
    std::vector<std::string> rows;
    for (const auto& child : view->getChildren().front()->getChildren()) {
        // The cast is to a reference, so a child that is not a label throws instead of giving a
        // null pointer.
        rows.push_back(dynamic_cast<kiln::Label&>(*child).getString());
    }
    // One label that is never added to the scene measures all texts, in the font and size that the
    // rows are expected to use.
    auto probe = kiln::Label::createWithTTF("", font::kStory, config::kLicenceFontSize);
    const auto widthOf = [&](const std::string& text) {
        probe->setString(text);
        return probe->getContentSize().width;
    };
    const auto indentOf = [](const std::string& line) { return line.find_first_not_of(' '); };
    const auto wordsOf = [](const std::string& text) {
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        return words;
    };

    // The text's paragraphs: runs of lines between empty ones, a line less
    // indented than the one before starting a new one.
    std::ifstream file(std::string(MILFOS_ASSET_DIR) + "/License/LICENSE-2.0.txt");
    // An empty paragraph marks an empty line. The lines "A", "", "  B", "    C", "  D" give four
    // paragraphs: A, an empty one, B with C, and D, since D is indented less than C.
    std::vector<std::vector<std::string>> paragraphs;
    std::string before;
    for (std::string line; std::getline(file, line); before = line) {
        // The tests for empty lines come first because an empty line has no indent: indentOf would
        // return npos for it, the largest value there is. As "before" starts empty, the first line
        // opens a paragraph too.
        if (line.empty() || before.empty() || indentOf(line) < indentOf(before)) {
            paragraphs.emplace_back();
        }
        if (!line.empty()) {
            paragraphs.back().push_back(line);
        }
    }

    // Runs on through all paragraphs, so the rows must follow the text without a gap or an extra
    // row.
    std::size_t row = 0;
    for (const std::vector<std::string>& paragraph : paragraphs) {
        if (paragraph.empty()) {
            ASSERT_LT(row, rows.size());
            EXPECT_EQ(rows[row++], "") << "an empty line keeps its row";
            continue;
        }
        SCOPED_TRACE(paragraph.front());
        // The paragraph's words not yet found in a row. Each row takes its words from the front,
        // and the paragraph is done when none are left.
        std::vector<std::string> left;
        for (const std::string& line : paragraph) {
            for (std::string& word : wordsOf(line)) {
                left.push_back(std::move(word));
            }
        }
        // Later rows follow the indent of the paragraph's second line, which differs from the
        // first where the first is set in or out. A paragraph of one line uses its own.
        const std::size_t indent = indentOf(paragraph.size() > 1 ? paragraph[1] : paragraph[0]);
        for (std::size_t first = row; !left.empty(); ++row) {
            ASSERT_LT(row, rows.size());
            const std::vector<std::string> words = wordsOf(rows[row]);
            ASSERT_FALSE(words.empty()) << "row " << row;
            // Has to stop the test, since the comparisons below index into "left" by the row's
            // number of words.
            ASSERT_LE(words.size(), left.size()) << rows[row];
            // The words before the row's last, which must match in full; the last one may be just
            // the beginning of a word.
            const std::size_t whole = words.size() - 1;
            EXPECT_TRUE(std::equal(words.begin(), words.begin() + whole, left.begin()))
                << rows[row];
            // Only a word too wide for a row is cut, and only after a slash.
            std::string& last = left[whole];
            if (words.back() != last && words.back().back() == '/' &&
                last.starts_with(words.back())) {
                // The shown part goes first, while the reference still names this word; erasing
                // earlier elements would shift the vector under it. If "aaa/bbb" is shown as
                // "aaa/", then "bbb" becomes the front of "left" and must open the next row.
                last.erase(0, words.back().size());
                left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(whole));
            } else {
                EXPECT_EQ(words.back(), last) << rows[row];
                left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(whole + 1));
            }
            const std::size_t keeps = row == first ? indentOf(paragraph[0]) : indent;
            // A row whose first word would not fit the width together with its indent is excused
            // from keeping that indent.
            if (widthOf(std::string(keeps, ' ') + words.front()) <= 600) {
                EXPECT_EQ(indentOf(rows[row]), keeps) << "a row keeps its indent: " << rows[row];
            }
            if (!left.empty()) {
                // This is what shows that a row is full: with a space and the next word added, it
                // would pass the width of 600.
                EXPECT_GT(widthOf(rows[row] + " " + left.front()), 600)
                    << "room for the next word: " << rows[row];
            }
        }
    }
    EXPECT_EQ(row, rows.size()) << "no row beyond the text";
}

}  // namespace
