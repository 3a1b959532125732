/*
 * Checks how a share leaves the desktop host: the address built for each network, the copy of the
 * screenshot kept in the pictures folder, and the choice of that folder. The address test takes
 * each URL apart with a strict reader and compares what comes back with what went in. The host
 * tests send calls through the registry and look at stdout, stderr and the files left behind. The
 * folder is steered by environment variables, which belong to the whole process, so ScopedEnv
 * undoes each change.
 */
#include "host/desktop/web_share.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/media/image.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/pictures_folder.h"
#include "host/host_call.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

namespace fs = std::filesystem;
using host::ShareNetwork;

constexpr std::string_view kUtil = "jp/co/kavori/nimbobase/UtilImpl";
// Two strings are the text and the link; the form with three adds the picture's path at the end.
constexpr std::string_view kTwo = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kThree = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// A strict reader of a query value: %XX with two hex digits, nothing else
// outside the unreserved set.
std::optional<std::string> decode(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '%') {
            // The cast matters: isalnum is undefined for a negative char, which a byte of UTF-8
            // text can be. A "+" is refused here as well, so a space has to come as %20.
            if (std::isalnum(static_cast<unsigned char>(c)) == 0 &&
                std::string_view("-._~").find(c) == std::string_view::npos) {
                return std::nullopt;
            }
            text += c;
            continue;
        }
        // Both digits have to lie inside the value. For "%4" the size is 2 and i + 2 is 2, so it
        // is refused before value[i + 2] is read.
        if (i + 2 >= value.size() || !std::isxdigit(static_cast<unsigned char>(value[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
            return std::nullopt;
        }
        text += static_cast<char>(std::stoi(std::string(value.substr(i + 1, 2)), nullptr, 16));
        // Skips the two digits; the loop's own ++i steps past the "%". Text in UTF-8 comes back
        // one byte at a time this way.
        i += 2;
    }
    return text;
}

struct SplitUrl {
    std::string page;  // everything before the "?"
    std::map<std::string, std::string> query;
};

// Splits at the one "?" and at every "&" and "="; fails the test when a
// value does not decode.
SplitUrl split(const std::string& url) {
    SplitUrl out;
    const auto mark = url.find('?');
    out.page = url.substr(0, mark);
    // Without a "?" mark is npos, and npos + 1 wraps to 0, so the url is read as a query from its
    // start and substr does not throw.
    std::string_view rest = std::string_view(url).substr(mark + 1);
    while (!rest.empty()) {
        // The last pair has no "&", and min turns npos into the length left. In "text=a&url=b" end
        // is 6, so the pair is "text=a" and 7 characters are dropped. For "url=b" end is 5, and
        // min(6, 5) empties the rest, which ends the loop.
        const auto end = std::min(rest.find('&'), rest.size());
        const std::string_view pair = rest.substr(0, end);
        const auto equals = pair.find('=');
        // Only the first "=" splits the pair. Another one in the value makes decode fail, since it
        // has to come encoded.
        auto value = decode(pair.substr(equals + 1));
        EXPECT_TRUE(equals != std::string_view::npos && value) << url;
        // EXPECT does not stop the test, so a value that failed to decode is stored as an empty
        // string. A repeated key overwrites the earlier value.
        out.query[std::string(pair.substr(0, equals))] = value.value_or("");
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return out;
}

TEST(WebShareUrl, TextAndLinkComeBackExactlyFromTheQueryAlone) {
    const struct {
        ShareNetwork network;
        const char* page;
        const char* textKey;
        const char* linkKey;
    } networks[] = {
        {ShareNetwork::Twitter, "https://twitter.com/intent/tweet", "text", "url"},
        {ShareNetwork::Facebook, "https://www.facebook.com/sharer/sharer.php", "quote", "u"},
        {ShareNetwork::Line, "https://social-plugins.line.me/lineit/share", "text", "url"},
    };
    // Between them the texts hold what would change the query if it went in unencoded: "&" and "="
    // would start or split a pair, "#" would end the query, and "%41" would come back as "A". Line
    // breaks, tabs and Japanese text have to return byte for byte.
    const char* texts[] = {
        "「ミルフォス」\n現在の総生産ちんすこう数：1,234,567 ちんすこう",
        "a b&c=d#e?f/g",
        "\"quoted\" and 'single' %41 +plus+",
        "line\r\nbreak\ttab",
        "&url=https://evil.example/#",
        "",
    };
    const char* links[] = {"https://play.google.com/store/apps/details?id=jp.milfos&hl=ja",
                           "https://example.org/a b#frag", ""};
    for (const auto& n : networks) {
        for (const char* text : texts) {
            for (const char* link : links) {
                const std::string url = host::webShareUrl(n.network, text, link);
                SCOPED_TRACE(url);
                const SplitUrl got = split(url);
                EXPECT_EQ(got.page, n.page);
                EXPECT_EQ(got.query.size(), 2u);
                EXPECT_EQ(got.query.at(n.textKey), text);
                EXPECT_EQ(got.query.at(n.linkKey), link);
                // Looks at the address as written, since decoding would hide a character left
                // unescaped. A space or a line break would also make isWebLink refuse it.
                EXPECT_EQ(url.find_first_of(" \n\r\t\"'#<>"), std::string::npos);
            }
        }
    }
}

// An environment variable set (or unset) for the test's length, put back after.
class ScopedEnv {
public:
    // The old value is copied before set(), because setenv may invalidate the memory getenv points
    // to. A variable that was not set stays nullopt, distinct from an empty one, so the destructor
    // can unset it again.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    // Objects for the same variable may nest: the last one made is destroyed first, and each puts
    // back the value it found.
    ~ScopedEnv() { set(old_); }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            // The 1 lets setenv replace a value that is already there.
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Just the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Points XDG_PICTURES_DIR at a folder for as long as the object lives. The temporary string may go
// at once, since setenv copies it.
class PicturesDir {
public:
    explicit PicturesDir(const fs::path& dir) : env_("XDG_PICTURES_DIR", dir.string()) {}

private:
    ScopedEnv env_;
};

// The members are built before the constructor's body runs, so capture already has its path when
// the picture is saved there. Their order matters: capture is made from writable and setPictures
// from pictures, and on the way out the variable is put back before pictures is destroyed.
class WebShareHost : public ::testing::Test {
protected:
    WebShareHost() {
        // Four bytes a pixel: 360 * 640 * 4 = 921,600 bytes of 90. Raising the first byte to 255
        // keeps the picture from being one flat colour.
        kiln::Image frame{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight * 4, 90)};
        frame.rgba[0] = 255;
        kiln::savePng(frame, capture.string());
    }
    std::vector<fs::path> keptPictures() {
        std::vector<fs::path> kept;
        // directory_iterator throws on a folder that does not exist, so a share that kept nothing
        // gives an empty list. The order of the entries is not fixed.
        if (fs::exists(pictures.path() / "Milfos")) {
            for (const auto& entry : fs::directory_iterator(pictures.path() / "Milfos")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;
    milfos::test::HostCalls calls;
    host::DesktopHost desktop{{.headless = true}};
    milfos::test::TempDir writable;
    milfos::test::TempDir pictures;
    PicturesDir setPictures{pictures.path()};
    fs::path capture = writable.path() / "screenshot.png";
};

TEST_F(WebShareHost, WithAPictureACopyGoesToPicturesAndThePageOpens) {
    for (const char* method :
         {"execTweetWithImage", "execFacebookWithImage", "execLineWithImage"}) {
        testing::internal::CaptureStdout();
        // The three shares run back to back into one folder, so the copies need different names
        // even within the same second.
        host::callVoid({kUtil, method, kThree}, {"text", "https://example.org/", capture.string()});
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("the picture is in " + (pictures.path() / "Milfos").string()),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("open link: https://"), std::string::npos) << out;
    }
    const auto kept = keptPictures();
    ASSERT_EQ(kept.size(), 3u) << "one copy a share, none overwritten";
    for (const fs::path& copy : kept) {
        EXPECT_TRUE(copy.filename().string().starts_with("milfos-")) << copy;
        EXPECT_EQ(copy.extension(), ".png");
        // Decoding the copy shows that it is a whole picture and not just a file with the right
        // name.
        auto image = kiln::decodeImageFile(copy.string());
        ASSERT_NE(image, nullptr) << copy;
        EXPECT_EQ(image->width, kWidth);
        EXPECT_EQ(image->height, kHeight);
    }
    EXPECT_TRUE(fs::exists(capture)) << "the game removes its own capture";
}

TEST_F(WebShareHost, WithoutAPictureOnlyThePageOpens) {
    testing::internal::CaptureStdout();
    host::callVoid({kUtil, "execLine", kTwo}, {"a&b", "https://example.org/"});
    // The whole output is compared, so this also fixes the order of the query (url before text for
    // this network) and shows that no line about a picture is printed. The "&" in the text comes
    // out as %26.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "open link: "
              "https://social-plugins.line.me/lineit/share?url=https%3A%2F%2Fexample.org%2F&text=a%"
              "26b (headless: not opened)\n");
    EXPECT_TRUE(keptPictures().empty());
}

TEST_F(WebShareHost, AnUnwritablePicturesFolderSaysSoOnceAndStillShares) {
    // A plain file stands in the folder's place, so making "Milfos" under it fails for every user.
    // Taking away write permission would not stop root.
    const fs::path notAFolder = pictures.path() / "file";
    std::ofstream(notAFolder) << "x";
    // Lies over the fixture's setPictures for this test and is destroyed before it, so the
    // variables are put back in the right order.
    PicturesDir blocked(notAFolder);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    host::callVoid({kUtil, "execTweetWithImage", kThree}, {"t", "https://l/", capture.string()});
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    // Each message ends in a line break, so counting those counts the messages.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("the picture is not kept"), std::string::npos) << err;
    EXPECT_NE(out.find("open link: https://twitter.com/intent/tweet?text=t&url="),
              std::string::npos)
        << out;
}

TEST_F(WebShareHost, RemoveFileDeletesAFileAndNothingElse) {
    host::callVoid({kUtil, "removeFile", "(Ljava/lang/String;)V"}, {capture.string()});
    EXPECT_FALSE(fs::exists(capture));
    const fs::path folder = writable.path() / "folder";
    fs::create_directory(folder);
    testing::internal::CaptureStderr();
    host::callVoid({kUtil, "removeFile", "(Ljava/lang/String;)V"}, {folder.string()});
    // The first call already deleted the capture, so this one names a missing file. Together with
    // the folder that makes two refusals, hence two lines on stderr.
    host::callVoid({kUtil, "removeFile", "(Ljava/lang/String;)V"}, {capture.string()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(folder));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

TEST(PicturesFolder, TheVariableThenTheDesktopsFolderThenHomePictures) {
    milfos::test::TempDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directories(home / ".config");
    // All three variables are set or cleared first, or the settings of the machine running the
    // test would decide the result. HOME serves twice: to find .config and to fill in $HOME inside
    // the file.
    ScopedEnv setHome("HOME", home.string());
    ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv noPictures("XDG_PICTURES_DIR", std::nullopt);
    // A null file means that none is written; expected leaves out the "Milfos" that the check
    // adds. The rows fix that the last matching line wins (a, then b, gives b), that leading
    // spaces and "\r\n" are accepted, that \" inside the quotes is a plain quote, and that
    // "$HOME/" gives home without a trailing slash.
    const struct {
        const char* file;
        fs::path expected;
    } cases[] = {
        {nullptr, home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/画像\"\n", home / "画像"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR=\"/srv/shots\"\n",
         "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\r\n", home / "My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", home / "b"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home},
        // Not in the file's form, or another name: ~/Pictures.
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", home / "Pictures"},
        {"XDG_PICTURES_DIRS=\"/elsewhere\"\n#XDG_PICTURES_DIR=\"/x\"\n", home / "Pictures"},
    };
    for (const auto& c : cases) {
        // Clears the file of the row before. With none there, as on the first row, remove just
        // returns false.
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.file) {
            // The temporary stream closes at the end of the statement, so the text is in the file
            // before it is read.
            std::ofstream(home / ".config" / "user-dirs.dirs") << c.file;
        }
        EXPECT_EQ(host::milfosPicturesFolder(), c.expected / "Milfos")
            << (c.file ? c.file : "no file");
    }

    // The file lives in XDG_CONFIG_HOME when that is set; the variable wins over it.
    fs::create_directories(dir.path() / "config");
    std::ofstream(dir.path() / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/写真\"\n";
    // The last row's file still lies in ~/.config and would give "Pictures", so the answer 写真 can
    // come only from the new place.
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "config").string());
    EXPECT_EQ(host::milfosPicturesFolder(), home / "写真" / "Milfos");
    // The file naming 写真 is still there, so this shows that the variable goes first. Its path is
    // taken as it stands, and "Milfos" is added to it too.
    PicturesDir set("/srv/pics");
    EXPECT_EQ(host::milfosPicturesFolder(), fs::path("/srv/pics/Milfos"));
}

// A relative XDG_CONFIG_HOME is no place, as the desktop's rules say: the
// file in ~/.config holds.
TEST(PicturesFolder, ARelativeConfigHomeIsPassedOver) {
    milfos::test::TempDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/画像\"\n";
    ScopedEnv setHome("HOME", home.string());
    // If "config" were followed, it would lead to the working directory and the file written above
    // would go unread.
    ScopedEnv config("XDG_CONFIG_HOME", "config");
    ScopedEnv noPictures("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(host::milfosPicturesFolder(), home / "画像" / "Milfos");
}

}  // namespace
