/*
 * Builds a record by asking the save data for each field, with the catalogue's value passed along
 * as the default. Fields are kept as text, so numbers are turned into text on the way in and
 * parsed on the way out. All of it happens in the constructor, so a record is a snapshot and does
 * not see later writes to the save.
 */
#include "game/ukon/ukon_record.h"

#include "core/save_data.h"
#include "engine/base/number_text.h"
#include "game/ukon/ukon_catalogue.h"

namespace {

using save::UkonField;

// A field as the store keeps it, the catalogue's value as its default.
std::string stored(UkonField field, int index, std::string catalogueText) {
    return save::read(save::ukonField(field, index, std::move(catalogueText)));
}

template <class T>
T storedNumber(UkonField field, int index, T catalogueValue) {
    // T comes from the catalogue's field, so ukonPattern is parsed as an int and rewriteParam as a
    // float.
    return kiln::leadingNumber<T>(stored(field, index, kiln::numberText(catalogueValue)));
}

}  // namespace

bool UkonRecord::isKind(int index) {
    return index >= 0 && index < kUkonKinds;
}

std::shared_ptr<UkonRecord> UkonRecord::create(int index) {
    return isKind(index) ? std::make_shared<UkonRecord>(index) : nullptr;
}

// at() throws for an index outside the table; create checks isKind first and returns nullptr
// instead.
UkonRecord::UkonRecord(int index) : ukonIndex(index) {
    const UkonCatalogueEntry& entry = kUkonCatalogue.at(static_cast<std::size_t>(index));
    ukonName = stored(UkonField::ukonName, index, entry.ukonName);
    ukonSpriteAddress = stored(UkonField::ukonSpriteAddress, index, entry.ukonSpriteAddress);
    ukonSpriteAddress2 = stored(UkonField::ukonSpriteAddress2, index, entry.ukonSpriteAddress2);
    ukonBookSpriteAddress =
        stored(UkonField::ukonBookSpriteAddress, index, entry.ukonBookSpriteAddress);
    ukonPattern = storedNumber(UkonField::ukonPattern, index, entry.ukonPattern);
    chinsuhoPattern = storedNumber(UkonField::chinsuhoPattern, index, entry.chinsuhoPattern);
    rewriteParam = storedNumber(UkonField::rewriteParam, index, entry.rewriteParam);
    // Only the exact text "true" counts; "1" or "True" reads as false.
    collectionOn =
        stored(UkonField::collectionOn, index, entry.collectionOn ? "true" : "false") == "true";
    indefiniteUkonSpriteAddress =
        stored(UkonField::indefiniteUkonSpriteAddress, index, entry.indefiniteUkonSpriteAddress);
    collectionUkonSpriteAddress =
        stored(UkonField::collectionUkonSpriteAddress, index, entry.collectionUkonSpriteAddress);
    ukonSize = storedNumber(UkonField::ukonSize, index, entry.ukonSize);
    nextWaitingTime = storedNumber(UkonField::nextWaitingTime, index, entry.nextWaitingTime);
}
