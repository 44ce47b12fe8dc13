// The home built in the real main scene from the shipped records and a save prepared through
// the store's own operations, observed the way the driver shows it (areas, signs, slot tints,
// long presses, events, spots) and through the save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/path/path_graphs.h"
#include "game/events/event_item_data.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/area_unlock.h"
#include "game/home/create_home_scence.h"
#include "game/home/event_interaction.h"
#include "game/home/furniture_child.h"
#include "game/home/furniture_data.h"
#include "game/home/home_path_graph.h"
#include "game/home/home_state.h"
#include "game/home/home_templates.h"
#include "game/home/replace_panel.h"
#include "game/home/unlock_item_ui_panel.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/startup/panel_manager.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using game_test::GameTestEnv;

// Whether walkers may stand at a world point of the home's grid.
bool Walkable(const eng::GridGraph& grid, eng::Vec2 at) {
  auto node = grid.NodeAt(at);
  return node && grid.IsWalkable(*node);
}

int Count(const ShellCalls& calls, const std::string& line) {
  int n = 0;
  for (const std::string& l : calls.Lines()) n += l == line;
  return n;
}

class HomeBuild : public ::testing::Test {
 protected:
  void StartMain() {
    game_test::LoadMainScene(env.app());
    env.h().Step(3);
    ASSERT_TRUE(GameDataManager::Instance && GameDataManager::Instance->isFinish);
    ASSERT_TRUE(home());
  }
  // Quits and starts again on the same save, as a player reopening the game.
  void Restart() {
    env.h().Step();  // the last writes reach the disk at the end of a frame
    env.Restart(game_test::At(2026, 3, 2, 10));
    StartMain();
  }
  CreateHomeScence* home() { return CreateHomeScence::Instance.get(); }
  GameDataManager* store() { return GameDataManager::Instance.get(); }
  AreaUnlock* Area(int number) {
    for (auto& a : home()->areaUnlocks)
      if (a->areaItemData->area == number) return a.get();
    return nullptr;
  }
  FurnitureData* Slot(const std::string& name) { return home()->HomeObjectDic.at(name).get(); }
  Json State() { return home_state::Describe(*home()); }
  Json AreaState(int number) {
    const Json state = State();
    for (auto& a : state["areas"])
      if (a["area"] == number) return a;
    return nullptr;
  }
  Json SlotState(const std::string& name) {
    const Json state = State();
    for (auto& s : state["slots"])
      if (s["name"] == name) return s;
    return nullptr;
  }
  // Every slot of one area in the driver's state.
  std::vector<Json> SlotsOf(int area) {
    std::vector<Json> out;
    const Json state = State();
    for (auto& s : state["slots"])
      if (s["area"] == area) out.push_back(s);
    return out;
  }
  void Own(int area) { store()->SetSaveData(Area(area)->areaItemData->GetSaveData(1)); }
  fs::file_time_type SaveTime() { return fs::last_write_time(env.File("mossgateData")); }

  GameTestEnv env{game_test::At(2026, 3, 2, 9)};
};

TEST_F(HomeBuild, AFreshSaveOpensTheFirstAreaAndSignsTheSecond) {
  CreateHomeScence::areaLevel = 5;  // left over from an earlier home in this process
  StartMain();
  EXPECT_EQ(State()["areaLevel"], 1);
  EXPECT_EQ(AreaState(1)["unlocked"], true);
  EXPECT_EQ(AreaState(1)["floor"], "white");
  EXPECT_EQ(AreaState(2)["marker"], true);
  EXPECT_EQ(AreaState(2)["markerText"], "x10");
  for (int later : {3, 4, 5}) {
    SCOPED_TRACE(later);
    EXPECT_EQ(AreaState(later)["unlocked"], false);
    EXPECT_EQ(AreaState(later)["marker"], false);
    EXPECT_EQ(AreaState(later)["floor"], "grey");
  }
  for (int area : {2, 3, 4, 5})
    for (const Json& s : SlotsOf(area)) {
      SCOPED_TRACE(s.dump());
      EXPECT_EQ(s["tint"], "grey");
      EXPECT_EQ(s["longPress"], 0);
    }
  // The open area's slots: long-pressable when they have pieces; the free register carries its
  // spots (a waiter's and a cooking place) from the first start, the decorative window offers
  // nothing to press.
  EXPECT_EQ(SlotState("Hall_Counter")["tint"], "white");
  EXPECT_EQ(SlotState("Hall_Counter")["longPress"], 1);
  EXPECT_EQ(SlotState("Hall_Counter")["spots"], 0);
  EXPECT_EQ(SlotState("Hall_Register")["unlocked"], true);
  EXPECT_EQ(SlotState("Hall_Register")["spots"], 2);
  EXPECT_EQ(SlotState("Hall_Window")["unlocked"], true);
  EXPECT_EQ(SlotState("Hall_Window")["longPress"], 0);
  // The register's waiter spot is the scene's kind of spot: the NPC manager files no such thing,
  // only its cooking place.
  for (auto* filed : {&NPCManager::Instance->ChairContainers, &NPCManager::Instance->Merchants})
    for (const auto& spot : *filed) EXPECT_NE(spot->gameObject()->name(), "Hall_Register");
  const auto& cooking = NPCManager::Instance->CookContainers;
  EXPECT_EQ(
      std::count_if(cooking.begin(), cooking.end(),
                    [](const auto& spot) { return spot->gameObject()->name() == "Hall_Register"; }),
      1);
  // The chairs' backs come from the pool, under their seats.
  auto* chair = Slot("Hall_A_ChairL");
  ASSERT_TRUE(chair->child);
  EXPECT_EQ(chair->child->transform()->parent(), chair->transform());
  EXPECT_EQ(chair->child->gameObject()->name(), "FurnitureChild");
  // For the walkers' grid: furniture blocks, a locked floor is not ground, an open one is.
  EXPECT_EQ(chair->gameObject()->layer(), home_templates::kFurnitureLayer);
  EXPECT_EQ(chair->child->gameObject()->layer(), home_templates::kFurnitureLayer);
  EXPECT_EQ(Area(1)->gameObject()->layer(), 0);
  EXPECT_EQ(Area(2)->gameObject()->layer(), home_templates::kLockedFloorLayer);
  // Nothing was bought: the save holds no slot.
  EXPECT_TRUE(store()->mossgateData.furntiureSolts.empty());
}

TEST_F(HomeBuild, AnAreaSavedWithoutTheOneBeforeItStaysLockedWithoutASign) {
  StartMain();
  Own(3);
  Restart();
  EXPECT_EQ(State()["areaLevel"], 1);
  EXPECT_EQ(AreaState(2)["marker"], true);
  EXPECT_EQ(AreaState(3)["unlocked"], false);
  EXPECT_EQ(AreaState(3)["marker"], false);
  for (const Json& s : SlotsOf(3)) EXPECT_EQ(s["tint"], "grey") << s.dump();
}

TEST_F(HomeBuild, UnlockingAnAreaWakesItsSlotsPlacesItsEventsAndRescans) {
  StartMain();
  const int scans = HomePathGraph::version();
  {
    eng::GridGraph* grid = eng::PathGraphs::Get()->graph(HomePathGraph::kName);
    ASSERT_TRUE(grid);
    EXPECT_FALSE(Walkable(*grid, {-2.2f, -1.9f})) << "a locked floor is no ground";
    EXPECT_TRUE(Walkable(*grid, {0.0f, -7.0f})) << "the hall's floor";
  }
  AreaUnlock* dining = Area(2);
  dining->Unlock();
  EXPECT_EQ(State()["areaLevel"], 2);
  EXPECT_EQ(AreaState(2)["marker"], false);
  EXPECT_EQ(AreaState(2)["floor"], "white");
  EXPECT_EQ(AreaState(3)["marker"], true);
  EXPECT_EQ(AreaState(3)["markerText"], "x18");
  for (const Json& s : SlotsOf(2)) {
    SCOPED_TRACE(s.dump());
    EXPECT_EQ(s["tint"], "white");
    EXPECT_EQ(s["longPress"], 1);
  }
  // The area's point event sits on a pooled "EventItem" under the area.
  int events = 0;
  for (auto* e : dining->gameObject()->GetComponentsInChildren<EventItemData>()) {
    EXPECT_EQ(e->gameObject()->name(), "EventItem");
    EXPECT_EQ(e->eventData, dining->areaItemData->pointPositions[0].homeEventData);
    ++events;
  }
  EXPECT_EQ(events, 1);
  EXPECT_EQ(dining->gameObject()->layer(), 0);
  EXPECT_EQ(HomePathGraph::version(), scans + 1);
  // The rescan made the dining room's floor ground; furniture still blocks its nodes.
  eng::GridGraph* grid = eng::PathGraphs::Get()->graph(HomePathGraph::kName);
  ASSERT_TRUE(grid);
  EXPECT_TRUE(Walkable(*grid, {-2.2f, -1.9f}));
  EXPECT_FALSE(Walkable(*grid, {-4.4f, 5.0f})) << "the terrace is still closed";
  EXPECT_FALSE(Walkable(*grid, {-2.7f, -4.2f})) << "the counter is in the way";
  EXPECT_TRUE(Walkable(*grid, {-2.2f, -0.4f})) << "walkers cross the rug";
  env.h().Step();
  EXPECT_TRUE(store()->GetSaveItemData(ItemType::Area, "Area_Dining"));
}

TEST_F(HomeBuild, EveryAreaUnlockLeavesALockedSlotOneLongPress) {
  StartMain();
  Area(2)->Unlock();
  Area(3)->Unlock();
  Area(4)->Unlock();
  FurnitureData* counter = Slot("Hall_Counter");
  ASSERT_EQ(counter->gameObject()->GetComponents<EventInteraction>().size(), 1u);
  const int tutorial = Count(TutorialManager::Instance->calls, "CompleteTutorial 114");
  env.h().Advance(4);  // the start-up cover lets go of the screen
  home_touch::Hold(env, counter->gameObject(), 1.0);
  UnlockItemUIPanel* sale = PanelManager::Instance->unlockItemUI_panel.get();
  EXPECT_EQ(sale->furnitureData.get(), counter);
  EXPECT_EQ(PanelManager::Instance->OpenPanelNum, 1) << "one press opens the panel once";
  // The tutorial step completes when the panel has slid in.
  env.h().Advance(0.6);
  EXPECT_TRUE(sale->IsShown());
  EXPECT_EQ(Count(TutorialManager::Instance->calls, "CompleteTutorial 114"), tutorial + 1);
}

TEST_F(HomeBuild, BuyingASlotShowsItsFirstPieceAndARestartWritesNothing) {
  StartMain();
  FurnitureData* table = Slot("Hall_A_Table");
  table->UnlockFurniture();
  EXPECT_EQ(SlotState("Hall_A_Table")["item"], "Hall_A_Table_oak");
  EXPECT_EQ(SlotState("Hall_A_Table")["spots"], 1);
  EXPECT_EQ(SlotState("Hall_A_Table")["events"], 1);
  env.h().Advance(4);
  home_touch::Hold(env, table->gameObject(), 1.0);
  ReplacePanel* replace = PanelManager::Instance->replace_panel.get();
  EXPECT_TRUE(replace->IsOpen());
  EXPECT_EQ(replace->furnitureData.get(), table);
  replace->Close();
  Slot("Hall_A_ChairL")->UnlockFurniture();
  Area(2)->Unlock();
  Slot("Dining_A_Table")->UnlockFurniture();
  const Json before = State();

  Restart();
  const auto written = SaveTime();
  EXPECT_EQ(State(), before);
  env.h().Step(5);
  EXPECT_EQ(SaveTime(), written) << "building the same home again rewrote the save";
}

TEST_F(HomeBuild, ASavedPieceTheSlotNoLongerHasShowsTheFirstAndStaysBought) {
  StartMain();
  store()->SetSaveFurnitureSlotData(
      std::make_shared<FurnitureSlot>("Gone_Piece", "Slot_Hall_Menu", 1));
  Restart();
  EXPECT_EQ(SlotState("Hall_Menu")["unlocked"], true);
  EXPECT_EQ(SlotState("Hall_Menu")["item"], "Hall_Menu_chalk");
  EXPECT_EQ(SlotState("Hall_Menu")["longPress"], 1);
  env.h().Step();
  auto saved = std::dynamic_pointer_cast<FurnitureSlot>(
      store()->GetSaveItemData(ItemType::FurnitureSlot, "Slot_Hall_Menu"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->skinId, "Hall_Menu_chalk");
}

TEST_F(HomeBuild, ASlotBoughtInAnAreaThatIsLockedAgainWaitsForTheArea) {
  StartMain();
  // Bought in the kitchen while it was open; a content update then put an area before it.
  store()->SetSaveFurnitureSlotData(
      std::make_shared<FurnitureSlot>("Kitchen_Stove_steel", "Slot_Kitchen_Stove", 1));
  Own(2);
  Restart();
  EXPECT_EQ(SlotState("Kitchen_Stove")["unlocked"], true);
  EXPECT_EQ(SlotState("Kitchen_Stove")["item"], "Kitchen_Stove_steel");
  EXPECT_EQ(SlotState("Kitchen_Stove")["tint"], "grey");
  EXPECT_EQ(SlotState("Kitchen_Stove")["events"], 0);
  EXPECT_EQ(SlotState("Kitchen_Stove")["spots"], 0);
  EXPECT_EQ(SlotState("Kitchen_Stove")["longPress"], 0);
  Area(3)->Unlock();
  EXPECT_EQ(SlotState("Kitchen_Stove")["tint"], "white");
  EXPECT_EQ(SlotState("Kitchen_Stove")["events"], 1);
  EXPECT_EQ(SlotState("Kitchen_Stove")["spots"], 1);
  EXPECT_EQ(SlotState("Kitchen_Stove")["longPress"], 1);
}

TEST_F(HomeBuild, ReplacingWithAChairMakesItsBackOnceAndKeepsOneDressBonus) {
  StartMain();
  FurnitureData* chair = Slot("Hall_B_ChairR");
  chair->UnlockFurniture();
  FurnitureChild* back = chair->child.get();
  ASSERT_TRUE(back);
  const auto& pieces = chair->furnitureSlotItemData->furnitureItemDatas;
  chair->SetFurnitureData(pieces[2]);
  chair->SetFurnitureData(pieces[3]);
  EXPECT_EQ(chair->child.get(), back);
  EXPECT_EQ(chair->gameObject()->GetComponentsInChildren<FurnitureChild>().size(), 1u);
  EXPECT_EQ(SlotState("Hall_B_ChairR")["child"], pieces[3]->child->saveId);
  // A piece from another slot is refused.
  chair->SetFurnitureData(Slot("Hall_A_Table")->furnitureSlotItemData->furnitureItemDatas[1]);
  EXPECT_EQ(SlotState("Hall_B_ChairR")["item"], pieces[3]->saveId);

  // A table whose later piece brings a customer bonus counts it once, however often it is shown.
  FurnitureData* table = Slot("Hall_B_Table");
  table->UnlockFurniture();
  const auto& tables = table->furnitureSlotItemData->furnitureItemDatas;
  std::shared_ptr<FurnitureItemData> dressed;
  for (auto& t : tables)
    if (t->dressAttribute.modifierType != ModifierType::None) dressed = t;
  ASSERT_TRUE(dressed);
  const ModifierTypeData& bonus = dressed->dressAttribute;
  auto active = [&] {
    float sum = 0;
    for (const ModifierData& m : store()->modifierDatas)
      if (m.SamePair(bonus.modifierType, bonus.itemType)) sum += m.increment;
    return sum;
  };
  const float base = active();
  table->SetFurnitureData(dressed);
  table->SetFurnitureData(dressed);
  EXPECT_FLOAT_EQ(active(), base + bonus.increment);
  table->SetFurnitureData(tables[0]);
  EXPECT_FLOAT_EQ(active(), base);
}

TEST_F(HomeBuild, ABrokenHomeRecordCostsOnlyItself) {
  // A content update ships a malformed piece and loses the kitchen's record.
  const std::string path = env.contentDir + "/assets/Data/home.json";
  std::ifstream in(path);
  Json records = Json::parse(in);
  in.close();
  Json kept = Json::array();
  for (Json& r : records) {
    if (r["asset"] == "Hall_Counter_oak") r["pos"] = "left";
    if (r["asset"] != "Area_Kitchen") kept.push_back(r);
  }
  std::ofstream(path, std::ios::trunc) << kept.dump();

  StartMain();
  EXPECT_EQ(home()->HomeObjectDic.count("Hall_Counter"), 0u);
  EXPECT_EQ(SlotState("Hall_Menu")["longPress"], 1);
  EXPECT_EQ(home()->areaUnlocks.size(), 4u);
  EXPECT_EQ(AreaState(2)["marker"], true);
  EXPECT_GT(home()->HomeObjectDic.size(), 36u);
}

}  // namespace
