// Plays the main scene through the milfos program, as a script would.
#ifdef MILFOS_BINARY

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "tests/harness/harness.h"

namespace {

// What a command prints, and its exit status.
std::pair<int, std::string> shell(const std::string& command) {
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    if (!pipe) {
        return {-1, output};
    }
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) {
        output += buffer.data();
    }
    const int raw = pclose(pipe.release());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

TEST(HeadlessMainGame, ThirtyTapsOnTheSubmarineAreSaved) {
    milfos::test::TempDir dir;
    const auto script = dir.path() / "taps.txt";
    {
        std::ofstream out(script);
        // The submarine sits at (600, 2535) on the stage, 820 on screen with the stage at its top.
        for (int i = 0; i < 30; ++i) {
            out << "at " << 1 + i * 0.25 << " tap 600 820\n";
        }
        out << "at 10 quit\n";
    }
    const auto [status, output] =
        shell(std::string(MILFOS_BINARY) + " --headless --save-dir " + dir.path().string() +
              " --script " + script.string() + " --seconds 20");
    ASSERT_EQ(status, 0) << output;

    const std::string db = (dir.path() / "save.db").string();
    auto value = [&](const std::string& key) {
        auto [code, text] =
            shell("sqlite3 " + db + " \"SELECT value FROM store WHERE key = '" + key + "'\"");
        EXPECT_EQ(code, 0) << text;
        return text;
    };
    EXPECT_EQ(value("_tapSubmarine"), "30\n");
    EXPECT_EQ(std::stod(value("_chinsuko")), 30);
}

}  // namespace

#endif
