#pragma once

#include <array>

// The eleven factory kinds, indexed by their catalogue index.
struct FactoryCatalogueRow {
    int index;
    const char* name;
    double basePrice;
    float capacity;  // per unit per second, before any factor
    float rate;
    int maxNumber;
};

inline constexpr std::array<FactoryCatalogueRow, 11> kFactoryCatalogue{{
    {0, "職人", 15, 0.1f, 7, 100},
    {1, "TNK48", 100, 0.5f, 14, 100},
    {2, "3Dプリンタ", 400, 2, 14, 100},
    {3, "政治家", 2500, 12, 28, 100},
    {4, "秘密工場", 12000, 50, 56, 100},
    {5, "ちんす鉱山", 55000, 126, 112, 100},
    {6, "遺伝子改良技術", 250000, 500, 224, 100},
    {7, "ちんす講", 1777777, 8888, 448, 100},
    {8, "核融合", 13333333, 136295, 996, 100},
    {9, "宇宙論", 4400000000, 2299999, 1992, 100},
    {10, "うこん反転装置", 78000000000, 22000000, 3984, 100},
}};
