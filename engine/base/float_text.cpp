/*
 * Reads and writes floating-point numbers on top of the C library's strtod, strtof and snprintf.
 * Reading first measures the number with its own grammar, then hands just that stretch to the C
 * reader and checks the result's range. Writing finds the shortest digits that read back, lays
 * them out in fixed and, where allowed, scientific form, and copies the shorter text out. The
 * public overloads only choose the type and whether an exponent is allowed.
 */
#include "engine/base/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace kiln {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Ignores case in the text only, so word must be given in lower case.
bool startsWithWord(const char* first, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const char c = first[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) {
            return false;
        }
    }
    return true;
}

// Where the number that starts at first ends, by the grammar above, or
// first when there is none; nonZero tells whether any digit is not 0.
const char* numberEnd(const char* first, const char* last, bool& special, bool& nonZero) {
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    special = true;
    // Tested before "inf", which would otherwise match first and leave "inity" unread.
    if (startsWithWord(p, last, "infinity")) {
        return p + 8;
    }
    if (startsWithWord(p, last, "inf")) {
        return p + 3;
    }
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        // "nan(chars)" counts whole, or only its "nan" when unclosed.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || (*q >= 'a' && *q <= 'z') ||
                                 (*q >= 'A' && *q <= 'Z') || *q == '_')) {
                ++q;
            }
            if (q != last && *q == ')') {
                return q + 1;
            }
        }
        return p;
    }
    special = false;
    // Only mantissa digits count here: "0e5" is a true zero, while "1e-999" is a non-zero number
    // that reads as zero.
    nonZero = false;
    std::size_t digits = 0;
    for (; p != last && isDigit(*p); ++p, ++digits) {
        nonZero = nonZero || *p != '0';
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p, ++digits) {
            nonZero = nonZero || *p != '0';
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" are numbers, but "-" and "."
    // are not.
    if (digits == 0) {
        return first;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        // An exponent without digits is not part of the number: "1e+" ends after the "1".
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    return p;
}

// Shared by both types. value is assigned only on success, and a range error still returns the
// number's end, so a caller can step past it.
template <class T>
std::from_chars_result read(const char* first, const char* last, T& value) {
    bool special = false;
    bool nonZero = false;
    const char* end = numberEnd(first, last, special, nonZero);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    // The grammar is checked above, so the C reader sees only what it reads.
    const std::string text(first, end);
    T read{};
    // A float is read directly, since going through double would round twice and could land on a
    // neighbouring float.
    if constexpr (std::is_same_v<T, float>) {
        read = std::strtof(text.c_str(), nullptr);
    } else {
        read = std::strtod(text.c_str(), nullptr);
    }
    // A written "inf" is a legitimate infinity; one that comes from digits, as in "1e999", is an
    // overflow.
    if (!special && (std::isinf(read) || (read == 0 && nonZero))) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc()};
}

// The fewest significant digits that read back as value, and its decimal
// exponent: value is 0.d1d2d3... times ten to exponent + 1.
template <class T>
std::string shortestDigits(T value, int& exponent) {
    // 9 and 17 significant digits are enough to bring back any float or double, so the loop ends
    // there at the latest.
    constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
    char text[64];
    for (int digits = 1;; ++digits) {
        // "%e" puts one digit before the point, hence digits - 1 decimals. 0.1 already reads back
        // from "1e-01", giving the digits "1" and exponent -1.
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        T back{};
        if constexpr (std::is_same_v<T, float>) {
            back = std::strtof(text, nullptr);
        } else {
            back = std::strtod(text, nullptr);
        }
        if (back == value || digits == kMaxDigits) {
            break;
        }
    }
    // text is "d.ddde[+-]xx"
    std::string mantissa;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (isDigit(*p)) {
            mantissa.push_back(*p);
        }
    }
    exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    return mantissa;
}

// Expects a positive finite value with its digits from shortestDigits. 0.00123 has digits "123"
// and exponent -3, so two zeros follow "0."; 1234.5 has "12345" and exponent 3, so the point goes
// after four digits.
template <class T>
std::string fixedText(T value, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent + 1 > count) {
        // A whole number past its shortest digits: every text of that
        // length reads back, and the exact one is nearest.
        char text[400];
        const int length = std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return std::string(text, static_cast<std::size_t>(length));
    }
    if (exponent + 1 == count) {
        return digits;
    }
    const auto point = static_cast<std::size_t>(exponent + 1);
    return digits.substr(0, point) + '.' + digits.substr(point);
}

std::string scientificText(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += '.' + digits.substr(1);
    }
    char tail[16];
    // The exponent has a sign and at least two digits, as in "1e+05".
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

template <class T>
std::to_chars_result write(char* first, char* last, T value, bool fixedOnly) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        int exponent = 0;
        // Zero, infinities and NaN are dealt with above, and the sign is added last, so the digit
        // helpers see only positive finite values.
        const std::string digits = shortestDigits(std::fabs(value), exponent);
        text = fixedText(std::fabs(value), digits, exponent);
        if (!fixedOnly) {
            std::string scientific = scientificText(digits, exponent);
            // Strictly shorter, so a tie stays fixed: 10000 and "1e+04" both take five characters,
            // while 100000 becomes "1e+05".
            if (scientific.size() < text.size()) {
                text = std::move(scientific);
            }
        }
        if (value < 0) {
            text.insert(text.begin(), '-');
        }
    }
    // Checked before copying, so a buffer too small is left untouched. No terminator is written on
    // success; the returned pointer marks the end.
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

std::from_chars_result readFloating(const char* first, const char* last, double& value) {
    return read(first, last, value);
}

std::from_chars_result readFloating(const char* first, const char* last, float& value) {
    return read(first, last, value);
}

std::to_chars_result writeShortest(char* first, char* last, double value) {
    return write(first, last, value, false);
}

std::to_chars_result writeShortest(char* first, char* last, float value) {
    return write(first, last, value, false);
}

std::to_chars_result writeShortestFixed(char* first, char* last, double value) {
    return write(first, last, value, true);
}

std::to_chars_result writeShortestFixed(char* first, char* last, float value) {
    return write(first, last, value, true);
}

}  // namespace kiln
