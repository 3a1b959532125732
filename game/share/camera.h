#pragma once

#include <memory>
#include <string>

#include "game/screens/screen.h"

enum class SnsNetwork;

// The share panel over the main scene after a camera capture: three networks
// and a close. Sharing keeps the picture, so it may go to several networks;
// closing deletes it.
class camera : public Screen {
public:
    static std::shared_ptr<camera> create(const std::string& imagePath);
    camera();
    using Screen::init;
    bool init(const std::string& imagePath);
    void back() override;

    void buttonSpriteClose(kiln::Node& parent);
    void buttonSpriteSns(kiln::Node& parent);

private:
    void share(SnsNetwork network);
    void closePanel();

    std::string imagePath;
};
