#pragma once
// The player state store: the single owner of the player's state while the game runs. Every
// other part reads and changes currencies, items, unlocks and progress only through these
// operations, and every change is written to its save file at once.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/datetime.h"
#include "game/base/ya_single_mono.h"
#include "game/player/daily_refresh_data.h"
#include "game/player/item_types.h"
#include "game/player/modifier_data.h"
#include "game/player/mossgate_data.h"
#include "game/player/reward_item_data.h"

class StaticGameData;
struct DialogueInfo;
class MerchantData;
class TaskData;
class RadomTaskData;
enum class TaskType;
class ModifierTypeData;

class GameDataManager : public YaSingleMono<GameDataManager> {
 public:
  static constexpr const char* kMossgateDataKey = "mossgateData";
  static constexpr const char* kDailyRefreshDataKey = "dailyRefreshData";
  static constexpr const char* kOnlineRewardCountDown = "OnlineRewardCountDown";
  static constexpr const char* kPhysicalPowerFillTime = "PhysicalPowerFillTIme";
  // The level stamina refills to by itself; the refill record counts one point per minute.
  static constexpr int kRefillLevel = 30;

  MossgateData mossgateData;
  DailyRefreshData refreshData;
  // Set by the scene to the loaded static data; replaced at creation by a private copy.
  std::shared_ptr<StaticGameData> staticGameData;
  // Granted once, when no home save record exists.
  std::vector<RewardItemData> defaultItems;
  int currentLookLevel = 0;
  // Stamina paid for the level being opened, until its loader takes it (to give it back if the
  // level never arrives). See LevelPackageDownload.
  int levelEntryPaid = 0;
  int currentImaginationLevel = 0;
  int currentStorageLevel = 0;
  bool isOnLineCountDown = false;
  bool isFinish = false;
  std::vector<float> random{0.5f, 0.3f, 0.15f, 0.05f};
  std::vector<ModifierData> modifierDatas;

  // A short text for the player when a save file could not be read at start (empty otherwise).
  std::string startupNotice;

  // The number of chair places in the home, for unlock conditions; none counts as 0.
  std::function<int()> chairCount;

  // Currencies.
  int GetHeart() const { return mossgateData.heart; }
  int GetStar() const { return mossgateData.star; }
  int GetGemstone() const { return mossgateData.gemstone; }
  int GetTipsProp() const { return mossgateData.tipProps; }
  int GetPhysicalPower() const { return mossgateData.strength; }
  void SetHeart(int change);
  void SetStar(int change, DataSource source);
  void SetGemstone(int change, DataSource source);
  void SetTipsProp(int change);
  void SetPhysicalPower(int change, bool save, DataSource source);
  void ChangePhysicalPower(int value);

  // Owned items.
  std::shared_ptr<SaveItemData> GetSaveItemData(ItemType type, const std::string& id);
  RecordList<SaveItemData>* GetSaveItemDatas(ItemType type);
  int GetSaveItemDataNum(ItemType type, const std::string& id);
  bool GetTypeSaveItemDataNum(ItemType type) const;
  void SetSaveData(std::shared_ptr<SaveItemData> item);
  void ConsumeSaveData(ItemType type, const std::string& id, int num);
  void SetSaveFurnitureSlotData(std::shared_ptr<FurnitureSlot> slot);
  RecordList<SaveCat>& GetSaveCatItemDatas() { return mossgateData.catItemDatas; }
  void SetSaveCatData(std::shared_ptr<SaveCat> cat);
  RecordList<SaveTreasure>& GetSaveTreasureItemDatas() { return mossgateData.treasures; }
  RecordList<SaveTreasure>& GetSceneTreasureDatas() { return mossgateData.sceneTreasures; }
  void AddSaveTreasureData(std::shared_ptr<SaveTreasure> box);
  void AddSceneSaveTreasureData(std::shared_ptr<SaveTreasure> box);
  void ClearSaveTreasureData(const std::shared_ptr<SaveTreasure>& box);
  void ClearSceneSaveTreasureData(const std::shared_ptr<SaveTreasure>& box);
  void SetTreasuresData(std::shared_ptr<SaveTreasure> box);
  std::shared_ptr<SaveItemData> GetCatFoodItemData() const { return mossgateData.catBait; }
  void SetCatFood(std::shared_ptr<SaveItemData> food) { mossgateData.catBait = std::move(food); }
  bool CheckUnlockCondition(const std::vector<UnlockCondition>& conditions);
  std::shared_ptr<MerchantData> GetMerchantData();
  std::shared_ptr<MerchantData> GetSaveMerchantData() const;
  void SetMerchantData(const std::string& name) { mossgateData.merchantName = name; }

  // Progress.
  int GetLookLevel() const { return mossgateData.levelProgress; }
  void SetLookLevel();
  bool HasDramaLevelUnlock(int level) const;
  void SetDramaLevelUnlock(int level);
  bool HasTidyUpLevel(int level) const;
  void SetTidyUpLevel(int level);
  void SaveSpeciaLevelAdData();
  bool HasGuidance(TutorialType t) const;
  bool GetGuidanceId(TutorialType t, int id) const;
  void SetGuidance(TutorialType t, const std::vector<int>& ids);
  // The first dialogue keyed `id` in the static data; nullptr when there is none.
  const DialogueInfo* GetDiagueInfo(std::string_view id) const;

  // Bonuses.
  void SaveModifier(const ModifierTypeData& m);
  void AddModifier(const ModifierTypeData& m);
  void RemoveModifier(const ModifierTypeData& m);
  float GetModifierIncrement(ModifierType type, ItemType itemType, int num) const;

  // Rewards.
  void SetRewardItemDatas(std::vector<RewardItemData>& lines, DataSource source);
  void SetRewardItemData(RewardItemData& line, DataSource source);
  // Sends "Gain_Item" (num > 0) or "Spend_Item" to analytics.
  void ItemTDEvent(int num, ItemType type, DataSource source);

  // The day record.
  bool TodayCheck() const { return refreshData.checkIn; }
  void CheckIn();
  // True when `time` is not today's day text; it is then set to today's and the online-time
  // countdown record is deleted.
  bool CheckRefresh(std::string& time);
  void UpdateSinginDays();
  int GetAdProp() const { return refreshData.ad_Prop; }
  bool SetAdProp();
  bool GetFreeTurnplate() const { return refreshData.freeTurnplate; }
  void SetFreeTurnplate();
  int GetTurnplate() const { return mossgateData.turnplate; }
  void SetTurnplate(int change);
  bool GetTurnplateAD() const { return mossgateData.turnplateAD; }
  void SetTurnplateAD(bool on);
  // The decided-but-unpaid wheel spin (-1: none).
  int GetTurnplateSpin() const { return mossgateData.turnplateSpin; }
  // Stores the drawn entry of a spin about to run; with `spendSpin` one held spin goes in the
  // same write, so a quit can neither lose the spin nor pay it twice.
  void SetTurnplateSpin(int entry, bool spendSpin);
  // Pays the stored spin with `lines` (source Lucky_Wheel) and clears it in the first write.
  void PayTurnplateSpin(std::vector<RewardItemData>& lines);
  void SetonlineReward(int value);
  void SetonlineRewardGet(int value);
  void SetonlineRewardPremiums();

  // Today's tasks (game_data_manager_tasks.cpp). Every list holds copies of the static tasks, one
  // per day entry, so progress never reaches the static data and no two entries share a task.
  std::vector<std::shared_ptr<TaskData>> LoadEverydayTaskDatas();
  std::vector<std::shared_ptr<TaskData>> LoadTutorialEverydayTaskDatas();
  // Draws a day's tasks from `pool` (empty: the draw pool of the first grade bucket) into the
  // day record, replacing nothing: callers empty the saved list first.
  std::vector<std::shared_ptr<TaskData>> RadomSaveTaskDatas(std::vector<TaskType> pool);
  // The advert's redraw: one kind is put into the top grade first, then the rest is drawn.
  std::vector<std::shared_ptr<TaskData>> AdRadomTask();
  // 1 to 4, by the weights in `random`.
  int RadomGrade();
  // The first static task of that kind and grade whose saveId is not in `taken`.
  std::shared_ptr<TaskData> GetTaskData(TaskType type, int grade,
                                        const std::vector<std::string>& taken = {}) const;
  std::vector<std::shared_ptr<TaskData>> ToTaskData(
      const std::vector<std::shared_ptr<SaveTaskData>>& saved);
  void SetTaskData(const SaveTaskData& task);
  void SetTaskPremiums();
  void SetRefreshData();

  void SaveMossgateData();
  void SaveDailyRefreshData();

  // Today's day text: year, month and day in decimal without leading zeros, run together.
  static std::string DayText(const eng::DateTime& day);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The draw itself; `top` goes to the top grade before the rest is placed.
  std::vector<std::shared_ptr<TaskData>> DrawTasks(std::vector<TaskType> pool,
                                                   std::optional<TaskType> top);
  void LoadRecords();
  void NoteUnreadable(const std::string& what, bool fromBackup);
  void StartStaminaRefill();
};
