#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace milfos::app {

// The save directory: the one given, else the default; nothing, and why in
// error, when there is no home to find the default in.
std::optional<std::filesystem::path> saveDirFor(const std::optional<std::filesystem::path>& given,
                                                std::string& error);

// What target is among the files the game keeps in its save directory (the
// save, its journals, its lock, a backup, the analytics log), found by name and by the file it
// is, through links too; empty when it is none of them. An output option
// aimed there would write over them.
std::string saveFileAt(const std::filesystem::path& target, const std::filesystem::path& saveDir);

}  // namespace milfos::app
