/*
 * Turns the arguments into a CommandLine: an action, the options and, on error, one line of text.
 * Flags are matched directly, while options with a value go through a table from name to setter. A
 * setter stores its value and returns an empty string, or returns a phrase for what it wanted,
 * which parseCommandLine builds into the message. Rules between options are checked after the
 * loop, so the order on the command line does not matter to them.
 */
#include "app/options.h"

#include <cmath>
#include <functional>
#include <map>

#include "app/autoplay_profile.h"
#include "engine/base/number_text.h"

namespace milfos::app {

namespace {

constexpr double kFramesPerSecond = 60;
constexpr double kMaxSeconds = 1e9;  // some 30 years of game time
// The last second of the year 9999: times stay far from what 64 bits of
// milliseconds hold.
constexpr double kLatestNow = 253402300799;

using Setter = std::function<std::string(Options&, std::string_view)>;

// Returns an empty string on success and otherwise the expected phrase, leaving out untouched. The
// isfinite test is needed because neither infinity nor NaN is less than 0.
std::string nonNegative(std::string_view value, std::optional<double>& out) {
    auto n = kiln::parseNumber<double>(value);
    if (!n || !std::isfinite(*n) || *n < 0) {
        return "a number of 0 or more";
    }
    out = *n;
    return {};
}

// Any path but an empty one will do.
Setter pathOption(std::optional<std::filesystem::path> Options::*field, const char* expected) {
    // The setter keeps the member pointer and the phrase's address, so the phrase must outlive the
    // table, as a string literal does. An empty path is stored too, but the error then discards
    // these options.
    return [field, expected](Options& o, std::string_view v) -> std::string {
        o.*field = std::filesystem::path(v);
        return v.empty() ? expected : "";
    };
}

// Options that take a value; each setter returns what it expected when the
// value does not do.
const std::map<std::string_view, Setter>& valueOptions() {
    // Built on the first call and shared afterwards. The keys are views, so they must refer to
    // text that lasts, such as literals.
    static const std::map<std::string_view, Setter> options = {
        {"--save-dir", pathOption(&Options::saveDir, "a directory")},
        {"--assets", pathOption(&Options::assetDir, "a directory")},
        {"--seed",
         [](Options& o, std::string_view v) -> std::string {
             // The optional doubles as the test: text that does not parse leaves it empty, and
             // that selects the error phrase.
             o.seed = kiln::parseNumber<uint32_t>(v);
             return o.seed ? "" : "a whole number from 0 to 4294967295";
         }},
        {"--now",
         [](Options& o, std::string_view v) -> std::string {
             // The order matters: o.now is read only after nonNegative has reported success and so
             // filled it.
             if (!nonNegative(v, o.now).empty() || *o.now > kLatestNow) {
                 return "seconds since 1970 from 0 to 253402300799 (the end of the year 9999)";
             }
             return {};
         }},
        {"--frames",
         [](Options& o, std::string_view v) -> std::string {
             o.frames = kiln::parseNumber<uint64_t>(v);
             return o.frames ? "" : "a whole number of frames";
         }},
        {"--seconds",
         [](Options& o, std::string_view v) -> std::string {
             // Parsed into a local first, as the option is kept as frames, not seconds.
             std::optional<double> seconds;
             if (!nonNegative(v, seconds).empty() || *seconds > kMaxSeconds) {
                 return "a number of seconds from 0 to 1000000000";
             }
             // Rounds to the nearest frame: 2.5 seconds gives 150 and 0.01 gives 1. The limit
             // above keeps the product at 6e10 or less, well inside llround's range. This is the
             // field --frames sets too, so the later of the two on the command line wins.
             o.frames = static_cast<uint64_t>(std::llround(*seconds * kFramesPerSecond));
             return {};
         }},
        {"--script", pathOption(&Options::script, "a file")},
        {"--screenshot", pathOption(&Options::screenshot, "a file")},
        {"--host-log", pathOption(&Options::hostLog, "a file")},
        {"--export-save", pathOption(&Options::exportSave, "a file (or - for standard output)")},
        {"--import-save", pathOption(&Options::importSave, "a file")},
        {"--restore-backup",
         [](Options& o, std::string_view v) -> std::string {
             // Only the lower bound is checked here; whether that backup exists is not looked up
             // while parsing.
             auto n = kiln::parseNumber<int>(v);
             o.restoreBackup = n;
             return n && *n >= 1 ? "" : "a backup number from --list-backups";
         }},
        {"--alert-answer",
         [](Options& o, std::string_view v) -> std::string {
             o.alertAnswer = kiln::parseNumber<int>(v);
             return o.alertAnswer ? "" : "a whole number (1 review, 2 never, 0 later)";
         }},
        {"--ads",
         [](Options& o, std::string_view v) -> std::string {
             if (v != "sim" && v != "off") {
                 return "sim or off";
             }
             // Only the two accepted words reach this line, so anything other than sim means off.
             o.ads = v == "sim";
             return {};
         }},
        {"--lang",
         [](Options& o, std::string_view v) -> std::string {
             o.language = kiln::parseLanguage(v);
             return o.language ? "" : "ja or en";
         }},
        {"--autoplay",
         [](Options& o, std::string_view v) -> std::string {
             o.autoplay = std::string(v);
             // The phrase lists the names from the profile code, so a new profile shows up in this
             // message without a change here.
             return findAutoplayProfile(v) ? "" : "a profile: " + autoplayProfileNames();
         }},
        {"--report", pathOption(&Options::report, "a directory")},
        {"--autoplay-days",
         [](Options& o, std::string_view v) -> std::string {
             auto n = kiln::parseNumber<double>(v);
             // Written as a negated range so that NaN is refused: its comparisons are all false,
             // whereas a test for being outside the range would let it pass.
             if (!n || !(*n > 0 && *n <= 10000)) {
                 return "a number of days from 0 to 10000";
             }
             o.autoplayDays = *n;
             return {};
         }},
        {"--scale",
         [](Options& o, std::string_view v) -> std::string {
             auto f = kiln::parseNumber<float>(v);
             if (!f || !(*f >= 0.1f && *f <= 8.0f)) {
                 return "a number from 0.1 to 8";
             }
             o.scale = *f;
             return {};
         }},
    };
    return options;
}

// Starts from a fresh CommandLine, so options read before the error do not reach the caller.
CommandLine failure(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(message);
    return result;
}

}  // namespace

// Reads from left to right and stops at the first error, --help or --version. A bad option after
// --help is therefore never seen, while one before it is reported. A repeated value option
// overwrites the earlier value.
CommandLine parseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.action = CommandLine::Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = CommandLine::Action::Version;
            return result;
        }
        // Flags match only as whole words, so --headless=1 falls through to the table and is
        // refused as unknown.
        if (arg == "--headless") {
            result.options.headless = true;
            continue;
        }
        if (arg == "--demo") {
            result.options.demo = true;
            continue;
        }
        if (arg == "--list-backups") {
            result.options.listBackups = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Splits at the first equals sign only, so --script=a=b gives the value a=b. A value of
        // nothing, as in --seed=, is still a value: it goes to the setter and does not take the
        // next argument.
        if (auto eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        auto it = valueOptions().find(name);
        if (it == valueOptions().end()) {
            return failure("unknown option \"" + std::string(arg) + "\"");
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return failure(std::string(name) + " needs a value");
            }
            // Takes the next argument whatever it looks like, even with leading dashes, and moves
            // i past it so the loop does not read it as an option.
            value = args[++i];
        }
        // For --scale 9 the message is: --scale wants a number from 0.1 to 8, not "9".
        if (std::string expected = it->second(result.options, *value); !expected.empty()) {
            return failure(std::string(name) + " wants " + expected + ", not \"" +
                           std::string(*value) + "\"");
        }
    }
    const Options& o = result.options;
    // Adds up how many save commands were given; none or one is fine.
    if (int(o.exportSave.has_value()) + int(o.importSave.has_value()) + int(o.listBackups) +
            int(o.restoreBackup.has_value()) >
        1) {
        return failure(
            "--export-save, --import-save, --list-backups and --restore-backup go one at a time");
    }
    // Unequal means exactly one of the pair is present.
    if (o.autoplay.has_value() != o.report.has_value()) {
        return failure("--autoplay and --report go together");
    }
    if (o.autoplayDays && !o.autoplay) {
        return failure("--autoplay-days needs --autoplay");
    }
    if (o.autoplay && o.script) {
        return failure("--autoplay plays by itself: no --script with it");
    }
    // Set after the loop, so autoplay is headless wherever it stands on the line. main relies on
    // this to skip the display check and the video subsystem. It writes through result because o
    // is a const view of the same options.
    if (o.autoplay) {
        result.options.headless = true;
    }
    return result;
}

// The raw string is printed exactly as laid out, line breaks and indents included. Nothing ties it
// to the option table or the limits in the setters, so a new option or a changed range has to be
// written here as well.
std::string usageText() {
    return R"(Usage: milfos [options]

Plays Milfos in a window, or headless for tests and machines without a display.

  --headless          no window and no sound; frames of 1/60 s as fast as possible
  --save-dir DIR      keep save.db in DIR (default: $XDG_DATA_HOME/milfos)
  --assets DIR        the asset tree (default: the installed one, else the
                      one built with this program)
  --seed N            seed the random helper
  --now EPOCH         start the wall clock at EPOCH seconds; headless, it then
                      runs with game time
  --frames N          stop after N frames of game time
  --seconds S         stop after S seconds of game time
  --script FILE       timed input, one command a line (see the README):
                        at T tap X Y | at T drag X1 Y1 X2 Y2 SECONDS
                        at T wheel X Y NOTCHES | at T key escape
                        at T background | at T foreground | at T clock +SECONDS
                        at T screenshot PATH | at T quit
  --screenshot PATH   save the last frame as a PNG at exit
  --scale F           window size: 720 x 1280 times F (default: fits the screen)
  --host-log FILE     write every call the game makes to its host to FILE, one
                      JSON object a line
  --alert-answer N    answer the store alert with N instead of asking (1 review,
                      2 never, 0 later); headless, the default is 0
  --ads sim|off       sim (default): house ads on simulated ad networks;
                      off: no ad network at all
  --lang ja|en        the language of the game's texts and pictures (default:
                      Japanese when the first of LC_ALL, LC_MESSAGES and LANG
                      that is set names Japanese, as ja_JP.UTF-8; else English)
  --autoplay PROFILE  an automatic player plays headless from the save through
                      the real screens (profiles: active, casual, idle, fast)
                      until the second round's ending; needs --report
  --report DIR        where the automatic player writes pace.csv, steps.csv,
                      summary.txt and the chart pace.png
  --autoplay-days N   stop the automatic player after N days of game time
  --demo              show the engine's demo scene instead of the game

Save commands (one at a time, no window; --save-dir picks the save):
  --export-save FILE  write the save as a JSON document (FILE - for stdout)
  --import-save FILE  check every entry of such a document, back up the save,
                      then replace it; a bad entry refuses the whole file
  --list-backups      list the backups in backups/ beside save.db, newest first
  --restore-backup N  back up the save, then replace it with backup N

  --version           print the version
  --help              print this text

In the window:
  mouse wheel, touchpad   scrolls the list under the pointer
  Esc                     back: closes the topmost screen or popup, as its close does
  F11                     toggles fullscreen
The window opens where, and as large as, it last closed (remembered in
$XDG_CONFIG_HOME/milfos/window.conf; delete the file to forget it).
)";
}

}  // namespace milfos::app
