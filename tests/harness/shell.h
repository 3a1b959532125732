#pragma once

#include <string>
#include <utility>

namespace milfos::test {

// What a shell command prints (stdout and stderr), and its exit status.
std::pair<int, std::string> shell(const std::string& command);

}  // namespace milfos::test
