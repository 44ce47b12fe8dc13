#pragma once
// The shared vocabulary of items and rewards. Numbers are what the save files store; member names
// are what analytics receives and what enum-keyed maps in the save files use as property names,
// so both belong to those formats letter for letter.
#include <optional>
#include <string>
#include <string_view>

enum class ItemType {
  Star = 0,
  PhysicalPower = 1,
  TipsProp = 2,
  Diamond = 3,
  Satisfaction = 4,
  Treasure = 5,
  Cat = 6,
  CatNest = 7,
  CatFood = 8,
  FurnitureSlot = 9,
  Furniture = 10,
  Area = 11,
  AD = 12,
  Assistant = 13,
  None = 100,
};

enum class DataSource {
  None = 0,
  Treasure_Chest = 1,
  Customer_Drops = 2,
  Event_Drops = 3,
  DailyTask_Rewards = 4,
  DailyTask_TreasureChest = 5,
  Cat_Rewards = 6,
  Online_Rewards = 7,
  Online_TreasureReward = 8,
  Lucky_Wheel = 9,
  Days_CheckIn = 10,
  IAAPanel = 11,
  MerchantGifts = 12,
  LevelFinish = 13,
  Unlock_furniture = 14,
  Unlock_area = 15,
  Unlock_catNest = 16,
  Unlock_waiter = 17,
  Cat_feed = 18,
};

enum class SaveType { Default = 0, Add = 1, replace = 2 };

enum class ModifierType { None = 0, CustomerExtraDrop = 1, EventExtraDrop = 2, CustomerDrop = 3 };

enum class UnlockConditionType { ItemNum = 0, NumberChairs = 1, AttractCat = 2 };

enum class TutorialType {
  BeginnerGuidance = 0,
  CatAdoption = 1,
  HomeEvent = 2,
  Treasure = 3,
  Task = 4,
  Merchant = 5,
};

// Member name of a value; a number outside the enumeration is written as its decimal text, the
// way the usual runtime names an undeclared enum value.
std::string EnumName(ItemType v);
std::string EnumName(DataSource v);
std::string EnumName(SaveType v);
std::string EnumName(ModifierType v);
std::string EnumName(UnlockConditionType v);
std::string EnumName(TutorialType v);

// Member name to value; nullopt for a name that is not a member.
std::optional<ItemType> ParseItemType(std::string_view name);
std::optional<TutorialType> ParseTutorialType(std::string_view name);
