/*
 * Checks kiln::replaceFile against real files in temporary directories: what the target holds
 * afterwards, what else is left beside it, and which kinds of target are refused. The failure case
 * runs in a forked child under a file size limit, while the parent inspects the directory once the
 * child has ended.
 */
#include "engine/base/file_replace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so comparing with non-empty text also proves that the
// file exists.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because directory iteration has no fixed order.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, WritesAFileWholeAndReplacesOneThatIsThere) {
    milfos::test::TempDir dir;
    std::string error;
    ASSERT_TRUE(kiln::replaceFile(dir.path() / "shot.png", "first", error)) << error;
    ASSERT_TRUE(kiln::replaceFile(dir.path() / "shot.png", "second", error)) << error;
    EXPECT_EQ(bytesOf(dir.path() / "shot.png"), "second");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(ReplaceFile, NeverWritesThroughALinkADeviceOrAFifo) {
    milfos::test::TempDir dir;
    const fs::path victim = dir.path() / "save.db";
    std::ofstream(victim) << "the player's save";
    fs::create_symlink(victim, dir.path() / "link.png");
    // Opening a fifo to write blocks until a reader comes, so a missing check here would hang the
    // test.
    ASSERT_EQ(mkfifo((dir.path() / "fifo.png").c_str(), 0644), 0);
    // A stale partial file that is a link: removed, never followed.
    fs::create_symlink(victim, dir.path() / "shot.png.part");
    for (const fs::path& target :
         {dir.path() / "link.png", dir.path() / "fifo.png", fs::path("/dev/full")}) {
        SCOPED_TRACE(target);
        std::string error;
        EXPECT_FALSE(kiln::replaceFile(target, "picture", error));
        EXPECT_EQ(error, "not a regular file");
    }
    std::string error;
    EXPECT_TRUE(kiln::replaceFile(dir.path() / "shot.png", "picture", error)) << error;
    EXPECT_EQ(bytesOf(victim), "the player's save");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.png"));
    // symlink_status looks at the link itself. Plain exists would follow a leftover link to the
    // victim.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "shot.png.part")));
}

TEST(ReplaceFile, AWriteThatFailsHalfWayLeavesTheOldFileAndNoPartialOne) {
    milfos::test::TempDir dir;
    const fs::path target = dir.path() / "shot.png";
    std::ofstream(target) << "old";
    // The size limit and the ignored signal belong to a process, so a child takes them and the
    // test runner stays unaffected.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A disk that fills after 100 bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, writing past byte 100 returns an error instead of killing the
        // child, so the 5000 bytes cannot all be written.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // Exit code 0 means the replacement failed, as wanted. _exit skips the child's copies of
        // destructors and exit handlers, leaving the directory for the parent to inspect.
        _exit(kiln::replaceFile(target, std::string(5000, 'x'), error) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail";
    EXPECT_EQ(bytesOf(target), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"shot.png"});
}

}  // namespace
