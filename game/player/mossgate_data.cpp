/*
 * Turns the home save record into JSON and back. ToJson writes the fields in a fixed order, and
 * FromJson fills a default-built record from the same keys, so a new field has to be added to
 * both. Small helpers handle the nested parts: shared records go through their own WriteJson and
 * ReadJson, while modifiers and base values are handled field by field here. Enums are stored as
 * numbers inside records but as member names when they key a map. A wrong overall shape throws,
 * whereas an unknown map key costs only that key.
 */
#include "game/player/mossgate_data.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/base/json_fields.h"

using json_fields::Read;
using json_fields::ReadList;

namespace {

// Null pointers are skipped, so the array can be shorter than the list and positions may shift
// after a reload.
template <class T>
Json RecordsJson(const RecordList<T>& list) {
  Json out = json_fields::Array(list.size());
  for (auto& r : list) {
    if (!r) continue;
    Json e = json_fields::Object(8);
    r->WriteJson(e);
    json_fields::Append(out, std::move(e));
  }
  return out;
}

// Each element gets its own new object, so loaded lists share no records with each other.
template <class T>
std::shared_ptr<T> MakeRecord(const Json& e) {
  auto r = std::make_shared<T>();
  r->ReadJson(e);
  return r;
}

// Passes MakeRecord as the element reader, which lets one function serve every record type that
// has ReadJson.
template <class T>
void ReadRecords(const Json& in, const char* key, RecordList<T>& out) {
  ReadList(in, key, out, MakeRecord<T>);
}

// Both enums go out as their numbers, so renumbering a member would change the meaning of existing
// saves, while renaming it would not affect this part.
Json ModifierJson(const ModifierData& m) {
  Json e = json_fields::Object(4);
  json_fields::Put(e, "modifierType", static_cast<int>(m.modifierType));
  json_fields::Put(e, "itemType", static_cast<int>(m.itemType));
  json_fields::Put(e, "increment", json_fields::FloatValue(m.increment));
  json_fields::Put(e, "quantity", m.quantity);
  return e;
}

// Mirrors ModifierJson key for key; a key renamed in one must be renamed in the other.
ModifierData ReadModifier(const Json& e) {
  ModifierData m;
  Read(e, "modifierType", m.modifierType);
  Read(e, "itemType", m.itemType);
  Read(e, "increment", m.increment);
  Read(e, "quantity", m.quantity);
  return m;
}

Json BaseDataJson(const BaseData& b) {
  Json e = json_fields::Object(5);
  json_fields::Put(e, "key", b.key);
  json_fields::Put(e, "description", b.description);
  json_fields::Put(e, "value", b.value);
  json_fields::Put(e, "min", b.min);
  json_fields::Put(e, "max", b.max);
  return e;
}

BaseData ReadBaseData(const Json& e) {
  BaseData b;
  Read(e, "key", b.key);
  Read(e, "description", b.description);
  Read(e, "value", b.value);
  Read(e, "min", b.min);
  Read(e, "max", b.max);
  return b;
}

// Enum-keyed maps are written with member names; a decimal number is accepted too, and a key that
// names no member is dropped with a warning rather than costing the player the whole save.
template <class E, class Parse>
std::optional<E> MapKey(const std::string& key, Parse parse) {
  if (auto v = parse(key)) return v;
  int n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  // The whole key must be a number: "8" becomes CatFood, while "8x" stops early and is dropped, as
  // is a number too large for int. The range of the enum is not checked, so "42" is kept as an
  // undeclared value, which EnumName writes back as "42".
  if (ec == std::errc() && end == key.data() + key.size()) return static_cast<E>(n);
  eng::LogWarning("mossgateData: unknown key \"" + key + "\" dropped");
  return std::nullopt;
}

}  // namespace

Json MossgateData::ToJson() const {
  // The 27 equals the number of fields put below.
  Json j = json_fields::Object(27);
  json_fields::Put(j, "homeLevel", homeLevel);
  json_fields::Put(j, "heart", heart);
  json_fields::Put(j, "gemstone", gemstone);
  json_fields::Put(j, "star", star);
  json_fields::Put(j, "strength", strength);
  json_fields::Put(j, "tipProps", tipProps);
  Json items = json_fields::Object(saveItemDatas.size());
  // Appends straight to the ordered object's underlying vector, which does no search for an
  // existing key. That is fine because map keys are unique and give distinct names.
  for (auto& [type, list] : saveItemDatas)
    items.get_ref<Json::object_t&>().emplace_back(EnumName(type), RecordsJson(list));
  json_fields::Put(j, "saveItemDatas", std::move(items));
  json_fields::Put(j, "furntiureSolts", RecordsJson(furntiureSolts));
  json_fields::Put(j, "treasures", RecordsJson(treasures));
  json_fields::Put(j, "sceneTreasures", RecordsJson(sceneTreasures));
  Json mods = json_fields::Array(saveModifier.size());
  for (auto& m : saveModifier) json_fields::Append(mods, ModifierJson(m));
  json_fields::Put(j, "saveModifier", std::move(mods));
  json_fields::Put(j, "catItemDatas", RecordsJson(catItemDatas));
  if (catBait) {
    Json bait = json_fields::Object(4);
    catBait->WriteJson(bait);
    json_fields::Put(j, "catBait", std::move(bait));
  } else {
    // The key is written even without bait, so the file has the same set of fields for every
    // player.
    json_fields::Put(j, "catBait", nullptr);
  }
  // No bowl and an empty bowl are different states: the first is written as null, the second as an
  // empty array.
  json_fields::Put(j, "catbowl", catbowl ? RecordsJson(*catbowl) : Json(nullptr));
  json_fields::Put(j, "merchantName", merchantName ? Json(*merchantName) : Json(nullptr));
  Json guides = json_fields::Object(tutorialGuides.size());
  for (auto& [type, ids] : tutorialGuides)
    guides.get_ref<Json::object_t&>().emplace_back(EnumName(type), Json(ids));
  json_fields::Put(j, "tutorialGuides", std::move(guides));
  json_fields::Put(j, "levelProgress", levelProgress);
  json_fields::Put(j, "dramaLevelsList", dramaLevelsList);
  json_fields::Put(j, "tidyUpLevelsList", tidyUpLevelsList);
  Json bases = json_fields::Array(baseDatasList.size());
  for (auto& b : baseDatasList) json_fields::Append(bases, BaseDataJson(b));
  json_fields::Put(j, "baseDatasList", std::move(bases));
  json_fields::Put(j, "freeTurnplate", freeTurnplate);
  json_fields::Put(j, "turnplate", turnplate);
  json_fields::Put(j, "turnplateAD", turnplateAD);
  json_fields::Put(j, "turnplateSpin", turnplateSpin);
  json_fields::Put(j, "checkDays", checkDays);
  json_fields::Put(j, "singinDays", singinDays);
  json_fields::Put(j, "speciaLevelAdCount", speciaLevelAdCount);
  return j;
}

// Works on a local record, so when something throws the caller gets no half-filled result.
MossgateData MossgateData::FromJson(const Json& in) {
  if (!in.is_object()) throw JsonFieldError("mossgateData: not an object");
  MossgateData d;
  Read(in, "homeLevel", d.homeLevel);
  Read(in, "heart", d.heart);
  Read(in, "gemstone", d.gemstone);
  Read(in, "star", d.star);
  Read(in, "strength", d.strength);
  Read(in, "tipProps", d.tipProps);
  if (auto* items = json_fields::Find(in, "saveItemDatas")) {
    if (!items->is_object()) throw JsonFieldError("saveItemDatas: not a map");
    for (auto& [key, list] : items->items()) {
      auto type = MapKey<ItemType>(key, ParseItemType);
      if (!type) continue;
      RecordList<SaveItemData> records;
      // A null list still leaves the type in the map, with no records.
      if (!list.is_null())
        json_fields::ReadArray(list, "saveItemDatas", records, MakeRecord<SaveItemData>);
      // Assignment, not merging: if a file holds both "CatFood" and "8", the one read later
      // replaces the other.
      d.saveItemDatas[*type] = std::move(records);
    }
  }
  ReadRecords(in, "furntiureSolts", d.furntiureSolts);
  ReadRecords(in, "treasures", d.treasures);
  ReadRecords(in, "sceneTreasures", d.sceneTreasures);
  ReadList(in, "saveModifier", d.saveModifier, ReadModifier);
  ReadRecords(in, "catItemDatas", d.catItemDatas);
  if (auto* bait = json_fields::Find(in, "catBait")) {
    if (!bait->is_object()) throw JsonFieldError("catBait: not an object");
    // Allocated only when the save has bait, because a null pointer is what stands for none.
    d.catBait = std::make_shared<SaveItemData>();
    d.catBait->ReadJson(*bait);
  }
  if (json_fields::Find(in, "catbowl")) {
    // The optional is filled before reading, so an empty array comes back as an empty bowl and not
    // as no bowl.
    d.catbowl.emplace();
    ReadRecords(in, "catbowl", *d.catbowl);
  }
  Read(in, "merchantName", d.merchantName);
  if (auto* guides = json_fields::Find(in, "tutorialGuides")) {
    if (!guides->is_object()) throw JsonFieldError("tutorialGuides: not a map");
    for (auto& [key, ids] : guides->items()) {
      auto type = MapKey<TutorialType>(key, ParseTutorialType);
      // As with the items, an unknown tutorial loses its own steps and the remaining ones are
      // still read.
      if (!type) continue;
      std::vector<int> list;
      if (!ids.is_null()) json_fields::ReadInts(ids, "tutorialGuides", list);
      d.tutorialGuides[*type] = std::move(list);
    }
  }
  // Not every default is zero: levelProgress and turnplate start at 1 and turnplateSpin at -1, so
  // `d` must begin as a default-built record, not a zeroed one.
  Read(in, "levelProgress", d.levelProgress);
  Read(in, "dramaLevelsList", d.dramaLevelsList);
  Read(in, "tidyUpLevelsList", d.tidyUpLevelsList);
  ReadList(in, "baseDatasList", d.baseDatasList, ReadBaseData);
  Read(in, "freeTurnplate", d.freeTurnplate);
  Read(in, "turnplate", d.turnplate);
  Read(in, "turnplateAD", d.turnplateAD);
  Read(in, "turnplateSpin", d.turnplateSpin);
  Read(in, "checkDays", d.checkDays);
  Read(in, "singinDays", d.singinDays);
  Read(in, "speciaLevelAdCount", d.speciaLevelAdCount);
  return d;
}
