#pragma once

#include <string>
#include <string_view>

namespace host {

class DesktopHost;

enum class ShareNetwork { Twitter, Facebook, Line };

// The network's web share page with the text and the link as query values.
std::string webShareUrl(ShareNetwork network, std::string_view text, std::string_view link);

// The desktop's way to share, in place of a phone's share sheet: the web
// share page opens in the browser (headless: its address is printed). A web
// page cannot take a picture, so one given is first copied to the player's
// pictures folder to attach by hand. Also the removal of the game's own files.
void addWebShares(DesktopHost& desktop);

}  // namespace host
