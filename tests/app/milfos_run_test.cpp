// Runs the built milfos program as a user or a script would.
#ifdef MILFOS_BINARY

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/window_place.h"
#include "engine/media/image.h"
#include "engine/store/save_backups.h"
#include "engine/store/save_lock.h"
#include "engine/store/store.h"
#include "tests/harness/harness.h"

namespace {

// The status stays -1 when the shell could not be started or did not exit normally. An exit code
// lies between 0 and 255, so the two cannot be confused.
struct Result {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// The game in Japanese unless the environment or the arguments say otherwise.
Result run(const std::string& arguments, const std::string& environment = "") {
    // The environment text stands right before the program's path, so it can be assignments, an
    // env command, a cd followed by && or a setpriv prefix. Coming after the export, it wins over
    // the Japanese default. The shell splits the whole line, so paths and values in it must hold
    // no spaces or shell characters.
    std::string command = "export LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8; " + environment + " " +
                          MILFOS_BINARY + " " + arguments + " 2>&1";
    Result result;
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return result;
    }
    std::array<char, 512> buffer{};
    // The output is read to its end before the pipe is closed. Closing earlier would cut it off
    // and could stop a program that is still writing.
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) {
        result.output += buffer.data();
    }
    // release() gives the pipe up first, so that its deleter does not close it a second time.
    // Calling pclose by hand is what yields the wait status.
    int raw = pclose(pipe.release());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// Reads one row straight from the SQLite file, past the game's own store, and gives it as text, so
// a number comes back as its digits. nullopt stands for a file that does not open as well as for a
// key without a row, so expecting nullopt does not prove that the save exists.
std::optional<std::string> storedValue(const std::filesystem::path& db, const std::string& key) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and that one has to be closed
        // too.
        sqlite3_close(handle);
        return std::nullopt;
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(handle, sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, "SELECT value FROM store WHERE key = ?", -1, &statement, nullptr);
    // Declared after owner and so destroyed before it: sqlite3_close refuses a connection that
    // still has an unfinalized statement.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> query(statement, sqlite3_finalize);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_ROW) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
}

// Width and height from a PNG's header, or nullopt when it is not one.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach exactly past the height: 8 of signature, 4 of chunk length, the name IHDR at
    // 12, the width at 16 and the height at 20.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return std::nullopt;
    }
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        return std::nullopt;
    }
    // PNG keeps its numbers with the highest byte first: the bytes 0, 0, 2, 208 give 2 * 256 + 208
    // = 720. Each byte is widened to uint32_t before its shift, since one of 128 or more moved up
    // by 24 bits does not fit an int.
    auto be = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    return std::pair{be(16), be(20)};
}

// Each test gets its own TempDir, and headless() puts the save in a subdirectory of it. Several
// runs within one test therefore go on with the same save, while two tests do not share one.
class MilfosRun : public ::testing::Test {
protected:
    milfos::test::TempDir dir;

    // Replaces an earlier file of the same name. The stream is a temporary, so it is flushed and
    // closed before the path is returned, and a program started next reads the whole text.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto path = dir.path() / name;
        std::ofstream(path) << text;
        return path;
    }
    std::string headless() const {
        return "--headless --demo --seed 7 --now 1800000000 --save-dir " +
               (dir.path() / "save").string();
    }
};

TEST_F(MilfosRun, ScriptedTapsReachTheSweetAndScreenshotsAreDesignSizedPngs) {
    auto script = write("run.txt",
                        "at 0.5 tap 360 700   # the demo's sweet\n"
                        "at 1 tap 360 700\n"
                        "at 1 tap 40 1200     # empty sky\n"
                        "at 2 screenshot " +
                            (dir.path() / "shots" / "mid.png").string() +
                            "\n"
                            "at 3 quit\n");
    auto result = run(headless() + " --script " + script.string() + " --screenshot " +
                      (dir.path() / "end.png").string());
    ASSERT_EQ(result.status, 0) << result.output;
    // Three taps are sent and two are counted: the one at 40, 1200 meets only sky.
    EXPECT_EQ(storedValue(dir.path() / "save" / "save.db", "demo.taps"), "2");
    for (const char* name : {"shots/mid.png", "end.png"}) {
        EXPECT_EQ(pngSize(dir.path() / name), (std::pair<uint32_t, uint32_t>{720, 1280})) << name;
        EXPECT_NE(result.output.find((dir.path() / name).string()), std::string::npos)
            << "names the saved file: " << result.output;
    }
    // The picture itself, rows from the top: the golden sweet on the night sky.
    auto picture = kiln::decodeImageFile((dir.path() / "shots" / "mid.png").string());
    ASSERT_TRUE(picture);
    auto pixel = [&](int x, int y) {
        // Four bytes a pixel, row after row: the pixel at x, y starts at (y * width + x) * 4.
        return &picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4];
    };
    // A script counts y from the bottom and the picture counts rows from the top, so the tap at
    // height 700 is row 1280 - 700 = 580.
    const uint8_t* sweet = pixel(360, 1280 - 700);
    // Byte 0 is red and byte 2 is blue. The wide bounds only tell gold, with much red and little
    // blue, from a dark sky, so small changes of shade do not matter.
    EXPECT_TRUE(sweet[0] > 180 && sweet[2] < 140) << int(sweet[0]) << "," << int(sweet[2]);
    const uint8_t* sky = pixel(700, 1280 - 40);
    EXPECT_TRUE(sky[0] < 60 && sky[2] < 90) << int(sky[0]) << "," << int(sky[2]);
}

TEST_F(MilfosRun, FramesAndSecondsStopTheRunAndTheStoreSurvivesIt) {
    auto tap = write("tap.txt", "at 0 tap 360 700\n");
    ASSERT_EQ(run(headless() + " --frames 3 --script " + tap.string()).status, 0);
    ASSERT_EQ(run(headless() + " --seconds 0.1 --script " + tap.string()).status, 0);
    // Both runs use the same save with one tap each, so 2 shows that the second run went on from
    // what the first had stored.
    EXPECT_EQ(storedValue(dir.path() / "save" / "save.db", "demo.taps"), "2");
    auto late = write("late.txt", "at 10 tap 360 700\n");
    ASSERT_EQ(run(headless() + " --seconds 1 --script " + late.string()).status, 0);
    EXPECT_EQ(storedValue(dir.path() / "save" / "save.db", "demo.taps"), "2")
        << "the run stopped before the tap";
}

TEST_F(MilfosRun, AWindowedRunSavesWhatItWasDoingWhenItQuits) {
    // The second tap falls within the store's 100 ms between commits of the
    // first, so only the commit at quit can save it.
    auto script = write("window.txt",
                        "at 0.1 tap 360 700\n"
                        "at 0.1334 tap 360 700\n"
                        "at 0.1667 quit\n");
    // SDL's dummy drivers give a window without a screen and sound without a device, so the
    // windowed way through the program needs neither. XDG_CONFIG_HOME keeps what the program
    // remembers of its window inside the test's directory.
    auto result = run("--demo --scale 0.5 --seed 7 --save-dir " + (dir.path() / "save").string() +
                          " --script " + script.string() + " --screenshot " +
                          (dir.path() / "end.png").string(),
                      "XDG_CONFIG_HOME=" + (dir.path() / "config").string() +
                          " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(storedValue(dir.path() / "save" / "save.db", "demo.taps"), "2");
    // The picture has the size of the window, not of the design: 720 x 1280 at a scale of 0.5 is
    // 360 x 640.
    EXPECT_EQ(pngSize(dir.path() / "end.png"), (std::pair<uint32_t, uint32_t>{360, 640}))
        << "the window's picture of the design area";
}

TEST_F(MilfosRun, TheWindowOpensWhereAndAsLargeAsItLastClosed) {
    const auto config = dir.path() / "config";
    const auto remembered = config / "milfos" / "window.conf";
    auto script = write("quit.txt", "at 0.1 quit\n");
    // The window's picture of the design area is as large as the window.
    auto windowed = [&](const std::string& scale, const std::string& shot) {
        // scale brings its own leading space, so an empty text leaves the option out and the
        // program has to settle the size by itself.
        return run(
            "--demo --seed 1 --save-dir " + (dir.path() / "save").string() + scale + " --script " +
                script.string() + " --screenshot " + (dir.path() / shot).string(),
            "XDG_CONFIG_HOME=" + config.string() + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    };
    auto first = windowed(" --scale 0.25", "first.png");
    ASSERT_EQ(first.status, 0) << first.output;
    std::ifstream in(remembered);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 720 x 1280 at a scale of 0.25 is 180 x 320, and that is what the first run must have written
    // as it closed.
    EXPECT_NE(text.find("width=180\nheight=320\n"), std::string::npos) << text;

    auto again = windowed("", "again.png");
    ASSERT_EQ(again.status, 0) << again.output;
    // A complaint about the remembered file would contain the word "window", so its absence shows
    // that the file was accepted.
    EXPECT_EQ(again.output.find("window"), std::string::npos) << again.output;
    EXPECT_EQ(pngSize(dir.path() / "again.png"), (std::pair<uint32_t, uint32_t>{180, 320}))
        << "the remembered size, not one that fits the screen";

    std::ofstream(remembered, std::ios::trunc) << "x=1\ny=2\nwidth=banana\n";
    auto broken = windowed("", "broken.png");
    ASSERT_EQ(broken.status, 0) << broken.output;
    EXPECT_NE(broken.output.find("milfos: ignoring the remembered window in " +
                                 remembered.string() + ": line 3: width wants"),
              std::string::npos)
        << broken.output;
    // The remembered size has been overwritten, so the window has to open at some other size than
    // the 180 x 320 of the two runs before.
    EXPECT_NE(pngSize(dir.path() / "broken.png"), (std::pair<uint32_t, uint32_t>{180, 320}));
    // Reading the file with the program's own loader shows that the run which refused it also
    // replaced it with one that can be read.
    auto mended = milfos::app::loadWindowPlace(remembered);
    EXPECT_TRUE(mended) << "written afresh as it closed";
}

TEST_F(MilfosRun, BadInputExitsWithTwoAndAClearMessage) {
    auto bad = write("bad.txt", "at 0 tap 1 2\nat 1 wobble\n");
    // Without --headless the run has to open a display, which is what the last two cases need.
    const std::string windowed = "--demo --save-dir " + (dir.path() / "save").string();
    // SDL tries the real video drivers; the D-Bus connection it opens for
    // them is never freed, which is no leak of ours.
    const std::string noLeakCheck = " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ";
    struct Case {
        std::string arguments;
        std::string environment;
        std::string says;
    };
    const Case cases[] = {
        {headless() + " --script " + bad.string(), "", bad.string() + ":2: unknown command"},
        {headless() + " --script " + (dir.path() / "none.txt").string(), "",
         "cannot read the script"},
        {"--frames many", "", "--frames wants a whole number"},
        {"--lang fr", "", "--lang wants ja or en, not \"fr\""},
        {"--bogus", "", "unknown option"},
        {headless() + " --assets " + (dir.path() / "nowhere").string(), "",
         "--assets: no such directory"},
        {headless() + " --host-log " + (dir.path() / "no" / "such" / "dir.jsonl").string(), "",
         "cannot write the host log"},
        {"--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--headless"},
        // A display that does not answer is not played on unseen.
        {windowed + " --frames 30",
         "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY" + noLeakCheck + "DISPLAY=:9876",
         "cannot open the display DISPLAY=:9876"},
        {windowed + " --frames 30",
         "env -u SDL_VIDEODRIVER -u DISPLAY" + noLeakCheck + "WAYLAND_DISPLAY=milfos-gone-0",
         "cannot open the display WAYLAND_DISPLAY=milfos-gone-0"},
    };
    for (const Case& c : cases) {
        auto result = run(c.arguments, c.environment);
        // The status alone would not tell one refusal from another, so each case also asks for a
        // piece of its own message.
        EXPECT_EQ(result.status, 2) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.arguments << "\n"
                                                                 << result.output;
    }
}

// The raw bytes of a whole file, for comparing it before and after a run. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MilfosRun, ASecondCopyOnTheSameSaveExitsWithTwoAndTouchesNothing) {
    auto tap = write("tap.txt", "at 0 tap 360 700\nat 0.2 quit\n");
    const auto save = dir.path() / "save" / "save.db";
    // Creates the save with one tap in it, which is also why the count of played runs below starts
    // at 1.
    ASSERT_EQ(run(headless() + " --script " + tap.string()).status, 0);
    const std::string before = fileBytes(save);
    {
        bool heldByOther = false;
        std::string error;
        // The test process takes the lock itself and so stands in for the first copy. The block
        // bounds the life of held, which has to span the second run.
        auto held = kiln::SaveLock::acquire(dir.path() / "save", heldByOther, error);
        ASSERT_TRUE(held) << error;
        auto second = run(headless() + " --script " + tap.string());
        EXPECT_EQ(second.status, 2) << second.output;
        EXPECT_NE(second.output.find("already running with the save in"), std::string::npos)
            << second.output;
    }
    EXPECT_EQ(fileBytes(save), before);

    // Copies started together: each one either plays its tap or steps aside.
    int played = 1;
    for (int round = 0; round < 10; ++round) {
        auto first = std::async(std::launch::async,
                                [&] { return run(headless() + " --script " + tap.string()); });
        auto second = run(headless() + " --script " + tap.string());
        // first.get() waits for the copy on the other thread, so both are done before the next
        // round starts and no more than two ever meet.
        for (const Result& r : {first.get(), second}) {
            ASSERT_TRUE(r.status == 0 || r.status == 2) << r.output;
            // The comparison adds 1 for a copy that played and 0 for one that stepped aside.
            played += r.status == 0;
        }
    }
    // Ten rounds of two copies add between 0 and 20 to the first tap. The stored count has to
    // match the copies that exited with 0 exactly: a smaller one means a lost tap, a larger one a
    // tap from a copy that claimed to step aside.
    EXPECT_EQ(storedValue(save, "demo.taps"), std::to_string(played));
}

TEST_F(MilfosRun, ASaveLockedByAnotherProgramStopsTheGameBeforeItPlays) {
    const auto save = dir.path() / "save" / "save.db";
    ASSERT_EQ(run(headless() + " --frames 1").status, 0);
    // Holding the whole file, or holding only its write lock (which lets the
    // game read it, but would make it play a session it cannot keep).
    for (const char* hold :
         {"PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM store", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(hold);
        // The bytes are read before the hold begins and again after it ends. Opening and closing
        // the file in this process in between could drop the locks SQLite holds on it, since POSIX
        // file locks go when the process closes any descriptor of the file.
        const std::string before = fileBytes(save);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(other, sqlite3_close);
        // The hold lasts as long as this connection: exclusive locking mode keeps its lock after
        // the SELECT is done, and BEGIN IMMEDIATE keeps the write lock until its transaction ends.
        ASSERT_EQ(sqlite3_exec(other, hold, nullptr, nullptr, nullptr), SQLITE_OK);
        auto result = run(headless() + " --frames 30");
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find("left untouched"), std::string::npos) << result.output;
        owner.reset();
        EXPECT_EQ(fileBytes(save), before);
    }
}

TEST_F(MilfosRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const auto fifo = dir.path() / "fifo";
    // Opening a FIFO for writing normally blocks until somebody reads from it, and nobody does
    // here. The run has to find out what the target is before such an open, or it would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const auto victim = write("victim.txt", "someone's file");
    std::filesystem::create_symlink(victim, dir.path() / "link.png");
    // A device, a FIFO and a symlink are asked for on the command line, and the device once more
    // from a script, so both ways of taking a picture are held to the same rule.
    const std::string cases[] = {
        "--screenshot /dev/full", "--screenshot " + fifo.string(),
        "--screenshot " + (dir.path() / "link.png").string(),
        "--script " + write("shot.txt", "at 0 screenshot /dev/full\n").string()};
    for (const std::string& arguments : cases) {
        auto result = run(headless() + " --frames 2 " + arguments);
        EXPECT_EQ(result.status, 1) << arguments << "\n" << result.output;
        EXPECT_NE(result.output.find("not a regular file"), std::string::npos) << result.output;
        // "screenshot: " is how a saved picture is announced, so it must not be printed for one
        // that was refused.
        EXPECT_EQ(result.output.find("screenshot: "), std::string::npos) << result.output;
    }
    EXPECT_EQ(fileBytes(victim), "someone's file") << "a link is never written through";
}

TEST_F(MilfosRun, HangupAndTerminateEndTheRunWithItsLastCommit) {
    auto tap = write("tap.txt", "at 0 tap 360 700\n");
    const auto saveDir = dir.path() / "save";
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // Each signal starts from no save at all, so the one tap of its run makes the count
        // exactly 1.
        std::filesystem::remove_all(saveDir);
        // exec makes the shell turn into the game, so that child is the game's own process: the
        // signal reaches it directly, and waitpid gives its status and not a shell's.
        const std::string command = std::string("exec ") + MILFOS_BINARY + " " + headless() +
                                    " --seconds 1000000 --script " + tap.string();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only if the shell could not be started. _exit leaves the forked copy without
            // running the test program's exit handlers or flushing its buffers a second time; 127
            // cannot pass for the 0 expected below.
            _exit(127);
        }
        // Well into the run, long after its first commit.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A process killed by the signal fails WIFEXITED, so this asks that the signal led to an
        // ordinary end. With 1000000 seconds to play, nothing else would have ended the run in
        // time.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(storedValue(saveDir / "save.db", "demo.taps"), "1");
    }
}

TEST_F(MilfosRun, AClosedStandardOutputFailsThePrintNotTheLastCommit) {
    // The second tap comes within the commit interval of the first, so only
    // the last commit keeps it; "screenshot:" is printed into a closed pipe.
    auto taps = write("taps.txt", "at 0.5 tap 360 700\nat 0.55 tap 360 700\nat 0.6 quit\n");
    const auto err = dir.path() / "err.txt";
    // The 2>&1 that run() appends falls on true here, not on the game. The game's messages go to
    // err.txt, and its standard output goes into a pipe whose reader, true, exits without reading.
    // The status would be that of true, so it is not looked at.
    run(headless() + " --script " + taps.string() + " --screenshot " +
        (dir.path() / "end.png").string() + " 2>" + err.string() + " | true");
    EXPECT_EQ(storedValue(dir.path() / "save" / "save.db", "demo.taps"), "2");
    const std::string said = fileBytes(err);
    EXPECT_NE(said.find("cannot say on standard output"), std::string::npos) << said;
}

TEST_F(MilfosRun, NoOutputOptionWritesOverTheSavesOwnFiles) {
    const auto saveDir = dir.path() / "save";
    auto tap = write("tap.txt", "at 0 tap 360 700\n");
    for (int i = 0; i < 2; ++i) {  // the second opening backs the save up
        ASSERT_EQ(run(headless() + " --frames 2 --script " + tap.string()).status, 0);
    }
    // The list must not be empty, because its first entry becomes one of the targets.
    const auto backups = kiln::listBackups(saveDir / "save.db");
    ASSERT_FALSE(backups.empty());
    const auto elsewhere = dir.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The two links give the save's file other names in another directory, so comparing paths as
    // text would not recognise it.
    std::filesystem::create_symlink(saveDir / "save.db", elsewhere / "symlink.db");
    std::filesystem::create_hard_link(saveDir / "save.db", elsewhere / "hardlink.db");
    // The targets are the save and its companions, a backup, the two links, and a name among the
    // backups that does not exist yet: adding a file there is refused like writing over one.
    const std::filesystem::path targets[] = {
        saveDir / "save.db",       saveDir / "save.db-wal",       saveDir / "save.lock",
        saveDir / "analytics.log", backups.front().path,          elsewhere / "symlink.db",
        elsewhere / "hardlink.db", saveDir / "backups" / "new.db"};
    // Joins the save, the analytics log and the backups into one string, so that a single
    // comparison covers them.
    auto filesOfTheSave = [&] {
        std::string all = fileBytes(saveDir / "save.db") + fileBytes(saveDir / "analytics.log");
        for (const auto& backup : kiln::listBackups(saveDir / "save.db")) {
            all += fileBytes(backup.path);
        }
        return all;
    };
    const std::string before = filesOfTheSave();
    for (const auto& target : targets) {
        // The four ways to name an output file: exporting the save, the picture at the end, the
        // host log, and a picture taken by a script. The script file is written anew for each
        // target.
        const std::string options[] = {
            "--save-dir " + saveDir.string() + " --export-save " + target.string(),
            headless() + " --frames 2 --screenshot " + target.string(),
            headless() + " --frames 2 --host-log " + target.string(),
            headless() + " --frames 2 --script " +
                write("shot.txt", "at 0 screenshot " + target.string() + "\n").string(),
        };
        for (const std::string& arguments : options) {
            SCOPED_TRACE(arguments);
            auto result = run(arguments);
            // The refusal is a 2, the status of bad input, while a screenshot target that is
            // merely not a regular file ends in 1.
            EXPECT_EQ(result.status, 2) << result.output;
            EXPECT_NE(result.output.find(target.string()), std::string::npos) << result.output;
        }
    }
    EXPECT_EQ(filesOfTheSave(), before);
    EXPECT_FALSE(std::filesystem::exists(saveDir / "backups" / "new.db"));
}

TEST_F(MilfosRun, TheHostLogIsOpenedOnlyOnceTheSaveIsOursAndItsFaultsAreSaid) {
    // The log already has a line in it, so that a run which opened it for writing too early would
    // leave a trace.
    const auto log = write("calls.jsonl", "the running copy's line\n");
    {
        bool heldByOther = false;
        std::string error;
        auto held = kiln::SaveLock::acquire(dir.path() / "save", heldByOther, error);
        ASSERT_TRUE(held) << error;
        auto second = run(headless() + " --frames 2 --host-log " + log.string());
        EXPECT_EQ(second.status, 2) << second.output;
    }
    EXPECT_EQ(fileBytes(log), "the running copy's line\n");
    // /dev/full can be opened but fails writes as a full disk would. The fault therefore shows
    // only once the log is written, when the run is under way, and it ends in 1 and not in 2.
    auto full = run(headless() + " --frames 2 --host-log /dev/full");
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_NE(full.output.find("cannot write the host log /dev/full"), std::string::npos)
        << full.output;
}

TEST_F(MilfosRun, OneSaveFileReachedFromTwoDirectoriesPlaysOnlyOnce) {
    const auto saveDir = dir.path() / "save";
    ASSERT_EQ(run(headless() + " --frames 1").status, 0);
    const std::string before = fileBytes(saveDir / "save.db");
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "a hard link" : "a symlink");
        // The other directory has no save.lock of its own yet, so a lock that looked only at the
        // directory would let the second copy in. It has to be recognised by the file that both
        // names reach.
        const auto other = dir.path() / (hardLink ? "hard" : "soft");
        std::filesystem::create_directories(other);
        if (hardLink) {
            std::filesystem::create_hard_link(saveDir / "save.db", other / "save.db");
        } else {
            std::filesystem::create_symlink(saveDir / "save.db", other / "save.db");
        }
        bool heldByOther = false;
        std::string error;
        // The lock is taken by way of the first directory, and the run below comes by way of the
        // other.
        auto held = kiln::SaveLock::acquire(saveDir, heldByOther, error);
        ASSERT_TRUE(held) << error;
        auto second = run("--headless --demo --frames 30 --save-dir " + other.string());
        EXPECT_EQ(second.status, 2) << second.output;
        EXPECT_NE(second.output.find("reached from another directory"), std::string::npos)
            << second.output;
        EXPECT_EQ(fileBytes(saveDir / "save.db"), before);
    }
}

TEST_F(MilfosRun, WithoutHomeTheSaveIsInThePasswordDatabasesHomeNeverHere) {
    const auto here = dir.path() / "here";
    std::filesystem::create_directories(here);
    // The password database does not depend on the environment, so it still names a home when HOME
    // is gone.
    const std::string passwdHome = getpwuid(getuid())->pw_dir;
    // The run starts in an empty directory, where a path built without a home would leave its
    // files; the last check of the test looks for them.
    auto unset = run("--list-backups", "cd " + here.string() + " && env -u HOME -u XDG_DATA_HOME");
    EXPECT_EQ(unset.status, 0) << unset.output;
    EXPECT_NE(unset.output.find(passwdHome + "/.local/share/milfos/backups"), std::string::npos)
        << unset.output;
    // HOME is set this time, so the fallback for the relative XDG_DATA_HOME is the directory under
    // HOME and not the one from the password database.
    auto relative =
        run("--list-backups",
            "cd " + here.string() + " && HOME=" + dir.path().string() + " XDG_DATA_HOME=data");
    EXPECT_NE(relative.output.find(dir.path().string() + "/.local/share/milfos/backups"),
              std::string::npos)
        << "a relative XDG_DATA_HOME is ignored: " << relative.output;
    EXPECT_TRUE(std::filesystem::is_empty(here));
}

// As another user when run as root, whom permissions do not stop.
std::string asAnUnprivilegedUser() {
    // The text is a prefix for a command, empty when the caller is an ordinary user already. The
    // groups are cleared as well, since one kept from root could still open the files.
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
}

TEST_F(MilfosRun, AHomeOrASaveThatCannotBeWrittenSaysSoAndStartsNothing) {
    // The prefix is tried out first: the binary may lie where the other user cannot reach it, and
    // that says nothing about the game, so the test is skipped. For an ordinary user the prefix is
    // empty and the trial is passed over.
    if (const std::string other = asAnUnprivilegedUser();
        !other.empty() && std::system((other + " test -x " MILFOS_BINARY).c_str()) != 0) {
        GTEST_SKIP() << "run as root, and no other user can reach " MILFOS_BINARY;
    }
    using std::filesystem::perms;
    // Opens the test's directory to everyone, so that only the permissions set further down can
    // stand in the game's way.
    std::filesystem::permissions(dir.path(), perms::all);
    const auto home = dir.path() / "home";
    std::filesystem::create_directories(home);
    // Reading and entering are allowed to all and writing to nobody, not even the owner, so the
    // result is the same when the test's own user runs the game.
    std::filesystem::permissions(home, perms::owner_read | perms::owner_exec | perms::group_read |
                                           perms::group_exec | perms::others_read |
                                           perms::others_exec);
    auto noHome = run("--headless --demo --frames 2",
                      asAnUnprivilegedUser() + " env -u XDG_DATA_HOME HOME=" + home.string());
    EXPECT_EQ(noHome.status, 1) << noHome.output;
    EXPECT_NE(noHome.output.find("Permission denied"), std::string::npos) << noHome.output;

    const auto saveDir = dir.path() / "save";
    // Makes the save with the test's own rights, while it can still be written.
    ASSERT_EQ(run(headless() + " --frames 2").status, 0);
    std::filesystem::permissions(saveDir, perms::all);
    // The directory and the lock file stay writable, so the lock can be taken and the read-only
    // save.db is the one obstacle left.
    std::filesystem::permissions(saveDir / "save.lock", perms::all);
    std::filesystem::permissions(saveDir / "save.db",
                                 perms::owner_read | perms::group_read | perms::others_read);
    const std::string before = fileBytes(saveDir / "save.db");
    auto readOnly = run(headless() + " --frames 30", asAnUnprivilegedUser());
    EXPECT_EQ(readOnly.status, 1) << readOnly.output;
    EXPECT_NE(readOnly.output.find("left untouched"), std::string::npos) << readOnly.output;
    EXPECT_EQ(fileBytes(saveDir / "save.db"), before);
}

// The lines of a CSV file, each split at its commas.
std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Starting with one empty field makes an empty line one field, and "a,,b" becomes "a", ""
        // and "b". A quote has no special meaning here, so a comma inside quotes splits as well.
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == ',') {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

TEST_F(MilfosRun, AutoplayPlaysTheStoryOnAndTheSameSeedGivesTheSameSteps) {
    std::string steps[2];
    // Both runs have the same seed and clock but a save and a report of their own, so the second
    // cannot profit from the first.
    for (int i = 0; i < 2; ++i) {
        const auto report = dir.path() / ("report" + std::to_string(i));
        // Three minutes of game time: a fast session, then a jump.
        auto result = run(
            "--autoplay fast --autoplay-days 0.002 --seed 5 --now 1800000000 "
            "--save-dir " +
            (dir.path() / ("save" + std::to_string(i))).string() + " --report " + report.string());
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("autoplay fast: day "), std::string::npos) << result.output;

        const auto stepRows = readCsv(report / "steps.csv");
        // A heading and at least two steps, so that the comparisons of neighbouring rows below
        // have something to work on.
        ASSERT_GE(stepRows.size(), 3U) << "the story counter never rose";
        EXPECT_EQ(stepRows[0],
                  (std::vector<std::string>{"step", "kind", "game_seconds", "since_previous",
                                            "played_since_previous"}));
        // Starts at row 2: row 0 is the heading, and row 1 has no step before it.
        for (std::size_t r = 2; r < stepRows.size(); ++r) {
            EXPECT_GT(std::stoi(stepRows[r][0]), std::stoi(stepRows[r - 1][0]));
        }
        // Time played since the last step is part of all the time since then, so column 4 cannot
        // exceed column 3. The 0.01 leaves room for rounded figures.
        for (std::size_t r = 1; r < stepRows.size(); ++r) {
            EXPECT_LE(std::stod(stepRows[r][4]), std::stod(stepRows[r][3]) + 0.01)
                << "more play than time, row " << r;
        }

        const auto paceRows = readCsv(report / "pace.csv");
        ASSERT_GE(paceRows.size(), 4U);
        double lastTime = 0;
        for (std::size_t r = 1; r < paceRows.size(); ++r) {
            // A short row has to end the test, since the columns are indexed without a check
            // further down.
            ASSERT_EQ(paceRows[r].size(), paceRows[0].size()) << "row " << r;
            const double time = std::stod(paceRows[r][0]);
            EXPECT_GE(time, lastTime) << "row " << r;
            lastTime = time;
        }
        // 0.002 days of 86400 s are 172.8 s, and the last row has to lie within a second of that.
        EXPECT_NEAR(lastTime, 0.002 * 24 * 60 * 60, 1);
        // Finds a column by its heading, so the checks do not depend on the order of the columns.
        const auto column = [&](const std::string& name) {
            auto at = std::find(paceRows[0].begin(), paceRows[0].end(), name);
            EXPECT_NE(at, paceRows[0].end()) << name;
            return static_cast<std::size_t>(at - paceRows[0].begin());
        };
        EXPECT_GT(std::stoi(paceRows.back()[column("story")]),
                  std::stoi(paceRows[1][column("story")]));
        EXPECT_GT(std::stod(paceRows.back()[column("gross")]), 0) << "nothing was made";
        EXPECT_GT(std::stoi(paceRows.back()[column("factories")]), 0);
        EXPECT_GE(std::stoi(paceRows.back()[column("items")]), 0);
        EXPECT_EQ(paceRows.back()[column("event")], "stop");

        std::ifstream summary(report / "summary.txt");
        const std::string text(std::istreambuf_iterator<char>(summary), {});
        EXPECT_NE(text.find("round 1 ending: not reached"), std::string::npos) << text;
        EXPECT_NE(text.find("stopped: game time limit"), std::string::npos) << text;
        EXPECT_EQ(pngSize(report / "pace.png"), (std::pair<uint32_t, uint32_t>{1280, 720}));

        std::ifstream in(report / "steps.csv");
        // The text is kept as it is, so the comparison after the loop covers the times of the
        // steps too and not just their numbers.
        steps[i].assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(steps[0], steps[1]);
}

TEST_F(MilfosRun, HelpAndVersion) {
    auto help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    auto version = run("--version");
    EXPECT_EQ(version.status, 0);
    // rfind with a start of 0 can match only at the very beginning, so this asks for a prefix.
    EXPECT_EQ(version.output.rfind("milfos ", 0), 0U) << version.output;
}

// A save as a player's earlier run left it, past the opening and the tutorial.
void writeSave(const std::filesystem::path& dir, const std::function<void(kiln::Store&)>& fill) {
    std::filesystem::create_directories(dir);
    kiln::Store store(dir / "save.db");
    store.setInt("openningDoneFlg", 1);
    store.setInt("tutorialConditions", 6);
    // fill runs after the two defaults and can set them to something else.
    fill(store);
    // Commits without waiting for the interval between commits. The store then goes out of scope
    // with the function, so it is gone before a game is started on the same file.
    store.commitNow();
}

std::vector<nlohmann::json> readHostLog(const std::filesystem::path& path) {
    std::vector<nlohmann::json> calls;
    std::ifstream in(path);
    // Each line of the log is a JSON object of its own. A malformed line makes parse throw, which
    // fails the test, while a file that is missing gives an empty list.
    for (std::string line; std::getline(in, line);) {
        calls.push_back(nlohmann::json::parse(line));
    }
    return calls;
}

// The ids of the notice calls of that method, in order.
std::vector<int> noticeIds(const std::vector<nlohmann::json>& calls, const std::string& method) {
    std::vector<int> ids;
    for (const auto& call : calls) {
        if (call["method"] == method) {
            EXPECT_TRUE(call["answered"].get<bool>()) << call.dump();
            // The id is the last argument, so calls with different numbers of arguments are read
            // alike. An unanswered call is reported as a failure above, yet its id still joins the
            // list.
            ids.push_back(call["args"].back().get<int>());
        }
    }
    return ids;
}

// A test prepares save() with writeSave, lets play() run the automatic player on it, and then
// reads the outcome from the store and from the tables in report(). A test that plays more than
// once has to remove them in between.
class MilfosAutoplay : public MilfosRun {
protected:
    std::filesystem::path save() const { return dir.path() / "save"; }
    std::filesystem::path report() const { return dir.path() / "report"; }
    // By default a fast player for the first three quarters of a minute of game time.
    Result play(const std::string& profile = "fast", double days = 0.0005,
                const std::string& more = "") const {
        // std::to_string writes six decimals, so 0.0005 becomes 0.000500, or 43.2 s; days under
        // half a millionth would turn into 0.
        return run("--autoplay " + profile + " --autoplay-days " + std::to_string(days) +
                   " --seed 3 --now 1800000000 --save-dir " + save().string() + " --report " +
                   report().string() + " " + more);
    }
};

TEST_F(MilfosAutoplay, BuysWhatPaysForItselfSoonestWhereverItSits) {
    // stored pairs a key with the text it must have after the run, or with nullopt when it must
    // not be in the save, as for a booster that was left unbought.
    struct Case {
        const char* what;
        std::function<void(kiln::Store&)> fill;
        std::vector<std::pair<std::string, std::optional<std::string>>> stored;
    };
    const Case cases[] = {
        // The nuclear plant pays back in 98 s, the best of all kinds, and its
        // button is off the bottom of the screen that the stage opens on.
        {"a factory low on the stage",
         [](kiln::Store& s) { s.setDouble("_chinsuko", 2e7); },
         {{"70008", "1"}}},
        // With the factor 20 already on the craftsmen, the factor-2 booster
        // brings nothing, cheap as it is; the rain cloud doubles 30 politicians.
        {"the booster that adds the most, not the cheapest",
         [](kiln::Store& s) {
             s.setInt("70000", 99);
             s.setInt("FactoryRate0", 20);
             s.setString("soldOut10", "true");
             s.setInt("70003", 30);
             s.setDouble("_chinsuko", 30000);
         },
         {{"soldOut18", "true"}, {"soldOut9", std::nullopt}, {"FactoryRate3", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the save, or what one case bought would still be owned in the next.
        std::filesystem::remove_all(save());
        writeSave(save(), c.fill);
        auto result = play();
        ASSERT_EQ(result.status, 0) << result.output;
        for (const auto& [key, value] : c.stored) {
            EXPECT_EQ(storedValue(save() / "save.db", key), value) << key;
        }
    }
}

// Counts near the largest int, taps and shells at the smallest, a stock far
// below 0: the player plays it through without undefined behaviour (the
// sanitizer build stops on any), and the report adds the units up as they are.
TEST_F(MilfosAutoplay, PlaysASaveOfHostileCounts) {
    writeSave(save(), [](kiln::Store& s) {
        s.setInt("70000", INT_MAX);
        s.setInt("70001", INT_MAX);
        s.setInt("_shotShell", INT_MIN);
        s.setInt("_shooter", INT_MIN);
        s.setDouble("_chinsuko", -1e308);
    });
    auto result = play();
    ASSERT_EQ(result.status, 0) << result.output;
    const auto rows = readCsv(report() / "pace.csv");
    // 4294967294 is 2 * 2147483647, the two counts of INT_MAX added up, which no int can hold. One
    // row with that sum is enough. The size is checked first, so a shorter row is passed over and
    // not read past its end.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& row) {
        return row.size() > 5 && row[5] == "4294967294";
    })) << "the factories column";
}

// With this seed the movie icon drifts over the first invader about 68 s in,
// so the tap meant for the invader opens the offer of a movie, which takes
// every touch until it is answered.
TEST_F(MilfosAutoplay, DeclinesTheOfferOfAMovieAndPlaysOn) {
    writeSave(save(), [](kiln::Store&) {});
    // 0.0015 days are 129.6 s, which leaves about a minute of play after the offer opens.
    auto result = play("active", 0.0015);
    ASSERT_EQ(result.status, 0) << result.output;
    const auto taps = storedValue(save() / "save.db", "_tapSubmarine");
    ASSERT_TRUE(taps);
    // An offer left open would swallow the taps that follow, so a high count shows that it was
    // answered and play went on.
    EXPECT_GT(std::stoi(*taps), 500);
    EXPECT_EQ(storedValue(save() / "save.db", "_scenario_complete_flag"), "4");
}

TEST_F(MilfosAutoplay, ReadsTheLastTalkIntoTheEndingAndStartsTheSecondRound) {
    writeSave(save(), [](kiln::Store& s) {
        // At 66 the save stands one step before 67, the talk that leads into the ending.
        s.setInt("_scenario_complete_flag", 66);
        s.setDouble("_grossChinsuko", 1.9e13);
        s.setDouble("_chinsuko", 1e12);
    });
    auto result = play();
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(storedValue(save() / "save.db", "_gameRound"), "2");

    const auto steps = readCsv(report() / "steps.csv");
    ASSERT_GE(steps.size(), 3U);
    EXPECT_EQ(steps[1][0], "67");
    EXPECT_EQ(steps[2][0], "1") << "the second round's first talk";
    std::vector<std::string> events;
    for (const auto& row : readCsv(report() / "pace.csv")) {
        // The event is the last column of a row. Rows without one and the moves to and from the
        // background are left out, so that the four events sought below can follow each other
        // directly.
        if (!row.back().empty() && row.back() != "background" && row.back() != "foreground") {
            events.push_back(row.back());
        }
    }
    const std::vector<std::string> from67{"story 67", "ending 1", "round 2", "story 1"};
    // std::search wants the four events side by side and in this order, but lets others come
    // before and after them.
    EXPECT_NE(std::search(events.begin(), events.end(), from67.begin(), from67.end()), events.end())
        << ::testing::PrintToString(events);
    std::ifstream summary(report() / "summary.txt");
    const std::string text(std::istreambuf_iterator<char>(summary), {});
    EXPECT_EQ(text.find("round 1 ending: not reached"), std::string::npos) << text;
}

// The English story turns its pages with the same taps: from the first
// round's last steps through the ending into the second round, the player
// makes the same steps at the same moments in either language.
TEST_F(MilfosAutoplay, TheLastStepsOfARoundAreTheSameInEnglish) {
    std::map<std::string, std::string> steps;
    for (const std::string language : {"ja", "en"}) {
        // Both languages have to start from the same save and an empty report, or the second run
        // would go on from where the first ended.
        std::filesystem::remove_all(save());
        std::filesystem::remove_all(report());
        writeSave(save(), [](kiln::Store& s) {
            s.setInt("_scenario_complete_flag", 64);
            s.setDouble("_grossChinsuko", 1.9e13);
            s.setDouble("_chinsuko", 1e12);
        });
        // 0.003 days are 259.2 s of game time, six times the default, to get through the ending
        // and into the next round.
        auto result = play("fast", 0.003, "--lang " + language);
        ASSERT_EQ(result.status, 0) << result.output;
        std::ifstream in(report() / "steps.csv");
        steps[language] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Five line ends mean the heading and at least four steps. Without this, two tables that were
    // equally empty would pass as the same.
    EXPECT_GE(std::count(steps["ja"].begin(), steps["ja"].end(), '\n'), 5) << steps["ja"];
    EXPECT_EQ(steps["en"], steps["ja"]);
}

// A resumed save goes on from where it stands: past the first ending it starts
// the second round, and in the second round its ending is the one that stops.
TEST_F(MilfosAutoplay, AResumedSaveGoesOnFromTheRoundItIsIn) {
    // roundAfter is 2 in both cases for different reasons: the first save moves on from round 1,
    // and the second is in round 2 already and stops at that round's ending. In neither does the
    // run itself reach the ending of round 1, and the summary says so.
    struct Case {
        const char* what;
        std::function<void(kiln::Store&)> fill;
        const char* roundAfter;
        std::vector<std::string> summaryLines;
    };
    const Case cases[] = {
        {"the first ending already seen",
         [](kiln::Store& s) {
             s.setInt("_scenario_complete_flag", 68);
             s.setInt("_ending", 1);
         },
         "2",
         {"round 1 ending: not reached"}},
        {"the second round's last talk ahead",
         [](kiln::Store& s) {
             s.setInt("_gameRound", 2);
             s.setInt("_timeSpeed", 10);
             s.setInt("_scenario_complete_flag", 67);
             s.setDouble("_grossChinsuko", 2.1e13);
             s.setDouble("_chinsuko", 1e12);
         },
         "2",
         {"round 1 ending: not reached", "stopped: round 2 ending"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(save());
        std::filesystem::remove_all(report());
        writeSave(save(), c.fill);
        auto result = play();
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(storedValue(save() / "save.db", "_gameRound"), c.roundAfter);
        std::ifstream summary(report() / "summary.txt");
        const std::string text(std::istreambuf_iterator<char>(summary), {});
        for (const std::string& line : c.summaryLines) {
            // The line break is part of what is sought, so the summary's line has to end there and
            // cannot go on with more text.
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
        }
    }
}

// The same moment that headless() passes as --now, here as a number, so that tests can reckon
// times before and after it.
constexpr int64_t kNow = 1'800'000'000;

// Plays the game itself, without --demo, and logs its calls to the host, so a test can check both
// what the save holds and what the host was asked to do.
class MilfosAway : public MilfosRun {
protected:
    std::filesystem::path save() const { return dir.path() / "save"; }
    std::filesystem::path log() const { return dir.path() / "host.jsonl"; }
    std::string game(const std::string& more) const {
        return "--headless --seed 7 --now " + std::to_string(kNow) + " --save-dir " +
               save().string() + " --host-log " + log().string() + " " + more;
    }
    double stock() const {
        auto text = storedValue(save() / "save.db", "_chinsuko");
        // -1 stands for a missing save or key, so that it does not pass for a stock of 0.
        return text ? std::stod(*text) : -1;
    }
};

TEST_F(MilfosAway, AnHourAwayAtRate100StartsWith7200More) {
    writeSave(save(), [](kiln::Store& s) {
        // The save was left 3600 s before the clock of the run. At a rate of 100 the absence
        // brings 7200, or 2 a second, which on top of the 50 makes the 7250 expected below.
        s.setInt64("EnterBgTimeAt", kNow - 3600);
        s.setFloat("_productRate", 100);
        s.setDouble("_chinsuko", 50);
    });
    auto result = run(game("--frames 1"));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(stock(), 7250);
    auto calls = readHostLog(log());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0]["method"], "setup");
    auto cancels = noticeIds(calls, "cancelLocalNotification");
    // At least nine, because the next check copies the first nine ids and would run past the end
    // of a shorter list. Later cancels are allowed.
    ASSERT_GE(cancels.size(), 9u);
    EXPECT_EQ(std::vector<int>(cancels.begin(), cancels.begin() + 9),
              (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 202}));
    EXPECT_EQ(calls[1]["t"], 0.0) << "on launch, before the first frame";
}

TEST_F(MilfosAway, AHeadlessRunThatEndsLeavesTheAppAndSchedulesTheNineNotices) {
    writeSave(save(), [](kiln::Store& s) {
        s.setFloat("_productRate", 100);
        s.setDouble("_chinsuko", 1000);
        s.setDouble("_maxPossessionChinsuko", 1000 + 100 * 3600);
    });
    ASSERT_EQ(run(game("--frames 1")).status, 0);
    // The moment of leaving is kept in whole seconds, so a run of one frame still leaves at kNow.
    EXPECT_EQ(storedValue(save() / "save.db", "EnterBgTimeAt"), std::to_string(kNow));
    auto calls = readHostLog(log());
    // The list is compared as a whole, so a tenth notice or one scheduled twice fails as well.
    EXPECT_EQ(noticeIds(calls, "showLocalNotification"),
              (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 202}));
    EXPECT_EQ(calls.back()["method"], "pause") << "analytics pause ends the leave";

    // The next launch an hour later adds the absence, once.
    ASSERT_EQ(run("--headless --now " + std::to_string(kNow + 3600) + " --frames 1 --save-dir " +
                  save().string())
                  .status,
              0);
    // An hour at a rate of 100 adds 7200 to the 1000. Counted twice it would come to 1000 + 14400
    // = 15400.
    EXPECT_EQ(stock(), 1000 + 7200);
}

TEST_F(MilfosAway, NoticesDueWhileAwayAreShownOnlyWhenThePlayerAllowsThem) {
    // The clock jumps 21600 s, or six hours, between leaving and coming back, so notices fall due
    // while the app is away.
    auto script = write("away.txt",
                        "at 0.5 background\n"
                        "at 1 clock +21600\n"
                        "at 2 foreground\n"
                        "at 3 quit\n");
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        std::filesystem::remove_all(save());
        // The flag is the only difference between the two passes, so it alone can decide whether
        // the notice is shown.
        writeSave(save(),
                  [allowed](kiln::Store& s) { s.setBool("localNotificationFlg", allowed); });
        auto result = run(game("--script " + script.string()));
        ASSERT_EQ(result.status, 0) << result.output;
        const bool shown =
            result.output.find("notification: うこん出現！ちんすこうが破壊されてしまいます！") !=
            std::string::npos;
        EXPECT_EQ(shown, allowed) << result.output;
        EXPECT_EQ(result.output.find("notification: 自動迎撃"), std::string::npos);
        auto calls = readHostLog(log());
        // The script leaves the app once and the end of the run leaves it again, with 8 notices
        // scheduled each time. The count is the same in both passes, so the player's setting
        // governs the showing and not the scheduling.
        EXPECT_EQ(noticeIds(calls, "showLocalNotification").size(), 16u) << "two leaves";
    }
}

TEST_F(MilfosAway, TheStoreAlertIsAnsweredByTheCommandLineHeadless) {
    // flag is what popUpDoneFlg must hold afterwards. Without an option nothing is stored; either
    // answer stores 1, and only answer 1 opens the store's page.
    struct Case {
        std::string option;
        std::optional<std::string> flag;
        bool opensStore;
    };
    const Case cases[] = {
        {"", std::nullopt, false},
        {"--alert-answer 2", "1", false},
        {"--alert-answer 1", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // popUpDoneFlg must be missing at the start of each case, or an answer stored by the one
        // before would pass for this one's.
        std::filesystem::remove_all(save());
        writeSave(save(), [](kiln::Store& s) { s.setDouble("_chinsuko", 2000); });
        // The main scene asks as it opens, after a tap on the title past its splash.
        auto result =
            run(game("--seconds 5 --script " + write("title.txt", "at 3.2 tap 360 640\n").string() +
                     " " + c.option));
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("store alert: "), std::string::npos) << result.output;
        EXPECT_EQ(storedValue(save() / "save.db", "popUpDoneFlg"), c.flag);
        // Two truth values are compared, so a link opened without being wanted fails just as one
        // that is missing.
        EXPECT_EQ(result.output.find("open link: https://play.google.com/store/apps/") !=
                      std::string::npos,
                  c.opensStore)
            << result.output;
    }
}

// The language comes from the first locale variable that is set, unless
// --lang says otherwise; the store alert's question shows which one spoke.
TEST_F(MilfosAway, TheLocaleOrTheLangOptionChoosesTheLanguage) {
    struct Case {
        std::string environment;
        std::string option;
        std::string says;
    };
    const std::string english = "store alert: Are you enjoying Milfos?";
    const std::string japanese = "store alert: ミルフォスを楽しんでいただけていますか？";
    // Each environment comes after the Japanese default of run() and so replaces it, and the third
    // case removes all three variables. In the last two the locale and --lang name different
    // languages, which shows that the option wins.
    const Case cases[] = {
        {"LANG=en_US.UTF-8", "", english},
        {"LANG=C.UTF-8", "", english},
        {"env -u LC_ALL -u LC_MESSAGES -u LANG", "", english},
        {"LC_MESSAGES=ja_JP.UTF-8 LANG=en_US.UTF-8", "", japanese},
        {"LC_ALL=en_GB.UTF-8", "--lang ja", japanese},
        {"LANG=ja_JP.UTF-8", "--lang en", english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment + " " + c.option);
        std::filesystem::remove_all(save());
        // The same stock of 2000 as in the store alert's test, so that the question comes up and
        // its wording can be read from the output.
        writeSave(save(), [](kiln::Store& s) { s.setDouble("_chinsuko", 2000); });
        auto result =
            run(game("--seconds 5 --script " + write("title.txt", "at 3.2 tap 360 640\n").string() +
                     " " + c.option),
                c.environment);
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
}

}  // namespace

#endif
