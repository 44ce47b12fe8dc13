/*
 * Builds the game's static records from JSON. A root text lists asset files, and each file is an
 * array of entries with a class and an asset name. A round first creates an object for each entry,
 * then fills the fields and links references by name, and last reads the root's own lists and
 * checks the task data. If all errors of a round belong to home records, those records are left
 * out and a new round starts; any other error ends the read without a result. The small readers at
 * the end put single arrays through the same field code.
 */
#include "game/data/static_data_reader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "game/base/json_fields.h"
#include "game/data/dialogue_data.h"

using json_fields::Read;

namespace {

using AssetMap = std::map<std::string, std::shared_ptr<DataAsset>>;

// Turns the class name of an entry into a record with default fields. An unknown name gives null,
// which ReadOnce reports as an error. A new asset class needs a line here and, for fields of its
// own, a branch in FieldReader::Asset; without that branch its extra fields would stay at their
// defaults.
std::shared_ptr<DataAsset> MakeAsset(const std::string& cls) {
  if (cls == "ItemData") return std::make_shared<ItemData>();
  if (cls == "CatNestItemData") return std::make_shared<CatNestItemData>();
  if (cls == "CatFoodItemData") return std::make_shared<CatFoodItemData>();
  if (cls == "TreasureItemData") return std::make_shared<TreasureItemData>();
  if (cls == "AreaItemData") return std::make_shared<AreaItemData>();
  if (cls == "FurnitureItemData") return std::make_shared<FurnitureItemData>();
  if (cls == "FurnitureSlotItemData") return std::make_shared<FurnitureSlotItemData>();
  if (cls == "CustomerData") return std::make_shared<CustomerData>();
  if (cls == "AssistantData") return std::make_shared<AssistantData>();
  if (cls == "CatItemData") return std::make_shared<CatItemData>();
  if (cls == "HomeEventData") return std::make_shared<HomeEventData>();
  if (cls == "MerchantData") return std::make_shared<MerchantData>();
  if (cls == "TaskData") return std::make_shared<TaskData>();
  if (cls == "CommonPanelData") return std::make_shared<CommonPanelData>();
  if (cls == "SpecialItemData") return std::make_shared<SpecialItemData>();
  if (cls == "AnimationData") return std::make_shared<AnimationData>();
  if (cls == "DialogueData") return std::make_shared<DialogueData>();
  return nullptr;
}

// Reads field values of one asset or value record. Without an asset map (the Config/ files),
// references by name are not available and items must be inline.
class FieldReader {
 public:
  // The map is borrowed, not copied, so it must outlive the reader. Names added to it after this
  // point are found too.
  explicit FieldReader(const AssetMap* assets) : assets_(assets) {}

  // A list of home records: one that is missing or was left out is named in `notes` and
  // skipped, so the home is built from the rest.
  template <class T>
  std::vector<std::shared_ptr<T>> HomeList(const Json& in, const char* key,
                                           std::vector<std::string>& notes) const {
    std::vector<std::shared_ptr<T>> out;
    auto* v = json_fields::Find(in, key);
    if (!v) return out;
    // A value of the wrong shape is not forgiven the way a single entry is: this throw leaves
    // HomeList and fails the whole read.
    if (!v->is_array()) throw JsonFieldError(std::string(key) + ": not a list");
    for (auto& e : *v) {
      try {
        // A null entry resolves to null and is dropped without a note; only an entry that Resolve
        // refuses leaves one.
        if (auto item = Resolve<T>(e, key)) out.push_back(std::move(item));
      } catch (const JsonFieldError& error) {
        notes.push_back(std::string("StaticGameData: ") + error.what() + "; left out of the home");
      }
    }
    return out;
  }

  // An optional link: an absent key or an explicit null gives a null pointer, but a name that
  // cannot be resolved throws and so fails the record that holds it.
  template <class T>
  std::shared_ptr<T> Ref(const Json& in, const char* key) const {
    auto* v = json_fields::Find(in, key);
    if (!v) return nullptr;
    return Resolve<T>(*v, key);
  }

  // The strict counterpart of HomeList: the first name that cannot be resolved throws and no list
  // is returned. Null entries are kept as null pointers so that positions match the file, which
  // means users of these lists must test each pointer, as CheckTasks does.
  template <class T>
  std::vector<std::shared_ptr<T>> RefList(const Json& in, const char* key) const {
    std::vector<std::shared_ptr<T>> out;
    auto* v = json_fields::Find(in, key);
    if (!v) return out;
    if (!v->is_array()) throw JsonFieldError(std::string(key) + ": not a list");
    for (auto& e : *v) out.push_back(Resolve<T>(e, key));
    return out;
  }

  std::vector<std::string> Strings(const Json& in, const char* key) const {
    std::vector<std::string> out;
    auto* v = json_fields::Find(in, key);
    if (!v) return out;
    if (!v->is_array()) throw JsonFieldError(std::string(key) + ": not a list");
    for (auto& e : *v) {
      // A null entry is refused here as well, so the result has exactly as many strings as the
      // file's list has entries.
      if (!e.is_string()) throw JsonFieldError(std::string(key) + ": not a string");
      out.push_back(e.get<std::string>());
    }
    return out;
  }

  eng::Vec3 Vector(const Json& in, const char* key) const {
    eng::Vec3 out;
    if (auto* v = json_fields::Find(in, key)) {
      Read(*v, "x", out.x);
      Read(*v, "y", out.y);
      Read(*v, "z", out.z);
    }
    return out;
  }

  void Item(const Json& in, ItemData& item) const {
    Read(in, "itemName", item.itemName);
    Read(in, "itemDes", item.itemDes);
    Read(in, "saveId", item.saveId);
    Read(in, "itemType", item.itemType);
    Read(in, "icon", item.icon);
    Read(in, "quality", item.quality);
  }

  // The item is given either inline as an object or as an asset name. An inline item is a plain
  // ItemData whatever its item type, belongs to this reward alone and is not entered in the asset
  // map, so no other record can refer to it. A name gives the shared asset itself.
  RewardItemData Reward(const Json& in) const {
    RewardItemData r;
    if (auto* item = json_fields::Find(in, "reaward")) {
      if (item->is_object()) {
        auto inline_item = std::make_shared<ItemData>();
        Item(*item, *inline_item);
        r.reaward = inline_item;
      } else {
        r.reaward = Resolve<ItemData>(*item, "reaward");
      }
    }
    Read(in, "modifierType", r.modifierType);
    Read(in, "min", r.min);
    Read(in, "max", r.max);
    Read(in, "random", r.random);
    Read(in, "quantity", r.quantity);
    Read(in, "extra", r.extra);
    return r;
  }

  RewardItemData RewardField(const Json& in, const char* key) const {
    auto* v = json_fields::Find(in, key);
    return v ? Reward(*v) : RewardItemData{};
  }

  std::vector<RewardItemData> Rewards(const Json& in, const char* key) const {
    std::vector<RewardItemData> out;
    json_fields::ReadList(in, key, out, [&](const Json& e) { return Reward(e); });
    return out;
  }

  ModifierTypeData Modifier(const Json& in, const char* key) const {
    ModifierTypeData m;
    if (auto* v = json_fields::Find(in, key)) {
      Read(*v, "modifierType", m.modifierType);
      Read(*v, "itemType", m.itemType);
      Read(*v, "icon", m.icon);
      Read(*v, "des", m.des);
      Read(*v, "increment", m.increment);
      Read(*v, "quantity", m.quantity);
    }
    return m;
  }

  std::vector<ProbabilityReward> Table(const Json& in, const char* key) const {
    std::vector<ProbabilityReward> out;
    json_fields::ReadList(in, key, out, [&](const Json& e) {
      ProbabilityReward p;
      Read(e, "probability", p.probability);
      Read(e, "modifierType", p.modifierType);
      p.reawardItemDatas = Rewards(e, "reawardItemDatas");
      return p;
    });
    return out;
  }

  TurnplateData Turnplate(const Json& e) const {
    TurnplateData t;
    Read(e, "pre", t.pre);
    Read(e, "name", t.name);
    t.item = Rewards(e, "item");
    return t;
  }

  // Used both for task assets and for the task list under Config/, so a field added here is read
  // in both places. Reward items given by name can be resolved only in the first case.
  void Task(const Json& in, TaskData& t) const {
    Read(in, "saveId", t.saveId);
    Read(in, "taskName", t.taskName);
    Read(in, "taskDes", t.taskDes);
    Read(in, "taskType", t.taskType);
    Read(in, "grade", t.grade);
    t.tags = Strings(in, "tags");
    Read(in, "icon", t.icon);
    Read(in, "targetNum", t.targetNum);
    Read(in, "currentTarget", t.currentTarget);
    Read(in, "isGet", t.isGet);
    Read(in, "isOverlay", t.isOverlay);
    t.awardItems = Rewards(in, "awardItems");
  }

  void Asset(const Json& in, DataAsset& asset) const;

 private:
  // Looks a name up in the asset map and casts the record to the wanted type. Records of derived
  // classes pass, so a CatItemData may stand in a list of ItemData; an unrelated kind throws. The
  // result is the map's own object, so all references to one name share it. While assets are being
  // filled, its fields may not have been read yet, so callers should store the pointer and not
  // look inside.
  template <class T>
  std::shared_ptr<T> Resolve(const Json& v, const char* key) const {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throw JsonFieldError(std::string(key) + ": expected an asset name");
    const std::string name = v.get<std::string>();
    if (!assets_) throw JsonFieldError(std::string(key) + ": refers to \"" + name + "\" here");
    auto it = assets_->find(name);
    if (it == assets_->end())
      throw JsonFieldError(std::string(key) + ": no asset \"" + name + "\"");
    auto typed = std::dynamic_pointer_cast<T>(it->second);
    if (!typed) throw JsonFieldError(std::string(key) + ": \"" + name + "\" is the wrong kind");
    return typed;
  }

  void Slot(const Json& in, FurnitureSlotItemData& s) const;
  void Event(const Json& in, HomeEventData& e) const;
  std::vector<LevelSlot> LevelSlots(const Json& in, const char* key) const;

  const AssetMap* assets_;
};

// Called from Asset after the common item fields are read. A piece or event that cannot be
// resolved throws out of here and marks the slot itself as broken, so a slot that names a left-out
// piece is left out one round later.
void FieldReader::Slot(const Json& in, FurnitureSlotItemData& s) const {
  Read(in, "area", s.area);
  Read(in, "orderLayer", s.orderLayer);
  Read(in, "walkable", s.walkable);
  json_fields::ReadList(in, "placeholderDatas", s.placeholderDatas, [&](const Json& e) {
    PlaceholderData p;
    Read(e, "placeholderType", p.placeholderType);
    p.offset = Vector(e, "offset");
    Read(e, "veer", p.veer);
    Read(e, "rotate", p.rotate);
    return p;
  });
  s.expenditure = RewardField(in, "expenditure");
  s.defaultFurniture = Ref<FurnitureItemData>(in, "defaultFurniture");
  Read(in, "skinId", s.skinId);
  s.homeEventDatas = RefList<HomeEventData>(in, "homeEventDatas");
  s.furnitureItemDatas = RefList<FurnitureItemData>(in, "furnitureItemDatas");
}

void FieldReader::Event(const Json& in, HomeEventData& e) const {
  Read(in, "eventName", e.eventName);
  Read(in, "eventDes", e.eventDes);
  Read(in, "eventType", e.eventType);
  Read(in, "icon", e.icon);
  Read(in, "frameIcon", e.frameIcon);
  e.rubbish = Strings(in, "rubbish");
  e.offset = Vector(in, "offset");
  e.baseReward = RewardField(in, "baseReward");
  e.probabilityRewards = Table(in, "probabilityRewards");
  // A merchant is an event with more fields. The common ones above are read for both kinds, and
  // the cast decides whether to go on.
  if (auto* m = dynamic_cast<MerchantData*>(&e)) {
    Read(in, "merchantName", m->merchantName);
    Read(in, "title", m->title);
    json_fields::ReadList(in, "unlockConditions", m->unlockConditions, [&](const Json& c) {
      UnlockCondition u;
      Read(c, "unlockConditionType", u.unlockConditionType);
      Read(c, "Item", u.Item);
      Read(c, "id", u.id);
      Read(c, "num", u.num);
      return u;
    });
    Read(in, "merchantDes", m->merchantDes);
    Read(in, "firstDialogue", m->firstDialogue);
    m->dialogues = Strings(in, "dialogues");
    Read(in, "MerchantSkin", m->MerchantSkin);
    Read(in, "clip", m->clip);
  }
}

std::vector<LevelSlot> FieldReader::LevelSlots(const Json& in, const char* key) const {
  std::vector<LevelSlot> out;
  json_fields::ReadList(in, key, out, [&](const Json& e) {
    LevelSlot l;
    Read(e, "id", l.id);
    Read(e, "name", l.name);
    Read(e, "sprite", l.sprite);
    Read(e, "lockState", l.lockState);
    Read(e, "levelDes", l.levelDes);
    return l;
  });
  return out;
}

// Fills one record, choosing the fields by its real type and not by the class text in the entry.
// The ItemData test stands outside the chain because item records need those common fields as well
// as the ones of their own branch. The chain then takes at most one branch, so a class derived
// from another one listed here must be tested before its base, or inside the base's branch as the
// NPC kinds are.
void FieldReader::Asset(const Json& in, DataAsset& asset) const {
  if (auto* item = dynamic_cast<ItemData*>(&asset)) Item(in, *item);
  if (auto* nest = dynamic_cast<CatNestItemData*>(&asset)) {
    nest->expenditure = RewardField(in, "expenditure");
  } else if (auto* food = dynamic_cast<CatFoodItemData*>(&asset)) {
    Read(in, "favorability", food->favorability);
    Read(in, "canAd", food->canAd);
  } else if (auto* box = dynamic_cast<TreasureItemData*>(&asset)) {
    Read(in, "time", box->time);
    Read(in, "skin", box->skin);
    box->probabilityReward = Table(in, "probabilityReward");
  } else if (auto* area = dynamic_cast<AreaItemData*>(&asset)) {
    Read(in, "area", area->area);
    area->expenditure = RewardField(in, "expenditure");
    Read(in, "satisfaction", area->satisfaction);
    area->floor = Ref<FurnitureItemData>(in, "floor");
    Read(in, "unlockCanWalk", area->unlockCanWalk);
    json_fields::ReadList(in, "pointPositions", area->pointPositions, [&](const Json& e) {
      PointPosition p;
      p.pos = Vector(e, "pos");
      p.homeEventData = Ref<HomeEventData>(e, "homeEventData");
      return p;
    });
  } else if (auto* piece = dynamic_cast<FurnitureItemData*>(&asset)) {
    piece->pos = Vector(in, "pos");
    Read(in, "uiIcon", piece->uiIcon);
    // Only the link is set. The child's own fields are read when its entry has its turn, which may
    // be before or after this one.
    piece->child = Ref<FurnitureItemData>(in, "child");
    piece->expenditure = RewardField(in, "expenditure");
    piece->unlockAttribute = Modifier(in, "unlockAttribute");
    piece->dressAttribute = Modifier(in, "dressAttribute");
  } else if (auto* slot = dynamic_cast<FurnitureSlotItemData*>(&asset)) {
    Slot(in, *slot);
  } else if (auto* npc = dynamic_cast<NPCItem*>(&asset)) {
    Read(in, "type", npc->type);
    Read(in, "skinSprite", npc->skinSprite);
    // The three kinds share the NPCItem fields read just above, so they are told apart inside this
    // branch. Placed after it in the outer chain, they would not be reached.
    if (auto* c = dynamic_cast<CustomerData*>(npc)) {
      c->foodSprites = Strings(in, "foodSprites");
      Read(in, "sideSprite", c->sideSprite);
      Read(in, "sitSprite", c->sitSprite);
      Read(in, "sitSideSprite", c->sitSideSprite);
    } else if (auto* a = dynamic_cast<AssistantData*>(npc)) {
      Read(in, "gender", a->gender);
      Read(in, "genderIcon", a->genderIcon);
      Read(in, "chairNum", a->chairNum);
      a->unlockItem = RewardField(in, "unlockItem");
      a->unlockAttribute = Modifier(in, "unlockAttribute");
    } else if (auto* cat = dynamic_cast<CatItemData*>(npc)) {
      Read(in, "favorabilityMax", cat->favorabilityMax);
      Read(in, "currentFavorability", cat->currentFavorability);
      Read(in, "captureProgressMax", cat->captureProgressMax);
      Read(in, "captureProgress", cat->captureProgress);
      Read(in, "gender", cat->gender);
      cat->unlockAttribute = Modifier(in, "unlockAttribute");
    }
  } else if (auto* event = dynamic_cast<HomeEventData*>(&asset)) {
    Event(in, *event);
  } else if (auto* task = dynamic_cast<TaskData*>(&asset)) {
    Task(in, *task);
  } else if (auto* panel = dynamic_cast<CommonPanelData*>(&asset)) {
    Read(in, "panelType", panel->panelType);
    Read(in, "adToggle", panel->adToggle);
    Read(in, "titleText", panel->titleText);
    Read(in, "itemToggle", panel->itemToggle);
    Read(in, "contentText", panel->contentText);
    Read(in, "itemIcon", panel->itemIcon);
    Read(in, "itemString", panel->itemString);
    panel->rewardItemDatas = Rewards(in, "rewardItemDatas");
  } else if (auto* special = dynamic_cast<SpecialItemData*>(&asset)) {
    special->StorageLevels = LevelSlots(in, "StorageLevels");
    special->ImaginationLevels = LevelSlots(in, "ImaginationLevels");
  } else if (auto* dialogues = dynamic_cast<DialogueData*>(&asset)) {
    DialogueData::Read(in, *dialogues);
  } else if (auto* anim = dynamic_cast<AnimationData*>(&asset)) {
    json_fields::ReadList(in, "Animations", anim->Animations, [&](const Json& e) {
      AnimationData::AnimationSlot s;
      Read(e, "key", s.key);
      s.clip = Strings(e, "clip");
      return s;
    });
    json_fields::ReadList(in, "EmojiKey", anim->EmojiKey, [&](const Json& e) {
      AnimationData::EmojiSlot s;
      Read(e, "emojiType", s.emojiType);
      s.sprites = Strings(e, "sprites");
      return s;
    });
  }
}

// Fills the root's lists once the assets exist. Lists read with HomeList put up with a lost record
// and leave a note, while those read with RefList throw on the first bad name, and then the rest
// of the root is not read. Merchants are read strictly although they are events, in line with
// IsHomeRecord.
void ReadRoot(const FieldReader& f, const Json& in, StaticGameData& root,
              std::vector<std::string>& homeNotes) {
  root.itemDatas = f.RefList<ItemData>(in, "itemDatas");
  root.catItemDatas = f.RefList<CatItemData>(in, "catItemDatas");
  root.catNestItemDatas = f.RefList<CatNestItemData>(in, "catNestItemDatas");
  root.catFoodItemDatas = f.RefList<CatFoodItemData>(in, "catFoodItemDatas");
  root.treasureItemData = f.RefList<TreasureItemData>(in, "treasureItemData");
  root.furnitureSlotItemData =
      f.HomeList<FurnitureSlotItemData>(in, "furnitureSlotItemData", homeNotes);
  root.furnitureItemData = f.HomeList<FurnitureItemData>(in, "furnitureItemData", homeNotes);
  root.areaItemData = f.HomeList<AreaItemData>(in, "areaItemData", homeNotes);
  root.merchants = f.RefList<MerchantData>(in, "merchants");
  root.customerDatas = f.RefList<CustomerData>(in, "customerDatas");
  root.assistantDatas = f.RefList<AssistantData>(in, "assistantDatas");
  root.taskDatas = f.RefList<TaskData>(in, "taskDatas");
  std::vector<int> kinds;
  Read(in, "taskTypes", kinds);
  for (int k : kinds) root.taskTypes.push_back(static_cast<TaskType>(k));
  json_fields::ReadList(in, "radomTaskDatas", root.radomTaskDatas, [&](const Json& e) {
    RadomTaskData r;
    std::vector<int> types;
    Read(e, "taskTypes", types);
    for (int t : types) r.taskTypes.push_back(static_cast<TaskType>(t));
    Read(e, "max", r.max);
    Read(e, "change", r.change);
    return r;
  });
  root.homeEvents = f.HomeList<HomeEventData>(in, "homeEvents", homeNotes);
  // This block is optional. Without it both lists stay empty, and GetBaseReward then gives a
  // default reward for any level.
  if (auto* drop = json_fields::Find(in, "CustomerDropData")) {
    root.CustomerDropData.baseReward = f.Rewards(*drop, "baseReward");
    root.CustomerDropData.probabilities = f.Table(*drop, "probabilities");
  }
  json_fields::ReadList(in, "turnplateDatas", root.turnplateDatas,
                        [&](const Json& e) { return f.Turnplate(e); });
  root.sevenDays = f.Table(in, "sevenDays");
  root.dialogueDatas = f.Ref<DialogueData>(in, "dialogueDatas");
}

// Task content the daily draw cannot work with: a bucket overflowing into no bucket, a day with
// no tasks, a task that is finished before it starts.
void CheckTasks(const StaticGameData& root, std::vector<std::string>& errors) {
  const auto& buckets = root.radomTaskDatas;
  bool daily = false;
  // A task counts as daily here when its grade is above 0. The null test is needed because RefList
  // keeps null entries.
  for (auto& task : root.taskDatas) daily = daily || (task && task->grade > 0);
  // An empty bucket list passes as long as no task is graded. Once there are buckets, the first
  // must hold at least one kind, whether or not any task is graded.
  if ((daily && buckets.empty()) || (!buckets.empty() && buckets.front().taskTypes.empty()))
    errors.push_back("StaticGameData: radomTaskDatas: the first grade holds no task kinds to draw");
  // The value of change is an index into this same list: with three buckets, 0 to 2 pass, while 3
  // and -1 are reported.
  for (size_t i = 0; i < buckets.size(); ++i)
    if (buckets[i].change < 0 || buckets[i].change >= static_cast<int>(buckets.size()))
      errors.push_back("StaticGameData: radomTaskDatas/" + std::to_string(i) + ": change " +
                       std::to_string(buckets[i].change) + " names no grade");
  for (auto& task : root.taskDatas)
    if (task && task->targetNum <= 0)
      errors.push_back("StaticGameData: task \"" + task->saveId + "\": targetNum " +
                       std::to_string(task->targetNum) + " is not above 0");
}

// Gives empty text for an entry that is not an object, a missing key or a value that is not a
// string. ReadOnce can then report a malformed entry like an unnamed one and carry on with the
// next, with no exception to handle.
std::string TextField(const Json& entry, const char* key) {
  if (!entry.is_object()) return {};
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Broken text adds one error that names its source. A valid JSON value of any shape passes, a bare
// null included, so the callers check for an object or an array themselves.
std::optional<Json> Parse(const std::string& text, const std::string& where,
                          std::vector<std::string>& errors) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    errors.push_back(where + ": not valid JSON");
    return std::nullopt;
  }
  return j;
}

// The records the home is built from: a broken one costs the home that record, not the game
// its catalogue.
bool IsHomeRecord(const DataAsset& asset) {
  // Merchants are kept out because ReadRoot reads their list strictly: leaving one out would make
  // its name there unresolvable and fail the read anyway.
  return dynamic_cast<const AreaItemData*>(&asset) ||
         dynamic_cast<const FurnitureSlotItemData*>(&asset) ||
         dynamic_cast<const FurnitureItemData*>(&asset) ||
         (dynamic_cast<const HomeEventData*>(&asset) && !dynamic_cast<const MerchantData*>(&asset));
}

// One read leaving out the assets named in `skipped`. Errors of home records go to `badHome`
// (by asset name) as well as to `errors`; notes of home lists that lost a record to `homeNotes`.
std::optional<StaticDataSet> ReadOnce(
    const std::string& rootText,
    const std::function<std::optional<std::string>(const std::string&)>& loadText,
    const std::set<std::string>& skipped, std::vector<std::string>& errors,
    std::vector<std::string>& badHome, std::vector<std::string>& homeNotes) {
  // Success is judged at the end by whether the list has grown, so messages that were already in
  // it do no harm.
  const size_t errorsBefore = errors.size();
  auto root = Parse(rootText, "StaticGameData", errors);
  if (!root) return std::nullopt;
  // The order of the tests matters: on an object without the key, [] would insert a null instead
  // of failing, so contains has to come first.
  if (!root->is_object() || !root->contains("assetFiles") || !(*root)["assetFiles"].is_array() ||
      !root->contains("StaticGameData")) {
    errors.push_back("StaticGameData: needs \"assetFiles\" and \"StaticGameData\"");
    return std::nullopt;
  }

  // Pass one makes every asset, so that references may point forwards and across files.
  StaticDataSet set;
  std::vector<std::pair<const Json*, std::string>> pending;
  // The pointers in pending lead into the arrays held here, so this list must stay alive and
  // unchanged until pass two is over. The space reserved is one place per address, the most that
  // can be added, so the list does not reallocate meanwhile.
  std::vector<Json> files;
  files.reserve((*root)["assetFiles"].size());
  for (auto& address : (*root)["assetFiles"]) {
    if (!address.is_string()) {
      errors.push_back("StaticGameData: an asset file address is not a string");
      continue;
    }
    std::string where = address.get<std::string>();
    auto text = loadText(where);
    // The loop goes on so that one read reports problems from several files. References to assets
    // of the absent file will fail later too, so a single missing file can bring a row of further
    // errors.
    if (!text) {
      errors.push_back(where + ": cannot be loaded");
      continue;
    }
    auto parsed = Parse(*text, where, errors);
    if (!parsed) continue;
    if (!parsed->is_array()) {
      errors.push_back(where + ": expected an array of assets");
      continue;
    }
    files.push_back(std::move(*parsed));
    for (auto& entry : files.back()) {
      auto cls = TextField(entry, "class");
      auto name = TextField(entry, "asset");
      // A skipped entry never enters the map. Records that refer to it therefore throw in pass two
      // of this round, which is how the next ones to leave out are found.
      if (skipped.count(name)) continue;
      auto asset = MakeAsset(cls);
      if (!asset || name.empty()) {
        errors.push_back(where + ": an entry needs a known \"class\" and an \"asset\" name (" +
                         cls + " " + name + ")");
        continue;
      }
      // The first definition stays in the map and the second is not queued for filling. This error
      // has no counterpart in badHome, so a repeated name fails the whole read even for a home
      // record.
      if (!set.assets.emplace(name, asset).second) {
        errors.push_back(where + ": asset \"" + name + "\" is defined twice");
        continue;
      }
      asset->name = name;
      pending.push_back({&entry, where});
    }
  }

  FieldReader fields(&set.assets);
  for (auto& [entry, where] : pending) {
    const std::string name = TextField(*entry, "asset");
    try {
      // The lookup finds an existing object and adds nothing, since pass one queued only entries
      // it had placed in the map.
      fields.Asset(*entry, *set.assets[name]);
    } catch (const std::exception& e) {
      errors.push_back(where + ": " + name + ": " + e.what());
      // Pushed together with the error above and nowhere else. Read relies on this pairing: when
      // the two lists are equally long, position i in both is the same record.
      if (IsHomeRecord(*set.assets[name])) badHome.push_back(name);
    }
  }
  set.root = std::make_shared<StaticGameData>();
  set.root->name = "StaticGameData";
  try {
    // Runs even after some assets have failed. A broken record is still in the map, half filled,
    // so the home lists accept it in this round, but the set holding it is dropped below.
    ReadRoot(fields, (*root)["StaticGameData"], *set.root, homeNotes);
    CheckTasks(*set.root, errors);
  } catch (const std::exception& e) {
    errors.push_back(std::string("StaticGameData: ") + e.what());
  }
  // Home notes do not count as errors, so a set whose home lists lost records is still returned.
  if (errors.size() != errorsBefore) return std::nullopt;
  return set;
}

}  // namespace

// Repeats ReadOnce until a round fails for some other reason than home records, or succeeds. Say
// slot S names piece A, and A has a bad field. Round one reports A; round two skips A and reports
// S, whose reference is gone; round three skips both and returns the set. Messages about A and S
// are in errors by then, so callers must judge success by the returned optional and not by an
// empty error list.
std::optional<StaticDataSet> StaticDataReader::Read(
    const std::string& rootText,
    const std::function<std::optional<std::string>(const std::string&)>& loadText,
    std::vector<std::string>& errors) {
  // Leaving a record out can break the records that refer to it: those go in the next round.
  std::set<std::string> skipped;
  std::vector<std::string> leftOut;
  for (;;) {
    std::vector<std::string> roundErrors, badHome, homeNotes;
    // Each round parses the root and asks loadText for the files again, building new objects, so
    // nothing half filled is carried over. Only the names to skip and their messages survive.
    auto set = ReadOnce(rootText, loadText, skipped, roundErrors, badHome, homeNotes);
    // The test for emptiness is needed: a round without errors has two lists of length 0, and
    // without it the loop would skip nothing new and repeat forever.
    const bool onlyHome = !roundErrors.empty() && badHome.size() == roundErrors.size();
    if (!onlyHome) {
      errors.insert(errors.end(), leftOut.begin(), leftOut.end());
      errors.insert(errors.end(), roundErrors.begin(), roundErrors.end());
      // Only the last round's notes are passed on, and only with a usable set. Notes of earlier
      // rounds would repeat the same losses.
      if (set) errors.insert(errors.end(), homeNotes.begin(), homeNotes.end());
      return set;
    }
    for (size_t i = 0; i < badHome.size(); ++i) {
      // Skipped entries are not read again, so as long as loadText returns the same texts, each
      // further round adds a new name, and the loop ends at the latest when no home records are
      // left.
      skipped.insert(badHome[i]);
      leftOut.push_back(roundErrors[i] + "; left out of the home");
    }
  }
}

// There is no asset map here, so a sector whose reward names its item instead of holding it inline
// makes Resolve throw. LoadConfigManager catches that and logs it.
std::vector<TurnplateData> StaticDataReader::ReadTurnplateDatas(const Json& array) {
  FieldReader fields(nullptr);
  std::vector<TurnplateData> out;
  json_fields::ReadArray(array, "TurnplateDatas", out,
                         [&](const Json& e) { return fields.Turnplate(e); });
  return out;
}

// Tasks made here keep their default asset name, because only ReadOnce sets it; saveId is what
// identifies them.
std::vector<std::shared_ptr<TaskData>> StaticDataReader::ReadTaskDatas(const Json& array) {
  FieldReader fields(nullptr);
  std::vector<std::shared_ptr<TaskData>> out;
  json_fields::ReadArray(array, "TaskDatas", out, [&](const Json& e) {
    auto t = std::make_shared<TaskData>();
    fields.Task(e, *t);
    return t;
  });
  return out;
}

// Resolves item names against a set that was read earlier, so the rewards share that set's item
// objects. The map is borrowed only for this call, and the returned rewards keep their items alive
// on their own.
std::vector<RewardItemData> StaticDataReader::ReadRewards(const Json& array,
                                                          const StaticDataSet& set) {
  FieldReader fields(&set.assets);
  std::vector<RewardItemData> out;
  json_fields::ReadArray(array, "rewards", out, [&](const Json& e) { return fields.Reward(e); });
  return out;
}
