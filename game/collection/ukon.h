#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"

#include "game/ukon/ukon_record.h"

namespace kiln {
class Node;
}

class Popup;

// One ukon kind as the collection screen shows it: its record, its grid cell
// or placeholder, and its detail popup.
class Ukon : public UkonRecord, public std::enable_shared_from_this<Ukon> {
public:
    static constexpr int kNewMarkTagBase = 500;
    static constexpr int kBookTag = 708;

    // The kind index, or nullptr for an index outside the catalogue.
    static std::shared_ptr<Ukon> create(int index);
    using UkonRecord::UkonRecord;

    // The grid cell at (x, y), its top-left corner: the icon of a known kind
    // with its new mark, or the placeholder. Tapping a known icon opens the
    // popup and clears the mark.
    void buttonSpriteCollectionUkon(float x, float y, kiln::Node& parent);
    void indefiniteUkonSprite(float x, float y, kiln::Node& parent);

    // The detail popup over parent.
    void createUkonBook(kiln::Node& parent);
    void spriteUkonBook(kiln::Node& panel);
    void buttonSpriteClose(Popup& popup);
    // Each captures the screen and then shares to its network.
    void buttonSpriteTwitter(kiln::Node& panel);
    void buttonSpriteFacebook(kiln::Node& panel);
    void buttonSpriteLine(kiln::Node& panel);
    void afterCapturedTwitter(bool captured, const std::string& path);
    void afterCapturedFacebook(bool captured, const std::string& path);
    void afterCapturedLine(bool captured, const std::string& path);

private:
    using AfterCaptured = void (Ukon::*)(bool, const std::string&);
    void addShareButton(kiln::Node& panel, const char* picture, kiln::Vec2 position,
                        const std::string& name, AfterCaptured then);
    void clearNewMark(kiln::Node& parent);
};
