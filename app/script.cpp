/*
 * Reads a script of timed commands into a list ready to be played, or into one error that names
 * the file. Each line loses its comment and is split into words; the time is checked in the line
 * loop, and the rest goes to a parser that knows each verb's arguments. The first fault ends the
 * reading and empties the list, so a caller never gets half a script. Loading from a path reads
 * the file under a size limit and then takes the same way.
 */
#include "app/script.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "app/file_text.h"
#include "engine/base/number_text.h"

namespace milfos::app {

namespace {

constexpr double kMaxSeconds = 1e9;  // keeps every time a whole number of frames
constexpr std::size_t kMaxScriptBytes = 8 << 20;
constexpr double kMaxNotches = 1000;

// Script names of the keys, as --help lists them.
constexpr std::pair<std::string_view, kiln::Key> kKeyNames[] = {{"escape", kiln::Key::Back}};

// The words are views into line and hold only while its text stays unchanged; whatever a command
// keeps must be copied. Runs of spaces and tabs give no empty words, so "at  5   quit" gives
// three.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // Blanks at the end of the line leave start at the very end, and this keeps an empty word
        // out.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

// Infinity and NaN count as no number. NaN in particular would slip through the range tests of the
// callers, since it is neither below 0 nor above the limit.
std::optional<double> finite(std::string_view text) {
    auto n = kiln::parseNumber<double>(text);
    return n && std::isfinite(*n) ? n : std::nullopt;
}

// Fills command from the words after "at T"; returns what is wrong, or "".
std::string parseCommand(const std::vector<std::string_view>& w, ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    // parseScript has made sure that there are at least three words.
    std::string_view verb = w[2];
    // n counts the words after the verb, and the 3 stands for "at", the time and the verb: a tap
    // with X and Y has five words. It must be called before coordinates, which indexes the words
    // without a check of its own.
    auto wantArgs = [&](std::size_t n, const char* form) -> std::string {
        return w.size() == n + 3 ? "" : std::string("expected \"") + form + "\"";
    };
    auto coordinates = [&](std::size_t first, std::size_t count, float* out) -> bool {
        for (std::size_t k = 0; k < count; ++k) {
            auto n = finite(w[first + k]);
            if (!n) {
                return false;
            }
            out[k] = static_cast<float>(*n);
        }
        return true;
    };
    if (verb == "tap") {
        command.kind = Kind::Tap;
        if (auto e = wantArgs(2, "at T tap X Y"); !e.empty()) {
            return e;
        }
        float xy[2];
        if (!coordinates(3, 2, xy)) {
            return "tap wants two numbers X Y";
        }
        command.from = {xy[0], xy[1]};
        return {};
    }
    if (verb == "drag") {
        command.kind = Kind::Drag;
        if (auto e = wantArgs(5, "at T drag X1 Y1 X2 Y2 SECONDS"); !e.empty()) {
            return e;
        }
        float v[5];
        // Zero seconds is allowed; the script player stretches such a drag to one frame.
        if (!coordinates(3, 5, v) || v[4] < 0 || v[4] > kMaxSeconds) {
            return "drag wants four numbers X1 Y1 X2 Y2 and SECONDS of 0 or more";
        }
        command.from = {v[0], v[1]};
        command.to = {v[2], v[3]};
        command.seconds = v[4];
        return {};
    }
    if (verb == "wheel") {
        command.kind = Kind::Wheel;
        if (auto e = wantArgs(3, "at T wheel X Y NOTCHES"); !e.empty()) {
            return e;
        }
        float v[3];
        // Notches may be negative, so the limit is on their size.
        if (!coordinates(3, 3, v) || std::fabs(v[2]) > kMaxNotches) {
            return "wheel wants two numbers X Y and NOTCHES from -1000 to 1000";
        }
        command.from = {v[0], v[1]};
        command.notches = v[2];
        return {};
    }
    if (verb == "key") {
        command.kind = Kind::Key;
        if (auto e = wantArgs(1, "at T key NAME"); !e.empty()) {
            return e;
        }
        for (auto [name, key] : kKeyNames) {
            if (w[3] == name) {
                command.key = key;
                return {};
            }
        }
        // The known names are written out by hand here, so a key added to kKeyNames has to be
        // added to this text too.
        return "unknown key \"" + std::string(w[3]) + "\" (known: escape)";
    }
    if (verb == "background" || verb == "foreground" || verb == "quit") {
        command.kind = verb == "background"   ? Kind::Background
                       : verb == "foreground" ? Kind::Foreground
                                              : Kind::Quit;
        // The kind is already set when this gives an error, which does not matter, as the caller
        // then drops the command.
        return w.size() == 3 ? "" : std::string(verb) + " takes nothing after it";
    }
    if (verb == "clock") {
        command.kind = Kind::Clock;
        if (auto e = wantArgs(1, "at T clock +SECONDS"); !e.empty()) {
            return e;
        }
        // The plus sign is required and taken off before parsing: +3600 is a jump of an hour,
        // while 3600 is refused. A text such as +-5 gets past this line and fails the test against
        // zero.
        auto n = w[3].starts_with('+') ? finite(w[3].substr(1)) : std::nullopt;
        if (!n || *n < 0 || *n > kMaxSeconds) {
            return "clock wants +SECONDS, e.g. +3600";
        }
        command.seconds = *n;
        return {};
    }
    if (verb == "screenshot") {
        command.kind = Kind::Screenshot;
        if (auto e = wantArgs(1, "at T screenshot PATH"); !e.empty()) {
            return e;
        }
        // The path is a single word, so it cannot hold a space, a tab or a '#', where parseScript
        // cuts the line.
        command.path = std::string(w[3]);
        return {};
    }
    return "unknown command \"" + std::string(verb) + "\"";
}

}  // namespace

Script parseScript(std::string_view text, const std::string& fileName) {
    Script script;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    double lastTime = 0;
    std::string lastTimeText = "0";
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string_view line = raw;
        if (auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // getline takes off only the newline, so a file with Windows line ends leaves '\r', which
        // would stick to the last word. Where a comment was cut, it went with the comment.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        auto w = words(line);
        // Blank and comment lines are skipped but have been counted, so the numbers in errors
        // match the file.
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& what) {
            script.commands.clear();
            script.error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
            return script;
        };
        if (w[0] != "at" || w.size() < 3) {
            return fail("expected \"at T command ...\"");
        }
        auto time = finite(w[1]);
        if (!time || *time < 0 || *time > kMaxSeconds) {
            return fail("the time \"" + std::string(w[1]) +
                        "\" is not a number of seconds from 0 to 1000000000");
        }
        // Equal times are fine: after "at 5", another 5 passes and 4.9 fails. The script player
        // depends on this order, as it looks only at the next command not yet started.
        if (*time < lastTime) {
            return fail("the time goes backwards (" + std::string(w[1]) + " after " + lastTimeText +
                        ")");
        }
        ScriptCommand command;
        command.time = *time;
        command.line = lineNumber;
        if (std::string error = parseCommand(w, command); !error.empty()) {
            return fail(error);
        }
        lastTime = *time;
        // Kept as it was written, so that the error can quote the script's own text.
        lastTimeText = std::string(w[1]);
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script loadScript(const std::filesystem::path& path) {
    Script script;
    FileTextFault fault{};
    std::optional<std::string> text = readFileText(path, kMaxScriptBytes, fault);
    if (!text) {
        script.error = path.string() + ": cannot read the script";
        // Other faults get the plain message with no reason added.
        if (fault == FileTextFault::NotRegular) {
            script.error += " (not a regular file)";
        } else if (fault == FileTextFault::TooLarge) {
            script.error += " (larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB)";
        }
        return script;
    }
    return parseScript(*text, path.string());
}

}  // namespace milfos::app
