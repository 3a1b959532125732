// The program in a window under a real window manager: openbox on an Xvfb
// display of this test's own, so it needs no display and leaves none behind.
#ifdef MILFOS_BINARY

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/window_place.h"
#include "tests/harness/harness.h"

namespace {

// Tries the PATH entries from left to right and returns the first whose file may be executed, as a
// shell would. An unset PATH is read as an empty one, so the loop has nothing to try and the
// result is empty.
std::optional<std::filesystem::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// A program this test started, with its output in a log, ended by its id
// when the test is done with it. It inherits the test's open files.
class Child {
public:
    // After the fork the parent returns at once with the child's id, while the child never leaves
    // this constructor: it ends in execv or _exit. A failed fork leaves -1 in pid_ and shows in
    // started(). A failed exec does not, since the parent already holds a valid id by then.
    Child(std::vector<std::string> argv,
          const std::vector<std::pair<std::string, std::string>>& env,
          const std::filesystem::path& log) {
        pid_ = fork();
        if (pid_ != 0) {
            return;
        }
        for (const auto& [name, value] : env) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        // Both streams are pointed at the one open file, so they share its write position and
        // don't overwrite each other. If the log can't be opened, the output goes where the test's
        // own goes.
        if (std::FILE* out = std::fopen(log.c_str(), "w")) {
            dup2(fileno(out), STDOUT_FILENO);
            dup2(fileno(out), STDERR_FILENO);
        }
        // execv wants writable, null-terminated pointers. These point into the strings of argv,
        // which stay alive in the child until the exec replaces it.
        std::vector<char*> args;
        for (std::string& arg : argv) {
            args.push_back(arg.data());
        }
        args.push_back(nullptr);
        // execv does not search PATH, so the first argument has to be a path to the program, which
        // is what onPath gives.
        execv(args[0], args.data());
        // Unlike exit, _exit runs no exit handlers and flushes no stdio buffers, which the child
        // holds as copies of the test's own.
        _exit(127);
    }
    // The wait collects the ended process, so that it doesn't linger as a zombie. The check on
    // pid_ matters: kill with -1 would signal every process the user may signal.
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Asks every 50 ms for up to 20 seconds and returns as soon as the answer is yes, so a quick start
// costs little. The steady clock keeps a change of the system time from altering the limit.
bool waitFor(const std::function<bool()>& ready) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < end;) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class UnderAWindowManager : public ::testing::Test {
protected:
    milfos::test::TempDir dir;
    std::string display;
    std::unique_ptr<Child> server;
    // Members are destroyed in reverse order, so the manager ends before the server whose display
    // it uses, and the directory with their logs outlives both.
    std::unique_ptr<Child> manager;

    void SetUp() override {
        const auto xvfb = onPath("Xvfb");
        const auto openbox = onPath("openbox");
        if (!xvfb || !openbox) {
            GTEST_SKIP() << "needs Xvfb and openbox (packages xvfb and openbox)";
        }
        // Xvfb picks a free display number itself and writes it to the pipe.
        std::array<int, 2> pipe{};
        ASSERT_EQ(::pipe(pipe.data()), 0);
        server = std::make_unique<Child>(
            std::vector<std::string>{xvfb->string(), "-displayfd", std::to_string(pipe[1]),
                                     "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            std::vector<std::pair<std::string, std::string>>{}, dir.path() / "xvfb.log");
        // The test must drop its own writing end. With that open, read would not report the end of
        // the pipe if Xvfb died, and the loop below would sit out its full timeout.
        close(pipe[1]);
        ASSERT_TRUE(server->started());
        pollfd answer{pipe[0], POLLIN, 0};
        std::string number;
        char c = 0;
        // Each byte may take up to 20 seconds to come. A newline ends the number, and so does a
        // timeout, a closed pipe or an error. An answer of "5" and a newline makes the display
        // ":5".
        while (poll(&answer, 1, 20000) == 1 && read(pipe[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipe[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
        display = ":" + number;

        // openbox runs its startup command once it is up, so the appearance of this file is the
        // sign that windows will be managed.
        const std::filesystem::path ready = dir.path() / "wm-ready";
        manager = std::make_unique<Child>(
            std::vector<std::string>{openbox->string(), "--startup", "touch " + ready.string()},
            std::vector<std::pair<std::string, std::string>>{
                {"DISPLAY", display},
                {"XDG_CONFIG_HOME", (dir.path() / "config").string()},
                {"XDG_CACHE_HOME", (dir.path() / "cache").string()}},
            dir.path() / "openbox.log");
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(ready); }))
            << "openbox did not start on " << display;
    }

    // The program in a window for a second; the place it keeps afterwards.
    std::optional<kiln::WindowPlace> runOnce() {
        // The config and save directories are the same on each call, so the place one launch
        // writes is the place the next one reads. The "timeout 60" turns a hang into a non-zero
        // exit status, which fails the check below.
        const std::filesystem::path config = dir.path() / "config";
        const std::string command =
            "DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
            "SDL_RENDER_DRIVER=software XDG_CONFIG_HOME=" + config.string() +
            " ASAN_OPTIONS=detect_leaks=0 timeout 60 " + MILFOS_BINARY +
            " --demo --seed 7 --seconds 1 --save-dir " + (dir.path() / "save").string() + " > " +
            (dir.path() / "milfos.log").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "see " << (dir.path() / "milfos.log");
        return milfos::app::loadWindowPlace(config / "milfos" / "window.conf");
    }
};

// The frame the manager draws round the window must not push it down on
// every launch: it opens where it was left.
TEST_F(UnderAWindowManager, TheWindowOpensWhereItWasLeftLaunchAfterLaunch) {
    // The first launch finds no remembered place, and both later ones are compared with its
    // result, not with each other's. A frame that pushed the window down by 20 would show as 20 on
    // launch 2 and 40 on launch 3.
    const auto first = runOnce();
    ASSERT_TRUE(first) << "no place kept";
    for (int launch = 2; launch <= 3; ++launch) {
        const auto again = runOnce();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->x, first->x) << "launch " << launch;
        EXPECT_EQ(again->y, first->y) << "launch " << launch;
        EXPECT_EQ(again->width, first->width) << "launch " << launch;
        EXPECT_EQ(again->height, first->height) << "launch " << launch;
    }
}

}  // namespace

#endif
