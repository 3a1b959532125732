#pragma once

#include <string>
#include <vector>

namespace milfos::test {

// The code points of a UTF-8 text. Lenient: a broken sequence gives some code
// point and is left to the checks that look for it.
std::vector<char32_t> codePoints(const std::string& text);

}  // namespace milfos::test
