#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene.h"

// One ukon kind: its catalogue record, read through the save data so that a
// stored value replaces the catalogue's, and the pieces of the collection
// screen that show it (grid cell, placeholder, detail popup).
class Popup;

class Ukon : public kiln::Layer {
public:
    static constexpr int kNewMarkTagBase = 500;
    static constexpr int kBookTag = 708;

    // The record of kind index, or nullptr for an index outside the catalogue.
    static std::shared_ptr<Ukon> create(int index);
    using kiln::Layer::init;
    bool init(int index);

    int getUkonIndex() const { return ukonIndex; }
    const std::string& getUkonName() const { return ukonName; }
    const std::string& getUkonSpriteAddress() const { return ukonSpriteAddress; }
    const std::string& getUkonSpriteAddress2() const { return ukonSpriteAddress2; }
    const std::string& getUkonBookSpriteAddress() const { return ukonBookSpriteAddress; }
    int getUkonPattern() const { return ukonPattern; }
    int getChinsuhoPattern() const { return chinsuhoPattern; }
    float getRewriteParam() const { return rewriteParam; }
    bool getCollectionOn() const { return collectionOn; }
    const std::string& getIndefiniteUkonSpriteAddress() const {
        return indefiniteUkonSpriteAddress;
    }
    const std::string& getCollectionUkonSpriteAddress() const {
        return collectionUkonSpriteAddress;
    }
    float getUkonSize() const { return ukonSize; }
    float getNextWaitingTime() const { return nextWaitingTime; }

    // The grid cell at (x, y), its top-left corner: the icon of a known kind
    // with its new mark, or the placeholder. Tapping a known icon opens the
    // popup and clears the mark. The record must outlive parent.
    void buttonSpriteCollectionUkon(float x, float y, kiln::Node& parent);
    void indefiniteUkonSprite(float x, float y, kiln::Node& parent);

    // The detail popup over parent.
    void createUkonBook(kiln::Node& parent);
    void spriteUkonBook(kiln::Node& panel);
    void buttonSpriteClose(Popup& popup);
    // Drawn only: sharing is not built yet.
    void buttonSpriteTwitter(kiln::Node& panel);
    void buttonSpriteFacebook(kiln::Node& panel);
    void buttonSpriteLine(kiln::Node& panel);

private:
    void clearNewMark(kiln::Node& parent);

    int ukonIndex = 0;
    std::string ukonName;
    std::string ukonSpriteAddress;
    std::string ukonSpriteAddress2;
    std::string ukonBookSpriteAddress;
    int ukonPattern = 0;
    int chinsuhoPattern = 0;
    float rewriteParam = 0;
    bool collectionOn = false;
    std::string indefiniteUkonSpriteAddress;
    std::string collectionUkonSpriteAddress;
    float ukonSize = 0;
    float nextWaitingTime = 0;
};
