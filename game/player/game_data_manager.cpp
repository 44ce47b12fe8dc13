/*
 * Holds the player's home record and day record in memory, changes them in place and hands the
 * whole changed record to the save manager. Awake loads both, falling back to a backup or a fresh
 * record, and replaces a day record left from another day. Start then counts the sign-in day,
 * rebuilds the working bonus list and initialises the managers that depend on this state. Rewards
 * are routed by item type to the currency and item setters, so the saving and stamina rules there
 * apply to them too. Item lookups return shared pointers into the records, so a change made
 * through one reaches the file only with the next save.
 */
#include "game/player/game_data_manager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/base/game_platform.h"
#include "game/base/game_text.h"
#include "game/daily/task_manager.h"
#include "game/data/home_event_data.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/events/event_manager.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/create_home_scence.h"
#include "game/npc/npc_manager.h"
#include "game/player/save_and_load_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/services/tga_event.h"
#include "game/timers/count_down_data.h"
#include "game/timers/get_now_time.h"
#include "game/timers/physical_power_manager.h"

namespace {

// The start-up notice's wording, by its text table key.
constexpr const char* kNoticeFromBackup = "notice.saveFromBackup";
constexpr const char* kNoticeFresh = "notice.saveFresh";
constexpr const char* kNoticePrefsFromBackup = "notice.prefsFromBackup";
constexpr const char* kNoticePrefsFresh = "notice.prefsFresh";

// The held object is updated in place instead of being swapped for the new one, so code that
// already holds its pointer sees the change. Null entries in the list are skipped, but `record`
// itself must not be null; callers check that first.
template <class T>
void AppendOrMerge(RecordList<T>& list, std::shared_ptr<T> record,
                   const std::function<void(T&, const T&)>& merge) {
  for (auto& r : list)
    if (r && r->saveId == record->saveId) {
      merge(*r, *record);
      return;
    }
  list.push_back(std::move(record));
}

// Amounts have no cap, but an int cannot grow past its range: a sum that would overflow stops at
// the limit instead of wrapping round to a negative balance.
void Add(int& amount, int change) {
  // The builtin stores the wrapped sum in `amount` even on overflow, so the limit has to overwrite
  // it. Overflow can only happen in the direction of `change`, so its sign picks the limit:
  // 2147483640 plus 10 ends at 2147483647.
  if (__builtin_add_overflow(amount, change, &amount))
    amount = change > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Keeps one entry per pair of modifier type and item type. A repeated pair passes on only its
// increment; the quantity of the first one stays.
void AddToModifierList(std::vector<ModifierData>& list, const ModifierTypeData& m) {
  for (auto& entry : list)
    if (entry.SamePair(m.modifierType, m.itemType)) {
      entry.AddIncrement(m.increment);
      return;
    }
  list.emplace_back(m.modifierType, m.itemType, m.increment, m.quantity);
}

}  // namespace

// ---- creation and start ----

void GameDataManager::Awake() {
  // The base call has to come first, because the check below relies on the instance it registers.
  YaSingleMono<GameDataManager>::Awake();
  if (Instance.get() != this) return;  // a second store never touches the files
  LoadRecords();
  if (staticGameData) staticGameData = staticGameData->Copy();
}

// Without a save manager both records keep their initial values, no default items are granted and
// the day check is skipped.
void GameDataManager::LoadRecords() {
  SaveAndLoadManager* files = SaveAndLoadManager::Instance.get();
  if (!files) {
    eng::LogError("GameDataManager: no SaveAndLoadManager in the scene; nothing will be saved");
    return;
  }
  auto home = files->LoadChecked<MossgateData>(kMossgateDataKey);
  if (home.value) {
    mossgateData = std::move(*home.value);
    if (home.outcome == SaveLoadOutcome::FromBackup) {
      NoteUnreadable("mossgateData", true);
      SaveMossgateData();  // the live file again
    }
  } else {
    // A record that is merely absent, as on a first run, gives no notice; only one that exists and
    // cannot be read does.
    if (home.outcome == SaveLoadOutcome::Unreadable) NoteUnreadable("mossgateData", false);
    mossgateData = MossgateData();
    // The grant comes after the reset so that it lands in the new record. It also ends with a
    // save, so the new home record is written even when there are no default items.
    SetRewardItemDatas(defaultItems, DataSource::None);
  }

  auto day = files->LoadChecked<DailyRefreshData>(kDailyRefreshDataKey);
  if (day.value) {
    refreshData = std::move(*day.value);
    if (day.outcome == SaveLoadOutcome::FromBackup) {
      NoteUnreadable("dailyRefreshData", true);
      SaveDailyRefreshData();
    }
  } else {
    if (day.outcome == SaveLoadOutcome::Unreadable) NoteUnreadable("dailyRefreshData", false);
    refreshData = DailyRefreshData("");
    SaveDailyRefreshData();
  }

  // The preferences hold the level-finish marks, the stamina refill and the settings.
  switch (GamePrefs().loadOutcome()) {
    case eng::PreferenceStore::LoadOutcome::FromBackup:
      // A notice about a save file, set above, takes precedence over one about the preferences.
      if (startupNotice.empty())
        startupNotice = GameText(kNoticePrefsFromBackup, kNoticePrefsFromBackup);
      break;
    case eng::PreferenceStore::LoadOutcome::Unreadable:
      if (startupNotice.empty()) startupNotice = GameText(kNoticePrefsFresh, kNoticePrefsFresh);
      break;
    default:
      break;
  }

  // CheckRefresh overwrites the text it is given, so it works on a copy. When the day differs, the
  // whole record is rebuilt from the new text, which resets every daily value at once; on the same
  // day the loaded record stays.
  std::string today = refreshData.timeData;
  if (CheckRefresh(today)) {
    refreshData = DailyRefreshData(today);
    SaveDailyRefreshData();
  }
}

// The name is compared as text with kMossgateDataKey, so the literals passed by LoadRecords must
// match the save keys.
void GameDataManager::NoteUnreadable(const std::string& what, bool fromBackup) {
  // The home record matters most to the player; a lost day record only resets today's allowances.
  const char* key = fromBackup ? kNoticeFromBackup : kNoticeFresh;
  if (what == kMossgateDataKey || startupNotice.empty()) startupNotice = GameText(key, key);
}

void GameDataManager::Start() {
  if (Instance.get() != this) return;
  UpdateSinginDays();
  // The working list is separate from the saved one, so bonuses added with AddModifier never reach
  // the save file and are gone after this rebuild.
  modifierDatas.clear();
  for (const ModifierData& m : mossgateData.saveModifier) modifierDatas.push_back(m);
  // Each one may rely on the ones before it: the tutorial on the home, tasks on the tutorial's
  // progress, NPCs on the home's places and events.
  if (CreateHomeScence* home = CreateHomeScence::Instance.get()) home->InitializeHome();
  if (TutorialManager* tutorial = TutorialManager::Instance.get()) tutorial->InitTutorial();
  if (TaskManager* tasks = TaskManager::Instance.get()) tasks->InitTask();
  if (EventManager* events = EventManager::instance.get()) events->Init();
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->Init();
  if (DropRewardManager* drops = DropRewardManager::Instance.get()) drops->Initializ();
  // Set last, once the managers present in the scene have been initialised; absent ones are
  // skipped.
  isFinish = true;
}

// ---- saving ----

void GameDataManager::SaveMossgateData() {
  // With no save manager the change still holds in memory for this run.
  if (auto* files = SaveAndLoadManager::Instance.get())
    files->SaveData(kMossgateDataKey, mossgateData);
}

void GameDataManager::SaveDailyRefreshData() {
  if (auto* files = SaveAndLoadManager::Instance.get())
    files->SaveData(kDailyRefreshDataKey, refreshData);
}

// ---- currencies ----

void GameDataManager::SetHeart(int change) {
  Add(mossgateData.heart, change);
  // The task receives the requested change, negative ones included, even if the balance stopped at
  // its limit.
  if (TaskManager* tasks = TaskManager::Instance.get())
    tasks->TriggerTask(TaskManager::Home_Satisfaction, change);
  SaveMossgateData();
}

// A negative change spends. The balance is not compared with it here, so a caller that must not
// overspend checks GetStar first.
void GameDataManager::SetStar(int change, DataSource source) {
  Add(mossgateData.star, change);
  SaveMossgateData();
  ItemTDEvent(change, ItemType::Star, source);
}

void GameDataManager::SetGemstone(int change, DataSource source) {
  Add(mossgateData.gemstone, change);
  SaveMossgateData();
  ItemTDEvent(change, ItemType::Diamond, source);
}

void GameDataManager::SetTipsProp(int change) {
  Add(mossgateData.tipProps, change);
  SaveMossgateData();
}

// `save` decides only whether the refill countdown is started; the record is written either way.
void GameDataManager::SetPhysicalPower(int change, bool save, DataSource source) {
  Add(mossgateData.strength, change);
  // A gain that leaves stamina below the refill level restarts the countdown too. With 20 held and
  // 5 gained, 25 is still under 30, so a new countdown for the missing 5 points begins.
  if (mossgateData.strength < kRefillLevel && save) StartStaminaRefill();
  SaveMossgateData();
  ItemTDEvent(change, ItemType::PhysicalPower, source);
}

// Expects stamina below kRefillLevel, which keeps the time span positive: at 25 it is 30 - 25 = 5
// minutes. The countdown is stored before the stamina manager is told to start.
void GameDataManager::StartStaminaRefill() {
  CountDownData refill;
  refill.SetCountDownData(kPhysicalPowerFillTime,
                          eng::TimeSpan::FromMinutes(kRefillLevel - mossgateData.strength));
  refill.SaveCountDownData();
  if (auto* stamina = PhysicalPowerManager::Instance.get()) stamina->StartRecoveryTime();
}

// Sets the value outright instead of adding to it, and neither starts a refill nor reports to
// analytics.
void GameDataManager::ChangePhysicalPower(int value) {
  mossgateData.strength = value;
  SaveMossgateData();
}

// ---- owned items ----

std::shared_ptr<SaveItemData> GameDataManager::GetSaveItemData(ItemType type,
                                                               const std::string& id) {
  // Furniture slots have a list of their own outside the map of item types.
  if (type == ItemType::FurnitureSlot) {
    for (auto& slot : mossgateData.furntiureSolts)
      if (slot && slot->saveId == id) return slot;
    return nullptr;
  }
  // Indexing the map creates an empty list for a type not held yet, which is why this lookup
  // cannot be const.
  for (auto& r : mossgateData.saveItemDatas[type])
    if (r && r->saveId == id) return r;
  return nullptr;
}

// Null means the type has no list. An earlier lookup may have left an empty one, so callers treat
// null and empty alike as nothing held.
RecordList<SaveItemData>* GameDataManager::GetSaveItemDatas(ItemType type) {
  auto it = mossgateData.saveItemDatas.find(type);
  return it == mossgateData.saveItemDatas.end() ? nullptr : &it->second;
}

// Currencies are plain counters in the home record, so `id` is ignored for them; other types are
// looked up by it.
int GameDataManager::GetSaveItemDataNum(ItemType type, const std::string& id) {
  switch (type) {
    case ItemType::Star:
      return mossgateData.star;
    case ItemType::PhysicalPower:
      return mossgateData.strength;
    case ItemType::TipsProp:
      return mossgateData.tipProps;
    case ItemType::Diamond:
      return mossgateData.gemstone;
    case ItemType::Satisfaction:
      return mossgateData.heart;
    default:
      break;
  }
  for (auto& r : mossgateData.saveItemDatas[type])
    if (r && r->saveId == id) return r->quantity;
  return 0;
}

// Answers yes or no despite its name: records that have been used up to zero do not count as held.
bool GameDataManager::GetTypeSaveItemDataNum(ItemType type) const {
  auto it = mossgateData.saveItemDatas.find(type);
  if (it == mossgateData.saveItemDatas.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [](auto& r) { return r && r->quantity > 0; });
}

// The first record with an id is stored as given, whatever its saveType. After that the incoming
// saveType decides: with 3 held and 2 arriving, Default makes 5, replace hands the new record to
// the held one, and other values append a second record with the same id, which lookups by id do
// not reach because they stop at the first.
void GameDataManager::SetSaveData(std::shared_ptr<SaveItemData> item) {
  if (!item) return;
  auto& list = mossgateData.saveItemDatas[item->itemType];
  auto held = std::find_if(list.begin(), list.end(),
                           [&](auto& r) { return r && r->saveId == item->saveId; });
  if (held == list.end()) {
    list.push_back(std::move(item));
  } else if (item->saveType == SaveType::replace) {
    (*held)->Replace(*item);
  } else if (item->saveType == SaveType::Default) {
    Add((*held)->quantity, item->quantity);
  } else {
    list.push_back(std::move(item));
  }
  SaveMossgateData();
}

// Only cat food is counted down. For other types the call changes no quantity and just writes the
// record. `num` is the positive amount used, so the event reports it as spent.
void GameDataManager::ConsumeSaveData(ItemType type, const std::string& id, int num) {
  if (type == ItemType::CatFood) {
    for (auto& r : mossgateData.saveItemDatas[type])
      if (r && r->saveId == id) {
        Add(r->quantity, -num);
        ItemTDEvent(-num, ItemType::CatFood, DataSource::Cat_feed);
        break;
      }
  }
  SaveMossgateData();
}

void GameDataManager::SetSaveFurnitureSlotData(std::shared_ptr<FurnitureSlot> slot) {
  if (!slot) return;
  // For a slot already saved only the skin is taken over; its other fields keep their held values.
  AppendOrMerge<FurnitureSlot>(
      mossgateData.furntiureSolts, std::move(slot),
      [](FurnitureSlot& held, const FurnitureSlot& s) { held.skinId = s.skinId; });
  SaveMossgateData();
}

void GameDataManager::SetSaveCatData(std::shared_ptr<SaveCat> cat) {
  if (!cat) return;
  AppendOrMerge<SaveCat>(mossgateData.catItemDatas, std::move(cat),
                         [](SaveCat& held, const SaveCat& c) { held.SetCatData(c); });
  SaveMossgateData();
}

void GameDataManager::AddSaveTreasureData(std::shared_ptr<SaveTreasure> box) {
  mossgateData.treasures.push_back(std::move(box));
  SaveMossgateData();
}

void GameDataManager::AddSceneSaveTreasureData(std::shared_ptr<SaveTreasure> box) {
  mossgateData.sceneTreasures.push_back(std::move(box));
  SaveMossgateData();
}

void GameDataManager::ClearSaveTreasureData(const std::shared_ptr<SaveTreasure>& box) {
  // Compares pointers, not contents, so the caller must pass the very object held in the list.
  std::erase(mossgateData.treasures, box);
  SaveMossgateData();
}

void GameDataManager::ClearSceneSaveTreasureData(const std::shared_ptr<SaveTreasure>& box) {
  std::erase(mossgateData.sceneTreasures, box);
  SaveMossgateData();
}

// A box already in the list is not added again, but the save still runs, so this also stores
// changes made to a held box.
void GameDataManager::SetTreasuresData(std::shared_ptr<SaveTreasure> box) {
  auto& list = mossgateData.treasures;
  if (std::find(list.begin(), list.end(), box) == list.end()) list.push_back(std::move(box));
  SaveMossgateData();
}

// All conditions must hold, and an empty list counts as unlocked. The comparison is inclusive: a
// condition of 3 passes with 3 held and fails with 2.
bool GameDataManager::CheckUnlockCondition(const std::vector<UnlockCondition>& conditions) {
  for (const UnlockCondition& c : conditions) {
    int have = 0;
    if (c.unlockConditionType == UnlockConditionType::NumberChairs) {
      have = chairCount ? chairCount() : 0;
    } else if (c.unlockConditionType == UnlockConditionType::ItemNum) {
      have = GetSaveItemDataNum(c.Item, c.id);
    } else {
      continue;  // AttractCat never blocks
    }
    if (have < c.num) return false;
  }
  return true;
}

// Draws among the merchants whose conditions hold now and does not remember the result;
// SetMerchantData keeps the chosen name.
std::shared_ptr<MerchantData> GameDataManager::GetMerchantData() {
  if (!staticGameData) return nullptr;
  std::vector<std::shared_ptr<MerchantData>> open;
  for (auto& m : staticGameData->merchants)
    if (m && CheckUnlockCondition(m->unlockConditions)) open.push_back(m);
  if (open.empty()) return nullptr;
  return open[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(open.size())))];
}

// The record stores only the name, so the merchant is found again in the static data. Unlock
// conditions are not checked again, so a chosen merchant stays valid if they stop holding.
std::shared_ptr<MerchantData> GameDataManager::GetSaveMerchantData() const {
  if (!staticGameData || !mossgateData.merchantName) return nullptr;
  for (auto& m : staticGameData->merchants)
    if (m && m->merchantName == *mossgateData.merchantName) return m;
  return nullptr;
}

// ---- progress ----

void GameDataManager::SetLookLevel() {
  // Replaying an earlier level must not move progress. With progress 5, finishing level 3 changes
  // nothing, while finishing level 5 moves it to 6.
  if (currentLookLevel < mossgateData.levelProgress) return;
  mossgateData.levelProgress = currentLookLevel + 1;
  SaveMossgateData();
}

bool GameDataManager::HasDramaLevelUnlock(int level) const {
  auto& l = mossgateData.dramaLevelsList;
  return std::find(l.begin(), l.end(), level) != l.end();
}

void GameDataManager::SetDramaLevelUnlock(int level) {
  // Keeps each level in the list once and avoids a needless write.
  if (HasDramaLevelUnlock(level)) return;
  mossgateData.dramaLevelsList.push_back(level);
  SaveMossgateData();
}

bool GameDataManager::HasTidyUpLevel(int level) const {
  auto& l = mossgateData.tidyUpLevelsList;
  return std::find(l.begin(), l.end(), level) != l.end();
}

void GameDataManager::SetTidyUpLevel(int level) {
  if (HasTidyUpLevel(level)) return;
  mossgateData.tidyUpLevelsList.push_back(level);
  eng::LogInfo("SetTidyUpLevel ----- ");
  SaveMossgateData();
}

void GameDataManager::SaveSpeciaLevelAdData() {
  ++mossgateData.speciaLevelAdCount;
  SaveMossgateData();
}

bool GameDataManager::HasGuidance(TutorialType t) const {
  return mossgateData.tutorialGuides.count(t) > 0;
}

bool GameDataManager::GetGuidanceId(TutorialType t, int id) const {
  auto it = mossgateData.tutorialGuides.find(t);
  if (it == mossgateData.tutorialGuides.end()) return false;
  return std::find(it->second.begin(), it->second.end(), id) != it->second.end();
}

void GameDataManager::SetGuidance(TutorialType t, const std::vector<int>& ids) {
  // Creates the entry even when `ids` is empty, and that alone makes HasGuidance true for this
  // type.
  auto& list = mossgateData.tutorialGuides[t];
  list.insert(list.end(), ids.begin(), ids.end());
  SaveMossgateData();
}

const DialogueInfo* GameDataManager::GetDiagueInfo(std::string_view id) const {
  return staticGameData ? staticGameData->GetDialogue(id) : nullptr;
}

// ---- bonuses ----

void GameDataManager::SaveModifier(const ModifierTypeData& m) {
  // The saved list carries the bonus over to later runs, while the working list is what
  // GetModifierIncrement reads, so both need it for the bonus to count at once.
  AddToModifierList(mossgateData.saveModifier, m);
  AddToModifierList(modifierDatas, m);
  SaveMossgateData();
}

void GameDataManager::AddModifier(const ModifierTypeData& m) {
  AddToModifierList(modifierDatas, m);
}

// Undoes AddModifier by adding the negative increment; the entry itself stays in the list. The
// saved list is untouched, so a bonus given through SaveModifier returns at the next Start.
void GameDataManager::RemoveModifier(const ModifierTypeData& m) {
  for (auto& entry : modifierDatas)
    if (entry.SamePair(m.modifierType, m.itemType)) {
      entry.AddIncrement(-m.increment);
      return;
    }
}

float GameDataManager::GetModifierIncrement(ModifierType type, ItemType itemType, int num) const {
  // AddToModifierList merges equal pairs, so the first match carries the whole bonus.
  for (auto& entry : modifierDatas)
    if (entry.SamePair(type, itemType)) return entry.GetSubjoin(num);
  return 0;
}

// ---- rewards ----

void GameDataManager::SetRewardItemDatas(std::vector<RewardItemData>& lines, DataSource source) {
  for (auto& line : lines)
    if (line.reaward) SetRewardItemData(line, source);
  // Treasure lines and an empty list write nothing on their own, so this save is what stores
  // changes made just before the call, such as a cleared wheel spin.
  SaveMossgateData();
}

void GameDataManager::SetRewardItemData(RewardItemData& line, DataSource source) {
  if (!line.reaward) return;
  const ItemData& item = *line.reaward;
  eng::LogInfo("物品：" + item.itemName + "----------------------数量：" +
               std::to_string(line.quantity) + "附加：" + std::to_string(line.extra));
  // The sum goes into a local so the line keeps its own figures: quantity 10 with extra 2 pays 12.
  int amount = line.quantity;
  Add(amount, line.extra);
  switch (item.itemType) {
    case ItemType::Star:
      SetStar(amount, source);
      break;
    case ItemType::PhysicalPower:
      SetPhysicalPower(amount, true, source);
      break;
    case ItemType::TipsProp:
      SetTipsProp(amount);
      break;
    case ItemType::Diamond:
      SetGemstone(amount, source);
      break;
    case ItemType::Satisfaction:
      SetHeart(amount);
      // SetHeart sends no event itself, so it is sent here. Star, stamina and gemstone setters
      // send their own, and a second one here would count the gain twice.
      ItemTDEvent(amount, ItemType::Satisfaction, source);
      break;
    case ItemType::Treasure:
      // Only reported: no box is put into the treasure lists here.
      ItemTDEvent(amount, ItemType::Treasure, source);
      break;
    default:
      // The saveType of the record made here decides in SetSaveData whether the amount is merged,
      // replaced or appended.
      SetSaveData(item.GetSaveData(amount));
      ItemTDEvent(amount, item.itemType, source);
      break;
  }
}

void GameDataManager::ItemTDEvent(int num, ItemType type, DataSource source) {
  // The amount keeps its sign in the event, and zero goes out as "Spend_Item".
  TGAEvent::TrackEvent(
      num > 0 ? "Gain_Item" : "Spend_Item",
      AnalyticsDict{{"source", EnumName(source)}, {"itemType", EnumName(type)}, {"num", num}});
}

// ---- the day record ----

void GameDataManager::CheckIn() {
  ++mossgateData.checkDays;
  SaveMossgateData();
}

// Meant for equality checks only; without leading zeros the texts do not sort by day.
std::string GameDataManager::DayText(const eng::DateTime& day) {
  return std::to_string(day.Year()) + std::to_string(day.Month()) + std::to_string(day.Day());
}

// Any difference counts as a new day, even if the time source moved back. The day record itself is
// left alone, so the caller has to replace it, as LoadRecords does.
bool GameDataManager::CheckRefresh(std::string& time) {
  const std::string today = DayText(GetNowTime::GetWebTime());
  if (time == today) return false;
  time = today;
  GamePrefs().DeleteKey(kOnlineRewardCountDown);
  return true;
}

void GameDataManager::UpdateSinginDays() {
  // The flag lives in the day record, so a second start on the same day does not count again.
  if (refreshData.checkIn) return;
  refreshData.checkIn = true;
  ++mossgateData.singinDays;
  // The week restarts only when it has both run out and been claimed in full. With 7 claims, day 8
  // becomes day 1 with no claims; with 5 claims the day count goes on to 8, 9 and further until
  // the seventh claim is made.
  if (mossgateData.singinDays > 7 && mossgateData.checkDays > 6) {
    mossgateData.checkDays = 0;
    mossgateData.singinDays = 1;
  }
  // The count and the flag sit in different records, so both are written.
  SaveMossgateData();
  SaveDailyRefreshData();
}

// False means today's allowance is used up and nothing was written, so the caller should grant the
// prop only on true.
bool GameDataManager::SetAdProp() {
  if (refreshData.ad_Prop <= 0) return false;
  --refreshData.ad_Prop;
  SaveDailyRefreshData();
  return true;
}

void GameDataManager::SetFreeTurnplate() {
  refreshData.freeTurnplate = true;
  SaveDailyRefreshData();
}

void GameDataManager::SetTurnplate(int change) {
  Add(mossgateData.turnplate, change);
  SaveMossgateData();
}

void GameDataManager::SetTurnplateAD(bool on) {
  mossgateData.turnplateAD = on;
  SaveMossgateData();
}

void GameDataManager::SetTurnplateSpin(int entry, bool spendSpin) {
  mossgateData.turnplateSpin = entry;
  if (spendSpin) Add(mossgateData.turnplate, -1);
  SaveMossgateData();
}

void GameDataManager::PayTurnplateSpin(std::vector<RewardItemData>& lines) {
  mossgateData.turnplateSpin = -1;
  // The cleared spin goes out with the first line's write (every wheel entry pays one line).
  SetRewardItemDatas(lines, DataSource::Lucky_Wheel);
}

// Replaces the stored value, unlike SetTurnplate, which adds to it.
void GameDataManager::SetonlineReward(int value) {
  refreshData.onlineReward = value;
  SaveDailyRefreshData();
}

void GameDataManager::SetonlineRewardGet(int value) {
  refreshData.get = value;
  SaveDailyRefreshData();
}

void GameDataManager::SetonlineRewardPremiums() {
  refreshData.premiums = true;
  SaveDailyRefreshData();
}
