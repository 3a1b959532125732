#pragma once

#include <memory>

class UkonRecord;

// The lottery of the invading ukon kind. The pool widens with the largest
// stock ever held: one kind below 1000, all nine from a hundred million.
class OmikuziUkon {
public:
    // The highest kind index that may come at that record.
    static int highestKind(double maxPossession);
    // Draws a kind uniformly from 0 to highestKind and loads its record.
    static std::shared_ptr<UkonRecord> Omikuzi();
};
