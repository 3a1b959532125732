#pragma once

#include <string_view>

namespace host {

// Opens a web link in the player's browser, through SDL (no shell ever sees
// it). Only http and https links with no spaces or control characters go;
// anything else is refused with a line on stderr. Headless, the link is
// printed instead. True when the link was opened (or printed).
bool openLink(std::string_view url, bool headless);

bool isWebLink(std::string_view url);

}  // namespace host
