/*
 * Draws gross over game time as a labelled chart and saves it as a PNG. drawPaceChart takes the
 * ranges from the log and puts them in Axes, the one mapping that the grid, the curve and the
 * marks share. These are built as ordinary nodes, drawn offscreen through the director, and turned
 * upright in the pixels. Rows must be in time order, as the curve and the lookup of gross walk
 * them forwards. The director's current scene is replaced and not put back.
 */
#include "app/pace_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/ui/look.h"

namespace milfos::app {

namespace {

constexpr double kDay = 24 * 60 * 60;
// The plot area in chart units, with y growing upwards, so kTop is the larger number.
constexpr float kLeft = 110;
constexpr float kRight = 1240;
constexpr float kBottom = 80;
constexpr float kTop = 640;

const kiln::Color4B kPaper{250, 248, 240, 255};
const kiln::Color4B kInk{40, 40, 48, 255};
const kiln::Color4B kGrid{214, 210, 200, 255};
const kiln::Color4B kCurve{30, 110, 200, 255};
const kiln::Color4B kStep{230, 140, 20, 255};
const kiln::Color4B kEnding{200, 30, 60, 255};

// Maps days and gross to chart points.
struct Axes {
    // Both ranges are divisors below and must be above 0.
    double days = 1;
    double decades = 1;
    float x(double seconds) const {
        // In a run of 2 days, 86400 seconds lie halfway: 110 + 0.5 * 1130 = 675.
        return kLeft + static_cast<float>(seconds / kDay / days) * (kRight - kLeft);
    }
    float y(double gross) const {
        // A logarithmic scale. Anything under 1 counts as 1 and lies on the bottom axis, since 0
        // has no logarithm. With 6 decades, 1000 lands at 80 + 0.5 * 560 = 360.
        const double decade = std::log10(std::max(1.0, gross));
        return kBottom + static_cast<float>(decade / decades) * (kTop - kBottom);
    }
};

void box(kiln::Node& chart, kiln::Color4B color, float x, float y, float w, float h) {
    // At least one unit each way, so a thin or empty box still shows.
    auto layer = kiln::LayerColor::create(color, std::max(w, 1.0f), std::max(h, 1.0f));
    layer->setPosition(x, y);
    chart.addChild(layer);
}

void text(kiln::Node& chart, const std::string& words, kiln::Vec2 at, kiln::Vec2 anchor, float size,
          kiln::Color4B color) {
    auto label = kiln::Label::createWithTTF(words, font::kBold, size);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setTextColor(color);
    chart.addChild(label);
}

// Steps between day marks, the smallest that gives at most a dozen marks.
constexpr std::array<double, 12> kDayTicks{1.0 / 24, 1.0 / 12, 0.25, 0.5, 1,   2,
                                           5,        10,       20,   50,  100, 1000};

std::string oneDecimal(double value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", value);
    return out;
}

// Three significant digits, without trailing zeros: an hour as 1.0 / 24 gives "0.0417", five days
// give "5".
std::string compact(double value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.3g", value);
    return out;
}

void drawAxes(kiln::Node& chart, const Axes& axes, const PaceLog& log) {
    // The stride keeps the lines from crowding: 33 decades give 33 / 10 = 3, so lines at 0, 3, 6
    // and on to 33. Below 20 decades each one gets a line.
    for (int d = 0; d <= static_cast<int>(axes.decades);
         d += std::max(1, static_cast<int>(axes.decades) / 10)) {
        const float y = axes.y(std::pow(10.0, d));
        box(chart, kGrid, kLeft, y, kRight - kLeft, 1);
        text(chart, "1e" + std::to_string(d), {kLeft - 10, y}, {1, 0.5f}, 18, kInk);
    }
    double dayStep = kDayTicks.back();
    for (double step : kDayTicks) {
        // For 30 days a step of 2 would need 15 intervals, so 5 is taken with 6. A run too long
        // for all of the steps keeps the last one.
        if (axes.days / step <= 12) {
            dayStep = step;
            break;
        }
    }
    // Multiplies instead of adding up, so rounding errors do not grow. The 1e-9 keeps a mark that
    // falls right on the end of the axis.
    for (int i = 0; i * dayStep <= axes.days + 1e-9; ++i) {
        const float x = axes.x(i * dayStep * kDay);
        box(chart, kGrid, x, kBottom, 1, kTop - kBottom);
        text(chart, compact(i * dayStep), {x, kBottom - 8}, {0.5f, 1}, 18, kInk);
    }
    box(chart, kInk, kLeft, kBottom, kRight - kLeft, 2);
    box(chart, kInk, kLeft, kBottom, 2, kTop - kBottom);
    text(chart, "game days", {(kLeft + kRight) / 2, 20}, {0.5f, 0}, 20, kInk);
    text(chart, "gross", {20, kTop + 20}, {0, 0}, 20, kInk);
    text(chart,
         "Milfos autoplay: " + log.profile + ", seed " + std::to_string(log.seed) + ", " +
             std::to_string(log.steps.size()) + " story steps, " +
             std::to_string(log.endings.size()) + " endings",
         {kRight, kTop + 40}, {1, 0.5f}, 24, kInk);
}

void drawCurve(kiln::Node& chart, const Axes& axes, const PaceLog& log) {
    // One dot per chart column is enough at this size.
    float lastX = -1;
    // A negative lastX means that nothing is drawn yet; times from 0 on map to kLeft or more.
    float lastY = 0;
    for (const PaceRow& row : log.rows) {
        const float x = axes.x(row.gameSeconds);
        const float y = axes.y(row.gross);
        // Compares with the last point drawn, not the row before, so many tiny changes add up to a
        // visible one and are not lost.
        if (lastX >= 0 && x - lastX < 1 && std::abs(y - lastY) < 1) {
            continue;
        }
        // A step: along at the old height, then up, so time away shows too.
        const float low = lastX >= 0 ? std::min(y, lastY) : y;
        const float high = lastX >= 0 ? std::max(y, lastY) : y;
        if (lastX >= 0) {
            // The extra unit at each end covers the joints with the upright parts. From x = 200 to
            // 210 the box runs from 199 to 211.
            box(chart, kCurve, lastX - 1, lastY - 1, x - lastX + 2, 3);
        }
        box(chart, kCurve, x - 1, low - 1, 3, high - low + 3);
        lastX = x;
        lastY = y;
    }
}

// The gross of the last row at or before that time, 0 if there is none. It holds its value between
// rows as the curve does, so marks sit on the line.
double grossAt(const PaceLog& log, double seconds) {
    double gross = 0;
    for (const PaceRow& row : log.rows) {
        if (row.gameSeconds > seconds) {
            break;
        }
        gross = row.gross;
    }
    return gross;
}

void drawMarks(kiln::Node& chart, const Axes& axes, const PaceLog& log) {
    for (std::size_t i = 0; i < log.steps.size(); ++i) {
        const StoryStep& step = log.steps[i];
        const float x = axes.x(step.gameSeconds);
        const float y = axes.y(grossAt(log, step.gameSeconds));
        box(chart, kStep, x - 4, y - 4, 9, 9);
        // Numbers alternate above and below so neighbours do not cover each other.
        const float dy = i % 2 == 0 ? 14.0f : -14.0f;
        // The anchor changes with the side: above, the bottom of the number is 14 over the point,
        // and below, its top is 14 under it.
        text(chart, std::to_string(step.step), {x, y + dy}, {0.5f, i % 2 == 0 ? 0.0f : 1.0f}, 14,
             kStep);
    }
    for (std::size_t i = 0; i < log.endings.size(); ++i) {
        const RoundEnding& ending = log.endings[i];
        const float x = axes.x(ending.gameSeconds);
        box(chart, kEnding, x - 1, kBottom, 3, kTop - kBottom);
        // Right-aligned beside the line, and each ending 26 lower than the one before, at 630, 604
        // and so on, so endings close in time do not write over each other.
        text(chart,
             "ending " + std::to_string(ending.round) + " (day " +
                 oneDecimal(ending.gameSeconds / kDay) + ")",
             {x - 6, kTop - 10 - 26 * static_cast<float>(i)}, {1, 1}, 20, kEnding);
    }
}

// The design space is portrait; the chart is drawn turned a quarter turn and
// turned back in the pixels.
kiln::Image uprightChart(const kiln::Image& portrait) {
    kiln::Image out;
    out.width = portrait.height;
    out.height = portrait.width;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // A quarter turn anticlockwise: the top left pixel of the result comes from the top
            // right of the portrait, and the top row of the result is its right column read
            // downwards.
            const int sx = portrait.width - 1 - y;
            const int sy = x;
            std::copy_n(&portrait.rgba[(static_cast<std::size_t>(sy) * portrait.width + sx) * 4], 4,
                        &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4]);
        }
    }
    return out;
}

}  // namespace

bool drawPaceChart(const PaceLog& log, kiln::Director& director, const std::filesystem::path& png,
                   std::string& error) {
    Axes axes;
    // Starting at 10 gives at least one decade, even for an empty log; a top of 1 would make the
    // range 0 and Axes would divide by it.
    double top = 10;
    for (const PaceRow& row : log.rows) {
        top = std::max(top, row.gross);
    }
    // Rounded up to a whole decade so the highest point fits: 2500000 has a logarithm of about 6.4
    // and gives 7.
    axes.decades = std::ceil(std::log10(top));
    // At least one hour, so a run of no length does not divide by 0 either.
    axes.days = std::max(log.gameSeconds / kDay, 1.0 / 24);

    auto scene = kiln::Scene::create();
    // Paper past the edges, so no edge pixel of the turned layer is left black.
    auto paper = kiln::LayerColor::create(kPaper, 760, 1320);
    paper->setPosition(-20, -20);
    scene->addChild(paper);
    auto chart = kiln::LayerColor::create(kPaper, kChartWidth, kChartHeight);
    // The chart turns about its lower left corner and then hangs down from it, so that corner goes
    // up by the chart's width to bring the far end to y = 0.
    chart->setAnchorPoint({0, 0});
    chart->setRotation(90);
    chart->setPosition(0, static_cast<float>(kChartWidth));
    // Drawn in this order so that the curve covers the grid and the marks cover the curve.
    drawAxes(*chart, axes, log);
    drawCurve(*chart, axes, log);
    drawMarks(*chart, axes, log);
    scene->addChild(chart);
    director.replaceScene(scene);
    // A step of 0 seconds lets the new scene take its place without adding game time.
    director.step(0);

    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        error = "cannot draw the chart";
        return false;
    }
    // The game's banners have no place on the chart.
    kiln::Node& overlay = director.getOverlay();
    // Remembered and put back as it was, so an overlay that was already hidden stays hidden. This
    // is done before the file is written, so a failed save leaves it right too.
    const bool overlayShown = overlay.isVisible();
    overlay.setVisible(false);
    const kiln::Image drawn = frame->draw(director);
    overlay.setVisible(overlayShown);
    if (!kiln::savePng(uprightChart(drawn), png.string())) {
        error = "cannot write " + png.string();
        return false;
    }
    return true;
}

}  // namespace milfos::app
