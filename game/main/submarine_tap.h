#pragma once

// The tap on the submarine: its power, which the tap items raise, and the
// taps counted per power, after so many of which the shop offers the next
// tap item.
class SubmarineTap {
public:
    void load();
    int power() const { return power_; }
    // A tap item's power; below one it would make every tap take away.
    void setPower(int power);
    // Counts a tap of the present power; true when the shop should now offer
    // the next tap item.
    bool count() const;

private:
    int power_ = 1;
};
