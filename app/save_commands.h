#pragma once

#include <optional>

#include "app/options.h"

namespace milfos::app {

// --export-save, --import-save, --list-backups and --restore-backup: each
// works on the save in the save directory without opening a window. Gives
// the exit status, or nothing when the options ask for none of them.
std::optional<int> runSaveCommand(const Options& options);

}  // namespace milfos::app
