#pragma once

#include <charconv>

// std::from_chars and std::to_chars for float and double, which the browser
// build's standard library lacks: the same texts, read and written alike on
// every build.
namespace kiln {

// As std::from_chars in its general format: an optional '-', digits with an
// optional point and exponent, "inf", "infinity" or "nan"; no spaces, no '+',
// no hexadecimal. A value beyond the type's range (or a non-zero one that
// rounds to zero) is out of range and leaves value as it was.
std::from_chars_result readFloating(const char* first, const char* last, double& value);
std::from_chars_result readFloating(const char* first, const char* last, float& value);

// As std::to_chars with no format: the fewest characters that read back as
// the same value, in fixed or scientific notation, fixed on a tie.
std::to_chars_result writeShortest(char* first, char* last, double value);
std::to_chars_result writeShortest(char* first, char* last, float value);

// As std::to_chars in fixed notation with no precision: never an exponent,
// and of the shortest texts the one nearest the value, so that a large
// number comes out whole (1e22 as "10000000000000000000000").
std::to_chars_result writeShortestFixed(char* first, char* last, double value);
std::to_chars_result writeShortestFixed(char* first, char* last, float value);

}  // namespace kiln
