#pragma once

#include <string>
#include <string_view>
#include <vector>

// The gross each stage of the progress bar must pass, one number a line.
// Reading stops at the first line that is not a finite number of 0 or more,
// saying so on stderr (as it says so of a table with no number at all);
// what came before it stands.
std::vector<double> parseProgressTable(std::string_view text, const std::string& file);
