#pragma once

#include <optional>
#include <string>

enum class SnsNetwork { Twitter, Facebook, Line };

// The boast posted to the networks: the template with the gross production
// as it is now, and the store page's link.
namespace share_post {

// Twitter: the grouped number and " ちんすこう"; Facebook and LINE: the number
// as a stream writes a double ("1.23457e+06") and "ちんすこう".
std::string text(SnsNetwork network);

// The boast and the link to the network, with the picture when one is given.
void post(SnsNetwork network, const std::optional<std::string>& picture);

// Where a capture for a share is written: "screenshot.png" in the writable directory.
std::string screenshotPath();

// A direct share's end: with the picture, which then goes, when the capture
// was saved; the text and the link alone when it was not.
void afterCaptured(SnsNetwork network, bool captured, const std::string& path);

}  // namespace share_post
