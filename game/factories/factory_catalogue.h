#pragma once

#include <array>

// The eleven factory kinds, indexed by their catalogue index; their names are
// the texts' (factoryNames).
struct FactoryCatalogueRow {
    int index;
    double basePrice;
    float capacity;  // per unit per second, before any factor
    float rate;
    int maxNumber;
};

inline constexpr std::array<FactoryCatalogueRow, 11> kFactoryCatalogue{{
    {0, 15, 0.1f, 7, 100},
    {1, 100, 0.5f, 14, 100},
    {2, 400, 2, 14, 100},
    {3, 2500, 12, 28, 100},
    {4, 12000, 50, 56, 100},
    {5, 55000, 126, 112, 100},
    {6, 250000, 500, 224, 100},
    {7, 1777777, 8888, 448, 100},
    {8, 13333333, 136295, 996, 100},
    {9, 4400000000, 2299999, 1992, 100},
    {10, 78000000000, 22000000, 3984, 100},
}};
