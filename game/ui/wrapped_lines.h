#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// How wide a line of text is drawn, in points.
using TextWidth = std::function<float(const std::string&)>;

// One line of text broken into lines no wider than width: at spaces where it
// can, inside a word only when the word alone is too wide. The lines after the
// first keep the line's indentation, or the continuation indent given (in
// spaces); a line keeps as much of its indent as lets its first word fit.
std::vector<std::string> wrapLine(const std::string& line, float width, const TextWidth& widthOf,
                                  std::optional<std::size_t> continuationIndent = std::nullopt);

// A text's lines, each paragraph (lines that carry on the one before at the
// same indent) joined and wrapped again, so the rows run to the width given
// instead of breaking where the text's own lines did. Empty lines stay.
std::vector<std::string> wrapParagraphs(const std::vector<std::string>& lines, float width,
                                        const TextWidth& widthOf);
