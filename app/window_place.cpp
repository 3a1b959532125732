/*
 * Carries the window's place from one run to the next as text, and fits it to the screens present
 * at the next start. Loading reads a bounded file and parses it against one table of keys and
 * ranges, so a place is either complete and in range or absent. Saving writes the same five keys,
 * which the parser reads back. The layout choice then judges size and position separately, so one
 * can be dropped while the other is kept.
 */
#include "app/window_place.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

#include "app/file_text.h"
#include "engine/base/file_replace.h"
#include "engine/base/number_text.h"
#include "engine/io/files.h"

namespace milfos::app {

namespace {

constexpr std::size_t kMaxFileBytes = 4096;
// Together with kMaxSide this keeps the sums in overlap small: a parsed x plus a parsed width is
// at most 1,016,384, well inside an int.
constexpr int kFarAway = 1'000'000;  // points from the origin no desktop reaches
constexpr int kMaxSide = 16384;
// This much of the window on one display is enough to grab it and move it.
constexpr int kGrabbable = 64;

struct Field {
    std::string_view name;
    int low;
    int high;
};
// The order matters: parseWindowPlace stores each value at its field's index here and builds the
// WindowPlace from indexes 0 to 4.
constexpr std::array<Field, 5> kFields{{{"x", -kFarAway, kFarAway},
                                        {"y", -kFarAway, kFarAway},
                                        {"width", kiln::SdlWindow::kMinimumSize.x, kMaxSide},
                                        {"height", kiln::SdlWindow::kMinimumSize.y, kMaxSide},
                                        {"fullscreen", 0, 1}}};

// Dropping '\r' as well lets a file with CRLF line ends parse. The result is a view into the
// caller's text.
std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The length shared by two spans, 0 when they are apart: a window at 1900, 800 wide, on a display
// from 0 to 1920 gives min(2700, 1920) - 1900 = 20.
int overlap(int a, int aLength, int b, int bLength) {
    return std::max(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

}  // namespace

std::optional<std::filesystem::path> windowPlaceFile() {
    if (auto config = kiln::xdgBaseDirectory("XDG_CONFIG_HOME", ".config")) {
        return *config / "milfos" / "window.conf";
    }
    return std::nullopt;
}

std::optional<kiln::WindowPlace> parseWindowPlace(std::string_view text, std::string& error) {
    std::array<std::optional<int>, kFields.size()> values;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline leaves nothing to read, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + " is not \"key=value\"";
            return std::nullopt;
        }
        std::string_view key = trimmed(line.substr(0, eq));
        auto field = std::find_if(kFields.begin(), kFields.end(),
                                  [&](const Field& f) { return f.name == key; });
        if (field == kFields.end()) {
            continue;  // a later version's setting
        }
        auto& slot = values[static_cast<std::size_t>(field - kFields.begin())];
        auto value = kiln::parseNumber<int>(trimmed(line.substr(eq + 1)));
        // A filled slot means the key came before, so a repeated key fails even with the same
        // value. Unknown keys were skipped above and may repeat.
        if (slot || !value || *value < field->low || *value > field->high) {
            error = "line " + std::to_string(lineNumber) + ": " + std::string(key) +
                    (slot ? " is given twice"
                          : " wants a whole number from " + std::to_string(field->low) + " to " +
                                std::to_string(field->high));
            return std::nullopt;
        }
        slot = value;
    }
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (!values[i]) {
            error = "no " + std::string(kFields[i].name);
            return std::nullopt;
        }
    }
    return kiln::WindowPlace{*values[0], *values[1], *values[2], *values[3], *values[4] == 1};
}

std::string windowPlaceText(const kiln::WindowPlace& place) {
    std::ostringstream out;
    out << "# Milfos keeps its window's place here; delete the file to forget it.\n"
        << "x=" << place.x << "\ny=" << place.y << "\nwidth=" << place.width
        << "\nheight=" << place.height << "\nfullscreen=" << (place.fullscreen ? 1 : 0) << "\n";
    return out.str();
}

std::optional<kiln::WindowPlace> loadWindowPlace(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a missing target is not taken for a
    // missing file and gets its line on stderr below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        return std::nullopt;
    }
    std::string error;
    std::optional<kiln::WindowPlace> place;
    FileTextFault fault{};
    if (auto text = readFileText(file, kMaxFileBytes, fault)) {
        place = parseWindowPlace(*text, error);
    } else if (fault == FileTextFault::TooLarge) {
        error = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        error = fault == FileTextFault::NotRegular ? "not a regular file" : "cannot read it";
    }
    if (!place) {
        std::fprintf(stderr, "milfos: ignoring the remembered window in %s: %s\n",
                     file.string().c_str(), error.c_str());
    }
    return place;
}

bool saveWindowPlace(const std::filesystem::path& file, const kiln::WindowPlace& place) {
    std::error_code ec;
    // The error code is not looked at: without the directory the write below fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!kiln::replaceFile(file, windowPlaceText(place), error)) {
        std::fprintf(stderr, "milfos: cannot remember the window's place in %s: %s\n",
                     file.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

kiln::WindowLayout chooseLayout(std::optional<float> scale,
                                const std::optional<kiln::WindowPlace>& remembered,
                                const std::vector<SDL_Rect>& displays, std::string& note) {
    kiln::WindowLayout layout;
    if (scale) {
        layout.size = kiln::designSizeTimes(*scale);
    }
    if (!remembered) {
        return layout;
    }
    const kiln::WindowPlace& r = *remembered;
    layout.fullscreen = r.fullscreen;
    // The remembered size must fit one display whole; two side by side do not add up. With no
    // displays known, both this test and the one for the position pass.
    bool fits = displays.empty() || std::any_of(displays.begin(), displays.end(), [&](auto& d) {
                    return r.width <= d.w && r.height <= d.h;
                });
    if (!layout.size && fits) {
        layout.size = SDL_Point{r.width, r.height};
    }
    // The position is tested with the size asked for by scale, if any, else the remembered one,
    // even when that was just left out as too large.
    SDL_Point size = layout.size.value_or(SDL_Point{r.width, r.height});
    bool shown = displays.empty() || std::any_of(displays.begin(), displays.end(), [&](auto& d) {
                     // Both directions must reach kGrabbable on the same display. At x=-700 a
                     // window 800 wide shows 100 points of a display starting at 0 and keeps its
                     // place; at x=-760 it shows 40 and loses it. The min lets a side shorter than
                     // kGrabbable pass when it is wholly visible.
                     return overlap(r.x, size.x, d.x, d.w) >= std::min(kGrabbable, size.x) &&
                            overlap(r.y, size.y, d.y, d.h) >= std::min(kGrabbable, size.y);
                 });
    if (shown) {
        layout.position = SDL_Point{r.x, r.y};
    }
    if (!fits && !shown) {
        note =
            "the remembered window is larger than every screen and lies off them now; "
            "it opens centred at a size that fits";
    } else if (!fits) {
        note =
            "the remembered window is larger than every screen now; it opens at a size that fits";
    } else if (!shown) {
        note = "the remembered window lies off every screen now; it opens centred";
    }
    return layout;
}

}  // namespace milfos::app
