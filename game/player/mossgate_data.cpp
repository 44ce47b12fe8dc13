#include "game/player/mossgate_data.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/player/json_fields.h"

using json_fields::Read;
using json_fields::ReadList;

namespace {

template <class T>
Json RecordsJson(const RecordList<T>& list) {
  Json out = Json::array();
  for (auto& r : list) {
    if (!r) continue;
    Json e = Json::object();
    r->WriteJson(e);
    out.push_back(std::move(e));
  }
  return out;
}

template <class T>
std::shared_ptr<T> MakeRecord(const Json& e) {
  auto r = std::make_shared<T>();
  r->ReadJson(e);
  return r;
}

template <class T>
void ReadRecords(const Json& in, const char* key, RecordList<T>& out) {
  ReadList(in, key, out, MakeRecord<T>);
}

Json ModifierJson(const ModifierData& m) {
  Json e = Json::object();
  e["modifierType"] = static_cast<int>(m.modifierType);
  e["itemType"] = static_cast<int>(m.itemType);
  e["increment"] = json_fields::FloatValue(m.increment);
  e["quantity"] = m.quantity;
  return e;
}

ModifierData ReadModifier(const Json& e) {
  ModifierData m;
  Read(e, "modifierType", m.modifierType);
  Read(e, "itemType", m.itemType);
  Read(e, "increment", m.increment);
  Read(e, "quantity", m.quantity);
  return m;
}

Json BaseDataJson(const BaseData& b) {
  Json e = Json::object();
  e["key"] = b.key;
  e["description"] = b.description;
  e["value"] = b.value;
  e["min"] = b.min;
  e["max"] = b.max;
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
  if (ec == std::errc() && end == key.data() + key.size()) return static_cast<E>(n);
  eng::LogWarning("mossgateData: unknown key \"" + key + "\" dropped");
  return std::nullopt;
}

}  // namespace

Json MossgateData::ToJson() const {
  Json j = Json::object();
  j["homeLevel"] = homeLevel;
  j["heart"] = heart;
  j["gemstone"] = gemstone;
  j["star"] = star;
  j["strength"] = strength;
  j["tipProps"] = tipProps;
  Json items = Json::object();
  for (auto& [type, list] : saveItemDatas) items[EnumName(type)] = RecordsJson(list);
  j["saveItemDatas"] = std::move(items);
  j["furntiureSolts"] = RecordsJson(furntiureSolts);
  j["treasures"] = RecordsJson(treasures);
  j["sceneTreasures"] = RecordsJson(sceneTreasures);
  Json mods = Json::array();
  for (auto& m : saveModifier) mods.push_back(ModifierJson(m));
  j["saveModifier"] = std::move(mods);
  j["catItemDatas"] = RecordsJson(catItemDatas);
  if (catBait) {
    Json bait = Json::object();
    catBait->WriteJson(bait);
    j["catBait"] = std::move(bait);
  } else {
    j["catBait"] = nullptr;
  }
  j["catbowl"] = catbowl ? RecordsJson(*catbowl) : Json(nullptr);
  j["merchantName"] = merchantName ? Json(*merchantName) : Json(nullptr);
  Json guides = Json::object();
  for (auto& [type, ids] : tutorialGuides) guides[EnumName(type)] = ids;
  j["tutorialGuides"] = std::move(guides);
  j["levelProgress"] = levelProgress;
  j["dramaLevelsList"] = dramaLevelsList;
  j["tidyUpLevelsList"] = tidyUpLevelsList;
  Json bases = Json::array();
  for (auto& b : baseDatasList) bases.push_back(BaseDataJson(b));
  j["baseDatasList"] = std::move(bases);
  j["freeTurnplate"] = freeTurnplate;
  j["turnplate"] = turnplate;
  j["turnplateAD"] = turnplateAD;
  j["checkDays"] = checkDays;
  j["singinDays"] = singinDays;
  j["speciaLevelAdCount"] = speciaLevelAdCount;
  return j;
}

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
      if (!list.is_null())
        json_fields::ReadArray(list, "saveItemDatas", records, MakeRecord<SaveItemData>);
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
    d.catBait = std::make_shared<SaveItemData>();
    d.catBait->ReadJson(*bait);
  }
  if (json_fields::Find(in, "catbowl")) {
    d.catbowl.emplace();
    ReadRecords(in, "catbowl", *d.catbowl);
  }
  Read(in, "merchantName", d.merchantName);
  if (auto* guides = json_fields::Find(in, "tutorialGuides")) {
    if (!guides->is_object()) throw JsonFieldError("tutorialGuides: not a map");
    for (auto& [key, ids] : guides->items()) {
      auto type = MapKey<TutorialType>(key, ParseTutorialType);
      if (!type) continue;
      std::vector<int> list;
      if (!ids.is_null()) json_fields::ReadInts(ids, "tutorialGuides", list);
      d.tutorialGuides[*type] = std::move(list);
    }
  }
  Read(in, "levelProgress", d.levelProgress);
  Read(in, "dramaLevelsList", d.dramaLevelsList);
  Read(in, "tidyUpLevelsList", d.tidyUpLevelsList);
  ReadList(in, "baseDatasList", d.baseDatasList, ReadBaseData);
  Read(in, "freeTurnplate", d.freeTurnplate);
  Read(in, "turnplate", d.turnplate);
  Read(in, "turnplateAD", d.turnplateAD);
  Read(in, "checkDays", d.checkDays);
  Read(in, "singinDays", d.singinDays);
  Read(in, "speciaLevelAdCount", d.speciaLevelAdCount);
  return d;
}
