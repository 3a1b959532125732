/*
 * Runs a command through popen and gathers its output until the stream ends. Status -1 stands for
 * a pipe that couldn't be opened as well as for a command that didn't exit normally.
 */
#include "tests/harness/shell.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

namespace milfos::test {

std::pair<int, std::string> shell(const std::string& command) {
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    if (!pipe) {
        return {-1, output};
    }
    std::array<char, 512> buffer{};
    // fgets takes at most 511 characters at a time; a longer line arrives in pieces and is joined
    // again here.
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) {
        output += buffer.data();
    }
    // release() gives up ownership first, or the unique_ptr would close the same pipe a second
    // time. pclose returns a wait status, from which the exit code still has to be extracted.
    const int raw = pclose(pipe.release());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

}  // namespace milfos::test
