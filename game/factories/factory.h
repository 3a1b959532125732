#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace kiln {
class Label;
}

// One factory kind: how many units the player owns, what the next one costs,
// what the kind produces, and its band in the stage. The factory sits at the
// origin of the stage's container; its children carry the band's place, 185
// points lower for each kind. It neither pays nor saves: the purchase popup
// does both.
class Factory : public kiln::Node {
public:
    static std::shared_ptr<Factory> create(int index, const std::string& name, int owned,
                                           double basePrice, float capacity,
                                           const std::string& iconImage, float rate, int itemFactor,
                                           const std::string& bandImage, int maxNumber,
                                           const std::string& popupImage,
                                           const std::string& popupImageBeforeBuy,
                                           bool buttonEnabled);

    using kiln::Node::init;
    virtual bool init(int index, const std::string& name, int owned, double basePrice,
                      float capacity, const std::string& iconImage, float rate, int itemFactor,
                      const std::string& bandImage, int maxNumber, const std::string& popupImage,
                      const std::string& popupImageBeforeBuy, bool buttonEnabled);
    virtual const std::string& getImagePath() const { return imagePath; }
    virtual const std::string& getBgImagePath() const { return bgImagePath; }
    virtual float getRate() const { return rate; }
    virtual const std::string& getMyName() const { return myName; }
    virtual int getFactoryTypeNumber() const { return factoryTypeNumber; }
    virtual int getNumbers() const { return numbers; }
    virtual void setNumbers(int value) { numbers = value; }
    virtual float getCapacity() const { return capacity; }
    virtual void setCapacity(float value) { capacity = value; }
    virtual int getMaxSpriteNumbers() const { return maxSpriteNumbers; }
    virtual int getMaxNumber() const { return maxNumber; }
    virtual const std::string& getpopupBgImagePath() const { return popupBgImagePath; }
    virtual const std::string& getpopupBgImagePathBeforeBuy() const {
        return popupBgImagePathBeforeBuy;
    }
    virtual bool getbuttonEnabled() const { return buttonEnabled; }

    // basePrice x 1.15 per unit owned.
    double getPrice() const;
    // Units x capacity x item factor x time speed, in single precision.
    double getRatePerSeconds() const;
    // What one more unit would add, figured as getRatePerSeconds figures it.
    double getUnitRate() const;
    int getItemFactor() const { return itemFactor; }
    // The caller refreshes the labels.
    void setItemFactor(int factor);
    // Rewrites the production text only.
    void updateLabels();
    // One more unit on the band; the caller has paid and saves the count.
    void buyFactory();
    // Tells the game scene that this band's button was pressed.
    void messagingToMaingameFromFactory();

    // Tags the purchase popup looks for.
    static constexpr int kNotYetTag = 999103;
    static constexpr int kButtonTag = 93053;

private:
    void generateButton(float x, float y, bool enabled);
    void generateLabels();
    void initFactorySprites(int count);
    void addFactorySprite(float x, float y, int z);
    kiln::Vec2 getPositionAtIndex(int i) const;
    std::string productionText() const;
    std::string countText() const;
    float bandY(float top) const;

    std::shared_ptr<kiln::Label> rateLabel;
    std::shared_ptr<kiln::Label> countLabel;
    int itemFactor = 0;
    double basePrice = 0;
    int timeSpeed = 0;
    std::string imagePath;
    std::string bgImagePath;
    float rate = 0;
    std::string myName;
    int factoryTypeNumber = 0;
    int numbers = 0;
    float capacity = 0;
    int maxSpriteNumbers = 0;
    int maxNumber = 0;
    std::string popupBgImagePath;
    std::string popupBgImagePathBeforeBuy;
    bool buttonEnabled = false;
};
