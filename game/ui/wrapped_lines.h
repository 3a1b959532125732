#pragma once

#include <functional>
#include <string>
#include <vector>

// How wide a line of text is drawn, in points.
using TextWidth = std::function<float(const std::string&)>;

// One line of text broken into lines no wider than width: at spaces where it
// can, inside a word only when the word alone is too wide. The lines after the
// first keep the line's indentation.
std::vector<std::string> wrapLine(const std::string& line, float width, const TextWidth& widthOf);
