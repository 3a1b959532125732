/*
 * Turns asset names into paths of regular files, reads their text, and finds the directory for
 * saves. Reads and existence checks go through fullPathForFilename, which turns away names outside
 * the asset root and, for relative ones, has regularFileIn look in the root and then in each
 * search path in order. Lookups are not cached, so a new search path or localised folder counts
 * from the next call. The free functions choose a save directory from the environment first and
 * the password database last.
 */
#include "engine/io/files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"

namespace kiln {

namespace fs = std::filesystem;

Files::Files(fs::path assetRoot, fs::path writableDir)
    : assetRoot_(std::move(assetRoot)), writableDir_(std::move(writableDir)) {}

void Files::addSearchPath(const std::string& relative) {
    // The comparison is textual, and a repeated path keeps its first place in the order.
    for (const std::string& p : searchPaths_) {
        if (p == relative) {
            return;
        }
    }
    searchPaths_.push_back(relative);
}

std::string Files::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return "";
    }
    fs::path asGiven(name);
    std::error_code ec;
    if (!insideAssetTree(asGiven)) {
        logLine("the asset name \"" + name + "\" points outside " + assetRoot_.string() +
                "; not opening it");
        return "";
    }
    if (asGiven.is_absolute()) {
        return fs::is_regular_file(asGiven, ec) ? name : "";
    }
    // Each directory is settled before the next, so a plain copy in the root wins over a localised
    // copy under a search path.
    if (std::string found = regularFileIn(assetRoot_, asGiven); !found.empty()) {
        return found;
    }
    for (const std::string& search : searchPaths_) {
        if (std::string found = regularFileIn(assetRoot_ / search, asGiven); !found.empty()) {
            return found;
        }
    }
    return "";
}

std::string Files::regularFileIn(const fs::path& dir, const fs::path& name) const {
    std::error_code ec;
    if (!localisedFolder_.empty()) {
        fs::path localised = dir / localisedFolder_ / name;
        if (fs::is_regular_file(localised, ec)) {
            return localised.string();
        }
    }
    fs::path plain = dir / name;
    return fs::is_regular_file(plain, ec) ? plain.string() : "";
}

// Compares path text without looking at the disk: "a/../b" normalises to "b" and passes,
// "a/../../x" becomes "../x" and fails. An empty name, or an absolute one under a relative root,
// gives an empty path and fails too.
bool Files::insideAssetTree(const fs::path& name) const {
    fs::path relative =
        name.is_absolute()
            ? name.lexically_normal().lexically_relative(assetRoot_.lexically_normal())
            : name.lexically_normal();
    return !relative.empty() && *relative.begin() != "..";
}

bool Files::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> Files::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        // A name outside the tree was already logged by the lookup.
        if (insideAssetTree(name)) {
            logLine("cannot find the asset \"" + name + "\" under " + assetRoot_.string());
        }
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine("cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields an empty string, not nullopt, as the state of the output stream is not
    // checked.
    text << in.rdbuf();
    return text.str();
}

std::string Files::getString(const std::string& name) const {
    return getStringFromFile(name).value_or("");
}

std::string Files::getWritablePath() const {
    std::error_code ec;
    fs::create_directories(writableDir_, ec);
    if (ec) {
        logLine("cannot create the save directory " + writableDir_.string() + ": " + ec.message());
    }
    std::string path = writableDir_.string();
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::optional<fs::path> homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return fs::path(home);
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested. pw_dir points into
    // buffer, so the path is copied out before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    return std::nullopt;
}

std::optional<fs::path> xdgBaseDirectory(const char* variable, const fs::path& belowHome) {
    if (const char* value = std::getenv(variable); value && *value == '/') {
        return fs::path(value);
    }
    if (auto home = homeDirectory()) {
        return *home / belowHome;
    }
    return std::nullopt;
}

std::optional<fs::path> defaultWritableDir() {
    if (auto data = xdgBaseDirectory("XDG_DATA_HOME", fs::path(".local") / "share")) {
        return *data / "milfos";
    }
    return std::nullopt;
}

}  // namespace kiln
