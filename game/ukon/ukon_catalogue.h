/*
 * Holds the default values of the nine ukon kinds in one table. A kind is its position in the
 * array: UkonRecord takes the entry at that index and uses the same index to look for stored
 * values, so moving a row would pair saved fields with another ukon. Strength and size grow down
 * the table, rewriteParam from 0.12 to 0.42 and ukonSize from 1.0 to 2.0.
 */
#pragma once

#include <array>

// One ukon kind as the catalogue gives it: the save data may store any of
// its fields, as text, under the field name and the kind's index.
struct UkonCatalogueEntry {
    const char* ukonName;
    const char* ukonSpriteAddress;
    const char* ukonSpriteAddress2;
    const char* ukonBookSpriteAddress;
    int ukonPattern;
    int chinsuhoPattern;
    float rewriteParam;  // the share of the stock it destroys every few seconds
    // False in every row, so a record has it true only through a stored value.
    bool collectionOn;
    const char* indefiniteUkonSpriteAddress;
    const char* collectionUkonSpriteAddress;
    float ukonSize;
    float nextWaitingTime;  // seconds to the next invasion
};

// Rows are filled in field order and the size is written out, so a missing row would leave a last
// entry with null texts. A tenth kind would also need a higher limit in the bands of OmikuziUkon
// before it could be drawn.
inline constexpr std::array<UkonCatalogueEntry, 9> kUkonCatalogue{{
    {"タンク", "collection/tank.png", "collection/tank2.png", "collection/ukonBook01.png", 0, 1,
     0.12f, false, "collection/noUkon01.png", "collection/iconTank.png", 1.0f, 120},
    {"ベンザアタック", "collection/benzaattack.png", "collection/benzaattack2.png",
     "collection/ukonBook02.png", 10, 1, 0.18f, false, "collection/noUkon02.png",
     "collection/iconBenzaattack.png", 1.1f, 120},
    {"危険獣モラース", "collection/morasu.png", "collection/morasu2.png",
     "collection/ukonBook03.png", 130, 1, 0.22f, false, "collection/noUkon03.png",
     "collection/iconMorasu.png", 1.2f, 120},
    {"モレデター", "collection/moredeta.png", "collection/moredeta2.png",
     "collection/ukonBook04.png", 170, 1, 0.26f, false, "collection/noUkon04.png",
     "collection/iconMoredeta.png", 1.3f, 120},
    {"赤い水洗のシャー", "collection/shar.png", "collection/shar2.png", "collection/ukonBook05.png",
     25, 1, 0.30f, false, "collection/noUkon05.png", "collection/iconShar.png", 1.4f, 120},
    {"フンバルト艦隊", "collection/funbaruto.png", "collection/funbaruto2.png",
     "collection/ukonBook06.png", 220, 1, 0.33f, false, "collection/noUkon06.png",
     "collection/iconFunbaruto.png", 1.6f, 120},
    {"ビッグ・ベン", "collection/bigben.png", "collection/bigben2.png", "collection/ukonBook07.png",
     60, 1, 0.36f, false, "collection/noUkon07.png", "collection/iconBigben.png", 1.7f, 120},
    {"メカ超獣ボットン", "collection/botton.png", "collection/botton2.png",
     "collection/ukonBook08.png", 150, 1, 0.39f, false, "collection/noUkon08.png",
     "collection/iconBotton.png", 1.8f, 120},
    {"デマ・シター", "collection/demashita.png", "collection/demashita2.png",
     "collection/ukonBook09.png", 120, 1, 0.42f, false, "collection/noUkon09.png",
     "collection/iconDemashita.png", 2.0f, 120},
}};

inline constexpr int kUkonKinds = static_cast<int>(kUkonCatalogue.size());
