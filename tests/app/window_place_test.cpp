/*
 * Checks how the window's place is kept between runs: its text form, the file that holds it, the
 * layout chosen from it, and the path where it lives. The tests follow the data from text through
 * parsing to a WindowPlace, then from a loaded place and the present screens to a position, a size
 * and a note. Bad input has to give no place and a message that names the cause. The last test
 * changes the process's environment and puts it back, as other tests in the same process would see
 * the change.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/window_place.h"
#include "tests/harness/harness.h"

namespace {

using kiln::WindowPlace;
using milfos::app::chooseLayout;
using milfos::app::parseWindowPlace;

TEST(WindowPlace, ReadsTheFileItWritesAndToleratesAHandEdit) {
    // The negative x stands for a window partly left of the first screen, which must survive the
    // round trip like any other value.
    const WindowPlace place{-40, 25, 541, 962, true};
    std::string error;
    EXPECT_EQ(parseWindowPlace(milfos::app::windowPlaceText(place), error), place) << error;
    // One text holds several liberties at once: a comment, Windows line ends, a blank line, spaces
    // round a key and its value, and an unknown key. Each has to be passed over without spoiling
    // the five known values.
    auto edited = parseWindowPlace(
        "# mine\r\n\n  width = 400\r\nheight=700\nx=10\ny=20\nfullscreen=0\nzoom=3\n", error);
    EXPECT_EQ(edited, (WindowPlace{10, 20, 400, 700, false})) << error;
}

TEST(WindowPlace, ABrokenOrAbsurdTextIsNoPlace) {
    const std::string good = "x=10\ny=20\nwidth=400\nheight=700\nfullscreen=0\n";
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"", "no x"},
        {"x=10\ny=20\nwidth=400\nfullscreen=0\n", "no height"},
        {"x=10\ny=20\nwidth=400\nheight\nfullscreen=0\n", "line 4 is not \"key=value\""},
        {good + "x=11\n", "line 6: x is given twice"},
        {"x=ten\n" + good, "line 1: x wants a whole number"},
        {"x=5000000\n", "x wants a whole number from -1000000 to 1000000"},
        {"width=50\n", "width wants a whole number from 90 to 16384"},
        {"height=99999\n", "height wants a whole number from 160 to 16384"},
        {"fullscreen=yes\n", "fullscreen wants a whole number from 0 to 1"},
        {"y=2.5\n", "y wants a whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseWindowPlace(c.text, error)) << c.text;
        // The expected words are only a part of the message, so a case can leave out the line
        // number or the range where it isn't the point.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(WindowPlace, TheFileIsSavedWholeAndABadOneIsIgnoredWithOneLine) {
    milfos::test::TempDir dir;
    // Neither folder above the file exists yet, so the save further down also has to create them.
    const auto file = dir.path() / "config" / "milfos" / "window.conf";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(milfos::app::loadWindowPlace(file)) << "none yet";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a missing file is no news";

    const WindowPlace place{100, 50, 300, 533, false};
    ASSERT_TRUE(milfos::app::saveWindowPlace(file, place));
    EXPECT_EQ(milfos::app::loadWindowPlace(file), place);
    // No partial file may be left beside the real one after a successful save.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The 5000 signs form one long comment line. Without a size limit the text would fail for its
    // missing keys instead, so the expected message shows that the limit is checked first.
    const Case cases[] = {
        {"broken", "x=1\ny=2\nwidth=banana\n", "line 3: width wants"},
        {"too large to be ours", std::string(5000, '#'), "larger than 4096 bytes"},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(milfos::app::loadWindowPlace(file)) << c.what;
        std::string said = ::testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the line begins with this text.
        EXPECT_EQ(
            said.rfind("milfos: ignoring the remembered window in " + file.string() + ": ", 0), 0U)
            << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.what << " -> " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what;
    }

    // A FIFO in its place is refused at once, not waited on; a link in its
    // place is never written through.
    std::filesystem::remove(file);
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a plain open in the loader would hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(milfos::app::loadWindowPlace(file));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a regular file"),
              std::string::npos);
    std::filesystem::remove(file);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the link is made. The read further down then shows whether the save went through the link.
    std::ofstream(dir.path() / "victim") << "someone's file";
    std::filesystem::create_symlink(dir.path() / "victim", file);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(milfos::app::saveWindowPlace(file, place));
    ::testing::internal::GetCapturedStderr();
    std::ifstream victim(dir.path() / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "someone's file");

    // A plain file stands where the parent folder should be, so the folder can't be made and the
    // save has to fail with a message.
    std::ofstream(dir.path() / "plain") << "a file, not a folder";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(milfos::app::saveWindowPlace(dir.path() / "plain" / "window.conf", place));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot remember the window's place"),
              std::string::npos);
}

TEST(WindowPlace, TheLayoutKeepsWhatTheScreensNowCanShow) {
    // A 1920 x 1080 screen with a 1280 x 1024 one to its right.
    const std::vector<SDL_Rect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // An empty position or size in the expected part means that the layout gives none. Position
    // and size are judged apart, so one can be kept while the other is dropped.
    struct Case {
        const char* what;
        std::optional<float> scale;
        std::optional<WindowPlace> remembered;
        std::optional<SDL_Point> position;
        std::optional<SDL_Point> size;
        bool fullscreen;
        const char* note;  // "" for none
    };
    // The second screen spans x 1920 to 3199. A window at (3100, 900) still shows 100 by 124
    // points there and keeps its position, while one at x 4000 shows nothing. At y -940 a height
    // of 962 leaves 22 rows in view, which is too little to count. A size of 2000 x 1500 fits
    // neither screen, so the size goes but a visible position stays. A scale of 0.5 makes the
    // design's 720 x 1280 into 360 x 640.
    const Case cases[] = {
        {"nothing remembered", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, ""},
        {"on the first screen", std::nullopt, WindowPlace{100, 50, 541, 962, false},
         SDL_Point{100, 50}, SDL_Point{541, 962}, false, ""},
        {"on the second screen, fullscreen", std::nullopt, WindowPlace{2000, 10, 541, 962, true},
         SDL_Point{2000, 10}, SDL_Point{541, 962}, true, ""},
        {"mostly off the edge, still grabbable", std::nullopt,
         WindowPlace{3100, 900, 541, 962, false}, SDL_Point{3100, 900}, SDL_Point{541, 962}, false,
         ""},
        {"a screen that is gone", std::nullopt, WindowPlace{4000, 50, 541, 962, false},
         std::nullopt, SDL_Point{541, 962}, false, "lies off every screen now; it opens centred"},
        {"a sliver above the top", std::nullopt, WindowPlace{100, -940, 541, 962, false},
         std::nullopt, SDL_Point{541, 962}, false, "lies off every screen now"},
        {"larger than every screen", std::nullopt, WindowPlace{0, 0, 2000, 1500, false},
         SDL_Point{0, 0}, std::nullopt, false, "larger than every screen now"},
        {"larger and gone", std::nullopt, WindowPlace{-9000, 0, 2000, 1500, false}, std::nullopt,
         std::nullopt, false, "larger than every screen and lies off them now"},
        {"a scale asked for wins over the size", 0.5f, WindowPlace{100, 50, 541, 962, false},
         SDL_Point{100, 50}, SDL_Point{360, 640}, false, ""},
        {"a scale and nothing remembered", 0.5f, std::nullopt, std::nullopt, SDL_Point{360, 640},
         false, ""},
    };
    // SDL_Point has no equality operator, so the optionals can't be compared directly. Once both
    // are known to be filled or empty alike, looking at the first is enough.
    auto same = [](const std::optional<SDL_Point>& a, const std::optional<SDL_Point>& b) {
        return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string note;
        auto layout = chooseLayout(c.scale, c.remembered, screens, note);
        EXPECT_TRUE(same(layout.position, c.position));
        EXPECT_TRUE(same(layout.size, c.size));
        EXPECT_EQ(layout.fullscreen, c.fullscreen);
        // An empty text is found in every string, so "no note" needs an exact comparison rather
        // than the search used below.
        if (*c.note == '\0') {
            EXPECT_EQ(note, "");
        } else {
            EXPECT_NE(note.find(c.note), std::string::npos) << note;
        }
    }
}

TEST(WindowPlace, TheFileLivesInTheConfigDirectory) {
    // The value is copied because the pointer from getenv may stop being valid once the variable
    // is set again or removed.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = keep("XDG_CONFIG_HOME");
    const auto home = keep("HOME");
    // getpwuid returns storage that a later call may overwrite, so the directory is copied into a
    // path at once.
    const std::filesystem::path passwdHome = getpwuid(getuid())->pw_dir;
    // A null pointer means that the variable is unset, which differs from one set to an empty
    // text.
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> file;
    };
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME, and a relative HOME in favour
    // of the password database. Otherwise the file's place would depend on the directory the
    // program was started from.
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/milfos/window.conf"},
        {"relative/cfg", "/home/u", "/home/u/.config/milfos/window.conf"},
        {nullptr, "/home/u", "/home/u/.config/milfos/window.conf"},
        // No HOME: the password database's home, never the working directory.
        {nullptr, nullptr, passwdHome / ".config/milfos/window.conf"},
        {nullptr, "relative", passwdHome / ".config/milfos/window.conf"},
    };
    auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const Case& c : cases) {
        set("XDG_CONFIG_HOME", c.xdg);
        set("HOME", c.home);
        // This check doesn't stop the test when it fails, so the two lines that restore the
        // environment are still reached.
        EXPECT_EQ(milfos::app::windowPlaceFile(), c.file) << (c.xdg ? c.xdg : "(no XDG)");
    }
    set("XDG_CONFIG_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
