#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/store/store.h"
#include "tests/engine/store_test_files.h"

namespace {

using kiln::Store;

const char* const kFrameKeys[] = {"a", "b", "c", "d", "e"};

// Padding whose length follows the frame, so frames also grow and shrink pages.
std::string padFor(int frame) {
    return std::string(static_cast<size_t>(frame % 300), 'p');
}

// The child: frame after frame, writes every key for that frame, commits, and
// reports the frame it committed. It runs until it is killed.
[[noreturn]] void writeFramesForever(const std::filesystem::path& save, int report) {
    Store store(save);
    store.setCommitInterval(std::chrono::milliseconds(0));
    int frame = store.getInt("a", 0);
    for (;;) {
        ++frame;
        for (const char* key : kFrameKeys) {
            store.setInt(key, frame);
        }
        store.setString("pad", padFor(frame));
        store.flush();
        store.endFrame();
        if (write(report, &frame, sizeof frame) != sizeof frame) {
            _exit(1);
        }
    }
}

// The last frame the child reported on fd, or `last` when it reported none.
int lastReported(int fd, int last) {
    int frame = 0;
    while (read(fd, &frame, sizeof frame) == sizeof frame) {
        last = frame;
    }
    return last;
}

TEST(StoreCrash, AKilledWriterLeavesExactlyOneWholeCommittedFrame) {
    StoreTempDir dir;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int committed = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeFramesForever(dir.save(), fds[1]);
        }
        close(fds[1]);
        // Most rounds kill mid-stream, after the first commit; the others kill
        // anywhere, opening and recovering included.
        const bool midStream = round % 4 != 3;
        int reported = 0;
        if (midStream) {
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), sizeof reported);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        reported = lastReported(fds[0], reported);
        close(fds[0]);

        EXPECT_EQ(RawSave(dir.save()).text("PRAGMA quick_check"), "ok");
        Store store(dir.save());
        auto values = store.snapshot();
        if (values.empty()) {
            ASSERT_EQ(committed, 0);
            ASSERT_EQ(reported, 0);
            continue;
        }
        int frame = store.getInt("a", -1);
        for (const char* key : kFrameKeys) {
            EXPECT_EQ(store.getInt(key, -1), frame) << key;
        }
        EXPECT_EQ(store.getString("pad", "?"), padFor(frame));
        EXPECT_EQ(values.size(), std::size(kFrameKeys) + 1);
        EXPECT_GE(frame, reported) << "a reported commit was lost";
        if (midStream) {
            EXPECT_GT(frame, committed);
        }
        committed = frame;
    }
}

}  // namespace
