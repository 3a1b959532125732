#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiln {

// Asset lookup through search paths, and the writable directory for saves.
class Files {
public:
    Files(std::filesystem::path assetRoot, std::filesystem::path writableDir);

    // Relative search paths under the asset root, tried in order after the root
    // itself (an absolute one, as tests use, stands on its own).
    void addSearchPath(const std::string& relative);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // A folder under the root and under each search path whose copy of a
    // name is opened before the name itself (a language's own pictures and
    // texts); empty for none.
    void setLocalisedFolder(std::string folder) { localisedFolder_ = std::move(folder); }
    // The full path of an asset name, or empty when no search path has it.
    // A name that leads outside the asset tree ("../x", an absolute path
    // elsewhere) is refused with one line on stderr.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole text of an asset; nullopt (and one line on stderr) when unreadable.
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    // The whole text, or "" when unreadable.
    std::string getString(const std::string& name) const;
    // Ends with a '/'. Created on first use.
    std::string getWritablePath() const;
    const std::filesystem::path& assetRoot() const { return assetRoot_; }

private:
    bool insideAssetTree(const std::filesystem::path& name) const;
    // The localised copy of the name in dir, else the name itself; empty when neither is a file.
    std::string regularFileIn(const std::filesystem::path& dir,
                              const std::filesystem::path& name) const;

    std::filesystem::path assetRoot_;
    std::filesystem::path writableDir_;
    std::vector<std::string> searchPaths_;
    std::string localisedFolder_;
};

// The user's home: $HOME when it is an absolute path, else the password
// database's entry for the user; nothing when neither gives one.
std::optional<std::filesystem::path> homeDirectory();

// A base directory of the desktop's rules: the variable's value when it is an
// absolute path (a relative one is to be ignored), else belowHome in the
// user's home; nothing when there is no home either.
std::optional<std::filesystem::path> xdgBaseDirectory(const char* variable,
                                                      const std::filesystem::path& belowHome);

// The default writable directory: $XDG_DATA_HOME/milfos or
// ~/.local/share/milfos; nothing when there is no home to put it in.
std::optional<std::filesystem::path> defaultWritableDir();

}  // namespace kiln
