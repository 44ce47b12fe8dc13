/*
 * Translates the item and reward enums to their member names and, for two of them, back again. One
 * constant table per enum pairs each value with its text, and the EnumName overloads and the Parse
 * functions are thin lookups into those tables. Nothing here changes at run time, so calls need no
 * particular order. The home save uses both directions for its enum-keyed maps, so a changed
 * string alters what is written and which old keys are still recognised.
 */
#include "game/player/item_types.h"

#include "engine/core/enum_names.h"

namespace {

// The second argument is the number of rows, so adding an enum member means adding its row and
// raising the count together.
template <class E, size_t N>
using NameTable = eng::EnumNames<E, N>;

// Values are paired with names rather than indexed by position, because None is 100 while the
// others run from 0 to 13.
constexpr NameTable<ItemType, 15> kItemTypes{{{
    {ItemType::Star, "Star"},
    {ItemType::PhysicalPower, "PhysicalPower"},
    {ItemType::TipsProp, "TipsProp"},
    {ItemType::Diamond, "Diamond"},
    {ItemType::Satisfaction, "Satisfaction"},
    {ItemType::Treasure, "Treasure"},
    {ItemType::Cat, "Cat"},
    {ItemType::CatNest, "CatNest"},
    {ItemType::CatFood, "CatFood"},
    {ItemType::FurnitureSlot, "FurnitureSlot"},
    {ItemType::Furniture, "Furniture"},
    {ItemType::Area, "Area"},
    {ItemType::AD, "AD"},
    {ItemType::Assistant, "Assistant"},
    {ItemType::None, "None"},
}}};

constexpr NameTable<DataSource, 19> kDataSources{{{
    {DataSource::None, "None"},
    {DataSource::Treasure_Chest, "Treasure_Chest"},
    {DataSource::Customer_Drops, "Customer_Drops"},
    {DataSource::Event_Drops, "Event_Drops"},
    {DataSource::DailyTask_Rewards, "DailyTask_Rewards"},
    {DataSource::DailyTask_TreasureChest, "DailyTask_TreasureChest"},
    {DataSource::Cat_Rewards, "Cat_Rewards"},
    {DataSource::Online_Rewards, "Online_Rewards"},
    {DataSource::Online_TreasureReward, "Online_TreasureReward"},
    {DataSource::Lucky_Wheel, "Lucky_Wheel"},
    {DataSource::Days_CheckIn, "Days_CheckIn"},
    {DataSource::IAAPanel, "IAAPanel"},
    {DataSource::MerchantGifts, "MerchantGifts"},
    {DataSource::LevelFinish, "LevelFinish"},
    {DataSource::Unlock_furniture, "Unlock_furniture"},
    {DataSource::Unlock_area, "Unlock_area"},
    {DataSource::Unlock_catNest, "Unlock_catNest"},
    {DataSource::Unlock_waiter, "Unlock_waiter"},
    {DataSource::Cat_feed, "Cat_feed"},
}}};

// The lower-case "replace" is the member's own spelling and has to stay that way.
constexpr NameTable<SaveType, 3> kSaveTypes{{{
    {SaveType::Default, "Default"},
    {SaveType::Add, "Add"},
    {SaveType::replace, "replace"},
}}};

constexpr NameTable<ModifierType, 4> kModifierTypes{{{
    {ModifierType::None, "None"},
    {ModifierType::CustomerExtraDrop, "CustomerExtraDrop"},
    {ModifierType::EventExtraDrop, "EventExtraDrop"},
    {ModifierType::CustomerDrop, "CustomerDrop"},
}}};

constexpr NameTable<UnlockConditionType, 3> kUnlockConditionTypes{{{
    {UnlockConditionType::ItemNum, "ItemNum"},
    {UnlockConditionType::NumberChairs, "NumberChairs"},
    {UnlockConditionType::AttractCat, "AttractCat"},
}}};

// These names are the keys of tutorialGuides in the home save. "Treasure" is also an item name,
// with another number, so the tables cannot be merged.
constexpr NameTable<TutorialType, 6> kTutorialTypes{{{
    {TutorialType::BeginnerGuidance, "BeginnerGuidance"},
    {TutorialType::CatAdoption, "CatAdoption"},
    {TutorialType::HomeEvent, "HomeEvent"},
    {TutorialType::Treasure, "Treasure"},
    {TutorialType::Task, "Task"},
    {TutorialType::Merchant, "Merchant"},
}}};

}  // namespace

std::string EnumName(ItemType v) {
  return kItemTypes.Name(v);
}
std::string EnumName(DataSource v) {
  return kDataSources.Name(v);
}
std::string EnumName(SaveType v) {
  return kSaveTypes.Name(v);
}
std::string EnumName(ModifierType v) {
  return kModifierTypes.Name(v);
}
std::string EnumName(UnlockConditionType v) {
  return kUnlockConditionTypes.Name(v);
}
std::string EnumName(TutorialType v) {
  return kTutorialTypes.Name(v);
}

// Parsing exists for the two enums that key maps in the home save; MapKey there tries it first and
// then falls back to decimal text.
std::optional<ItemType> ParseItemType(std::string_view name) {
  return kItemTypes.Parse(name);
}
std::optional<TutorialType> ParseTutorialType(std::string_view name) {
  return kTutorialTypes.Parse(name);
}
