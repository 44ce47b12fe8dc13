/*
 * Converts the owned-item records to and from JSON fields and lets one record take over another's
 * data. Each derived kind calls the SaveItemData version first and then handles its own fields, so
 * every record carries the four common ones. The key strings must match between a kind's WriteJson
 * and ReadJson.
 */
#include "game/player/save_item_data.h"

#include "game/base/json_fields.h"

using json_fields::Read;

void SaveItemData::Replace(const SaveItemData&) {}

void SaveItemData::WriteJson(Json& out) const {
  // Enums are stored as their integer values, so renumbering an enumerator changes what existing
  // saves mean.
  json_fields::Put(out, "itemType", static_cast<int>(itemType));
  json_fields::Put(out, "saveId", saveId);
  json_fields::Put(out, "saveType", static_cast<int>(saveType));
  json_fields::Put(out, "quantity", quantity);
}

void SaveItemData::ReadJson(const Json& in) {
  Read(in, "itemType", itemType);
  Read(in, "saveId", saveId);
  Read(in, "saveType", saveType);
  Read(in, "quantity", quantity);
}

void FurnitureSlot::Replace(const SaveItemData& other) {
  // Only another slot carries a piece to show; a plain record leaves the slot as it is.
  if (auto* slot = dynamic_cast<const FurnitureSlot*>(&other)) skinId = slot->skinId;
}

void FurnitureSlot::WriteJson(Json& out) const {
  SaveItemData::WriteJson(out);
  json_fields::Put(out, "skinId", skinId);
}

void FurnitureSlot::ReadJson(const Json& in) {
  SaveItemData::ReadJson(in);
  Read(in, "skinId", skinId);
}

// Takes over the progress only; this record keeps its own `saveId` and `quantity`.
void SaveCat::SetCatData(const SaveCat& other) {
  closeness = other.closeness;
  captureProgress = other.captureProgress;
}

void SaveCat::WriteJson(Json& out) const {
  SaveItemData::WriteJson(out);
  json_fields::Put(out, "closeness", closeness);
  json_fields::Put(out, "captureProgress", captureProgress);
}

// A type_error from a later field leaves the earlier ones already overwritten, so a record whose
// read threw should be discarded.
void SaveCat::ReadJson(const Json& in) {
  SaveItemData::ReadJson(in);
  Read(in, "closeness", closeness);
  Read(in, "captureProgress", captureProgress);
}

void SaveTreasure::WriteJson(Json& out) const {
  SaveItemData::WriteJson(out);
  json_fields::Put(out, "id", id);
  json_fields::Put(out, "dropPosition_x", json_fields::FloatValue(dropPosition_x));
  json_fields::Put(out, "dropPosition_y", json_fields::FloatValue(dropPosition_y));
}

void SaveTreasure::ReadJson(const Json& in) {
  SaveItemData::ReadJson(in);
  Read(in, "id", id);
  Read(in, "dropPosition_x", dropPosition_x);
  Read(in, "dropPosition_y", dropPosition_y);
}
