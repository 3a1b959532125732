#pragma once

#include <array>
#include <memory>
#include <optional>

namespace kiln {
class Node;
class ScrollView;
class Sprite;
class SpriteBatch;
}  // namespace kiln

// The picture of production on the stage: the chinsuko a tap throws, the
// sprites the four belt conveyors carry, and the belts themselves, which come
// in as the rate grows. It is fed the rate and keeps its own pace (a throttle
// and a skip counter so a big rate does not flood the stage, and a timer per
// belt); of the save it writes only which belts are built.
class Belts {
public:
    static constexpr int kBelt1Tag = 401;

    // What a first play changes of the line.
    struct Style {
        // Sprites laid on each belt at the start, once the rate reaches its threshold.
        int prefill = 30;
        std::array<double, 4> prefillRates{100000, 1e8, 1e10, 1e11};
        // The tap throws one sprite per chinsuko, not a few for the big tap powers.
        bool spritePerChinsuko = false;
        // Unset: belt 1 stops half-way until belt 2 comes. Set: it slides all
        // the way in as the other belts do, fading in over so many seconds.
        std::optional<float> belt1FadeIn;
    };

    Belts();
    explicit Belts(const Style& lineStyle);

    // Which belts the save has built.
    void load();
    // The sprite batches, under parent.
    void addBatches(kiln::Node& parent);
    // The stage the sprites and belts go on.
    void setStage(std::shared_ptr<kiln::ScrollView> scrollView) { stage = std::move(scrollView); }
    // Back in the scene: a first load on each belt whose rate is reached, and
    // the built belts in place.
    void prefill(double rate);

    // The sprites of a tap of that power.
    void throwTap(int power);
    // count sprites of a belt's kind (1 to 4), at its start or, with randomX
    // 1, anywhere along it; skipped while the throttle holds it back.
    void carry(int count, int type, int randomX);
    // Sprites that fall off the top belt.
    void overflow(int count);
    // A production tick's sprites and new belts at that rate.
    void feed(double rate);
    // The same for the first play: no throttle, lower thresholds.
    void feedFirstPlay(double rate);
    // Belt 0 to 3: mode 1 builds it, mode 2 moves a waiting belt 1 on, any
    // other puts a built one back in place at that rate.
    void build(int belt, int mode, double rate);

    bool isBuilt(int belt) const { return built[static_cast<std::size_t>(belt)]; }
    int throttle() const { return throttle_; }
    bool isBelt1Waiting() const { return belt1Waiting; }

private:
    std::shared_ptr<kiln::Sprite> makeChinsuko(int texture) const;
    std::shared_ptr<kiln::Sprite> makeBelt(int belt, float x);
    void buildBelt1(int mode, double rate);
    void buildBelt(int belt, int mode);

    Style style;
    std::shared_ptr<kiln::ScrollView> stage;
    std::array<std::shared_ptr<kiln::SpriteBatch>, 4> batches;
    std::array<std::shared_ptr<kiln::Sprite>, 4> belts;
    std::array<bool, 4> built{};
    bool belt1Waiting = false;
    int throttle_ = 0;
    int skipCounter = 0;
    float timer2 = 5;
    float timer3 = 10;
    float timer4 = 15;
    int overflowCounter = 0;
};
