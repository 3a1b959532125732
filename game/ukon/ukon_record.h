#pragma once

#include <memory>
#include <string>

// One ukon kind's record: its catalogue entry, read through the save data so
// that a stored value replaces the catalogue's.
class UkonRecord {
public:
    // The record of kind index, or nullptr for an index outside the catalogue.
    static std::shared_ptr<UkonRecord> create(int index);
    explicit UkonRecord(int index);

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

    static bool isKind(int index);

private:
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
