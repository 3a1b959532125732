#pragma once

#include <filesystem>
#include <string>

#include "app/pace_log.h"

namespace kiln {
class Director;
}

namespace milfos::app {

constexpr int kChartWidth = 1280;
constexpr int kChartHeight = 720;

// Draws gross (log scale) against game days, with a mark and number for
// each story step and each ending, with the engine's own nodes, and saves
// it as a 1280 x 720 PNG. It replaces the director's running scene. False
// and a message when the picture cannot be drawn or saved.
bool drawPaceChart(const PaceLog& log, kiln::Director& director, const std::filesystem::path& png,
                   std::string& error);

}  // namespace milfos::app
