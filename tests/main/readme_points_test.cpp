// The README's table of where the main buttons are, for scripts, checked
// against the running game on the real asset tree: each point hits its node,
// and the box it gives is the node's.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game/title/title_scene.h"
#include "tests/harness/harness.h"

namespace {

using milfos::test::Harness;

// One line of the table. The box is kept in the order the README writes it, so "10-20, 30-40"
// becomes {10, 20, 30, 40}.
struct Row {
    std::string screen;
    std::string node;
    kiln::Vec2 point;
    float box[4];  // x from, x to, y from, y to
};

std::vector<Row> readmeRows() {
    std::ifstream in(std::string(MILFOS_SOURCE_DIR) + "/README.md");
    // The second column is matched but not captured, which is why the node's name is group 2 and
    // the point begins at group 3. Coordinates must be whole numbers without a sign.
    const std::regex row(
        R"(^\| ([^|]+) \| [^|]+ \| `(\w+)` \| (\d+) (\d+) \| (\d+)-(\d+), (\d+)-(\d+) \|$)");
    std::vector<Row> rows;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        // The whole line has to match. Headings, prose and rows in another form are passed over
        // without a word, which the check for an empty result in the test guards against only when
        // no row is left.
        if (std::regex_match(line, m, row)) {
            rows.push_back({m[1],
                            m[2],
                            {std::stof(m[3]), std::stof(m[4])},
                            {std::stof(m[5]), std::stof(m[6]), std::stof(m[7]), std::stof(m[8])}});
        }
    }
    return rows;
}

// The rows of one screen hold where the game is now.
void checkScreen(Harness& harness, const std::vector<Row>& rows, const std::string& screen,
                 int& checked) {
    for (const Row& r : rows) {
        // Matches by prefix, so a row's screen may carry further words after the name. A row that
        // matched two of the walk's screens would be counted twice and upset the final total.
        if (r.screen.rfind(screen, 0) != 0) {
            continue;
        }
        SCOPED_TRACE(r.screen + ": " + r.node);
        ++checked;
        const kiln::Node* node = harness.find(r.node);
        // Leaves only this function, not the test; the screen's remaining rows then go uncounted.
        ASSERT_NE(node, nullptr);
        const kiln::Size size = node->getContentSize();
        // Converting both corners of the content box takes in the position and scale of the node
        // and its parents.
        const kiln::Vec2 low = node->convertToWorldSpace({0, 0});
        const kiln::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        const float measured[4] = {low.x, high.x, low.y, high.y};
        for (int i = 0; i < 4; ++i) {
            // One point of slack, because the README gives whole numbers.
            EXPECT_LE(std::abs(measured[i] - r.box[i]), 1.0f)
                << "the box is " << measured[0] << "-" << measured[1] << ", " << measured[2] << "-"
                << measured[3];
        }
        // Tested against the measured box, edges included, not against the one in the README.
        EXPECT_TRUE(low.x <= r.point.x && r.point.x <= high.x && low.y <= r.point.y &&
                    r.point.y <= high.y)
            << "the point " << r.point.x << " " << r.point.y << " misses the box";
    }
}

// The first row with this name wins. A missing name fails the test but still returns a default
// point, so the walk carries on.
kiln::Vec2 pointOf(const std::vector<Row>& rows, const std::string& node) {
    for (const Row& r : rows) {
        if (r.node == node) {
            return r.point;
        }
    }
    ADD_FAILURE() << "the README gives no point for " << node;
    return {};
}

// A new player's first steps, tapping at the README's points.
TEST(ReadmePoints, EachMainButtonIsWhereTheReadmeSays) {
    const std::vector<Row> rows = readmeRows();
    // With no rows, every check below would pass, including the final 0 == 0.
    ASSERT_FALSE(rows.empty()) << "found no table of points in the README";
    Harness harness;
    int checked = 0;

    harness.run(TitleScene::createScene());
    harness.stepSeconds(TitleScene::kSplashSeconds + 0.2);
    checkScreen(harness, rows, "title", checked);

    harness.tapAt(pointOf(rows, "tapToStart"));
    harness.stepSeconds(TitleScene::kFadeSeconds + 0.8);
    // The opening's button is measured and tapped where this drag leaves it, so the drag and the
    // pause after it must come first.
    harness.drag({360, 200}, {360, 1000}, 30);
    harness.stepSeconds(1.5);
    checkScreen(harness, rows, "opening", checked);

    harness.tapAt(pointOf(rows, "openingNext"));
    harness.stepSeconds(1);
    ASSERT_NE(harness.find("storyTalk"), nullptr) << "the opening's button leads to the first talk";
    checkScreen(harness, rows, "talk", checked);
    // Stops as soon as the talk is gone, so no spare tap falls on the scene behind it; 30 is only
    // a limit.
    for (int tap = 0; tap < 30 && harness.find("storyTalk"); ++tap) {
        harness.tapAt(pointOf(rows, "talkPanel"));
        harness.stepSeconds(0.5);
    }
    ASSERT_EQ(harness.find("storyTalk"), nullptr) << "taps on the panel read the talk to its end";
    harness.stepSeconds(2);
    checkScreen(harness, rows, "factory floor", checked);

    // The tutorial's next steps: the submarine, then the first factory.
    for (int tap = 0; tap < 15; ++tap) {
        harness.tapAt(pointOf(rows, "tapArea"));
        harness.stepSeconds(0.3);
    }
    harness.stepSeconds(1);
    harness.tapAt(pointOf(rows, "factoryButton1"));
    harness.stepSeconds(1);
    checkScreen(harness, rows, "factory popup", checked);

    EXPECT_EQ(checked, static_cast<int>(rows.size())) << "rows of screens this walk never sees";
}

}  // namespace
