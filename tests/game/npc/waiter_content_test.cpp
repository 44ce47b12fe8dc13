// The shipped café can keep every waiter it sells busy: as the chairs a waiter asks for are
// bought (areas in order), there are cooking places and waiting spots for all the waiters hired
// by then, the waiters' panel has a row for each, and every dish a guest orders is a picture the
// content build paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/data/furniture_item_data.h"
#include "game/data/npc_item.h"
#include "game/data/static_data_reader.h"
#include "game/data/static_game_data.h"

namespace {

std::optional<std::string> WaiterSourceText(const std::string& path) {
  std::ifstream in(std::string(MOSSGATE_SOURCE_DIR) + "/content/" + path);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class WaiterContent : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = WaiterSourceText("data/StaticGameData.json");
    ASSERT_TRUE(root);
    std::vector<std::string> errors;
    auto read = StaticDataReader::Read(
        *root,
        [](const std::string& address) {
          return WaiterSourceText("data/" + address.substr(address.find('/') + 1) + ".json");
        },
        errors);
    ASSERT_TRUE(read) << (errors.empty() ? "" : errors[0]);
    set = std::move(*read);
    data = set.root.get();
  }
  // Spots of `type` in the slots of areas 1 … `areas`, one per slot (one NPC holds a slot).
  int SlotsWith(PlaceholderType type, int areas) const {
    int n = 0;
    for (const auto& slot : data->furnitureSlotItemData)
      if (slot->area <= areas &&
          std::any_of(slot->placeholderDatas.begin(), slot->placeholderDatas.end(),
                      [&](const PlaceholderData& d) { return d.placeholderType == type; }))
        ++n;
    return n;
  }
  // The chairs the waiters' panel counts: every chair entry of the open areas' slots.
  int Chairs(int areas) const {
    int n = 0;
    for (const auto& slot : data->furnitureSlotItemData)
      if (slot->area <= areas)
        for (const PlaceholderData& d : slot->placeholderDatas)
          n += d.placeholderType == PlaceholderType::Chair;
    return n;
  }
  StaticDataSet set;
  StaticGameData* data = nullptr;
};

TEST_F(WaiterContent, EveryWaiterForSaleFindsACookingPlaceOnceItsChairsAreBought) {
  ASSERT_GE(data->assistantDatas.size(), 4u);
  const int areas = static_cast<int>(data->areaItemData.size());
  int hired = 0;
  for (const auto& waiter : data->assistantDatas) {
    SCOPED_TRACE(waiter->saveId);
    ++hired;
    const ItemData* price = waiter->unlockItem.reaward.get();
    ASSERT_TRUE(price);
    EXPECT_TRUE(price->itemType == ItemType::Star || price->itemType == ItemType::Diamond ||
                price->itemType == ItemType::AD);
    // An advert's waiter comes with any number of chairs, so the first area must serve it too.
    int open = 1;
    if (price->itemType != ItemType::AD)
      while (open < areas && Chairs(open) < waiter->chairNum) ++open;
    EXPECT_GE(SlotsWith(PlaceholderType::Cooking, open),
              price->itemType == ItemType::AD ? 1 : hired)
        << "with areas 1-" << open;
  }
  EXPECT_GE(SlotsWith(PlaceholderType::Cooking, areas), hired);
}

TEST_F(WaiterContent, EveryChairTheWaitersAskForSeatsAGuest) {
  // One guest holds a piece of furniture, so a piece with two chair places would count a seat
  // nobody can sit on towards the chairs a waiter (or a merchant) asks for.
  const int areas = static_cast<int>(data->areaItemData.size());
  for (int open = 1; open <= areas; ++open)
    EXPECT_EQ(Chairs(open), SlotsWith(PlaceholderType::Chair, open)) << "with areas 1-" << open;
}

TEST_F(WaiterContent, WaitingSpotsPanelRowsAndDishesCoverTheWaitersAndGuests) {
  const auto scene = nlohmann::json::parse(*WaiterSourceText("data/scenes/mainscene.json"));
  EXPECT_GE(scene["npcs"]["waitingSpots"].size(), data->assistantDatas.size());
  const auto panel = nlohmann::json::parse(*WaiterSourceText("prefabs/Panels/AssistantPanel.json"));
  EXPECT_GE(panel["components"][1]["assistantItems"].size(), data->assistantDatas.size());

  const std::filesystem::path made = std::filesystem::path(MOSSGATE_CONTENT_DIR_DEFAULT) / "assets";
  ASSERT_FALSE(data->customerDatas.empty());
  for (const auto& guest : data->customerDatas) {
    SCOPED_TRACE(guest->saveId);
    EXPECT_GE(guest->foodSprites.size(), 3u);
    for (const std::string& dish : guest->foodSprites) {
      EXPECT_EQ(dish.rfind("Assets/ProjectRes/Home/food_", 0), 0u) << dish;
      EXPECT_TRUE(std::filesystem::exists(made / dish)) << dish;
    }
  }
}

}  // namespace
