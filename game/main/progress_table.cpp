/*
 * Turns the text of the progress table into a list of thresholds, one line at a time. A
 * threshold's position in the list is the stage it ends, and their order is not checked here.
 */
#include "game/main/progress_table.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "engine/base/number_text.h"

std::vector<double> parseProgressTable(std::string_view text, const std::string& file) {
    std::vector<double> thresholds;
    std::string_view rest = text;
    while (!rest.empty()) {
        // Without a final newline the search finds nothing, and the whole remainder is the last
        // line.
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Blank lines take no stage: "10", a blank line, "20", "x", "30" gives 10 and 20.
        if (line.empty()) {
            continue;
        }
        const std::optional<double> value = kiln::parseNumber<double>(line);
        // A threshold below 0 would be passed at once.
        if (!value || !std::isfinite(*value) || *value < 0) {
            std::cerr << file << ": line " << thresholds.size() + 1
                      << " is not a finite number of 0 or more; the progress bar stops there\n";
            return thresholds;
        }
        thresholds.push_back(*value);
    }
    if (thresholds.empty()) {
        std::cerr << file << ": holds no thresholds; the progress bar stays where it is\n";
    }
    return thresholds;
}
