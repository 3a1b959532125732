/*
 * Turns a purchase record into its effect: apply() looks the record's code up in the catalogue,
 * then saves the figure, hands it to a target, or does both.
 */
#include "game/main/item_effects.h"

#include "core/save_data.h"
#include "game/items/item_catalogue.h"

namespace {

int intField(const kiln::ValueMap& record, const char* key) {
    auto found = record.find(key);
    // A missing field counts as 0.
    return found == record.end() ? 0 : found->second.asInt();
}

}  // namespace

void ItemEffects::apply(const kiln::ValueMap& item) const {
    const int code = intField(item, "rewriteParamName");
    const int param = intField(item, "rewriteParam");
    switch (ItemCatalogue::effect(code)) {
        case ItemEffect::FactoryBooster: {
            const SaveKey<int> applied = save::factoryRate(code);
            // With 3 saved, a 2 stops at the comparison; a 5 is saved only if boostFactory accepts
            // it, so a refused one leaves the record at 3.
            if (save::read(applied) < param && targets.boostFactory(code, param)) {
                save::write(applied, param);
                save::flush();
            }
            break;
        }
        case ItemEffect::TapPower:
            targets.setTapPower(param);
            break;
        case ItemEffect::ShooterLimit:
            save::write(save::shooterLimit, param);
            save::flush();
            break;
        case ItemEffect::ShooterUnit:
        case ItemEffect::None:
            break;
    }
}
