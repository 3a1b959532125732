#pragma once

#include <functional>
#include <memory>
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

// Captures the screen to screenshotPath() for a share.
void capture(std::function<void(bool captured, const std::string& path)> done);

// The same, handing the outcome to the asker's then unless the asker has gone
// meanwhile.
template <class Asker>
void captureFor(std::weak_ptr<Asker> asker, void (Asker::*then)(bool, const std::string&)) {
    capture([asker, then](bool captured, const std::string& path) {
        if (auto alive = asker.lock()) {
            ((*alive).*then)(captured, path);
        }
    });
}

// A direct share's end: with the picture, which then goes, when the capture
// was saved; the text and the link alone when it was not.
void afterCaptured(SnsNetwork network, bool captured, const std::string& path);

}  // namespace share_post
