#pragma once
// The real main scene for the cats, headless, on one data folder: strays, the pet-cat panel, the
// cattery and the details, seen through the NPCs out in the home, the panels, the save file, the
// preference store and the desktop SDK's event log.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ui_image.h"
#include "game/data/npc_item.h"
#include "game/events/event_manager.h"
#include "game/events/home_npc_links.h"
#include "game/npc/cat_controller.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_manager.h"
#include "game/npc/pet_cat_item.h"
#include "game/npc/pet_cat_panel.h"
#include "game/npc/placeholder.h"
#include "game/player/mossgate_data.h"
#include "game/player/save_item_data.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/game/ui/shell_fixture.h"

namespace cats_test {

// Saved progress above every cat's maximum: an adopted cat.
constexpr int kAdopted = 99;

// A saved cat: its progress (and closeness) as the save file holds it.
struct SavedCat {
  std::string id;
  int progress = 0;
  int closeness = 0;
};

class CatGame {
 public:
  explicit CatGame(eng::DateTime at = eng::Harness::DefaultStart()) : env(at) {}

  // The save a returning player starts on: these cats met or adopted, these nests and foods.
  void WriteHome(const std::vector<SavedCat>& cats, int stars = 0, int diamonds = 0,
                 const std::vector<std::pair<std::string, int>>& foods = {},
                 const std::vector<std::string>& nests = {}) {
    MossgateData home;
    home.star = stars;
    home.gemstone = diamonds;
    for (const SavedCat& c : cats)
      home.catItemDatas.push_back(std::make_shared<SaveCat>(c.closeness, c.progress, c.id, 1));
    for (const auto& [id, n] : foods)
      home.saveItemDatas[ItemType::CatFood].push_back(
          std::make_shared<SaveItemData>(id, n, SaveType::Default, ItemType::CatFood));
    for (const std::string& id : nests)
      home.saveItemDatas[ItemType::CatNest].push_back(
          std::make_shared<SaveItemData>(id, 1, SaveType::Default, ItemType::CatNest));
    std::ofstream(env.File("mossgateData"), std::ios::trunc) << home.ToJson().dump();
  }
  void Launch(shell_test::ShellOptions o = {.desktopSdk = true, .videoSeconds = 1}) {
    shell.emplace(env, o);
    npcs = NPCManager::Instance.get();
    pet = shell->panels->petCat_panel.get();
  }

  // The saved count of one item kind's record; 0 when the save does not hold it.
  int SavedItem(const std::string& kind, const std::string& id) const {
    const nlohmann::json home = Home();
    if (!home["saveItemDatas"].contains(kind)) return 0;
    for (const auto& r : home["saveItemDatas"][kind])
      if (r["saveId"] == id) return r["quantity"].get<int>();
    return 0;
  }
  std::optional<int> SavedCloseness(const std::string& id) const {
    const nlohmann::json home = Home();
    for (const auto& c : home["catItemDatas"])
      if (c["saveId"] == id) return c["closeness"].get<int>();
    return std::nullopt;
  }
  // "<itemType> <num>" of the item gains (or spends) of one source, as the SDK logged them.
  std::vector<std::string> Moves(const std::string& event, const std::string& source) const {
    return game_test::SdkItemMoves(env.dataDir, event, source);
  }

  nlohmann::json Home() const {
    return nlohmann::json::parse(std::ifstream(env.File("mossgateData")));
  }
  // The saved progress of a cat; nullopt when the save does not hold it.
  std::optional<int> SavedProgress(const std::string& id) const {
    const nlohmann::json home = Home();
    for (const auto& c : home["catItemDatas"])
      if (c["saveId"] == id) return c["captureProgress"].get<int>();
    return std::nullopt;
  }
  std::vector<std::string> Events(const std::set<std::string>& names) const {
    return game_test::SdkEvents(env.dataDir, names);
  }

  // The strays waiting now, by record id, in their order.
  std::vector<std::string> Strays() const {
    std::vector<std::string> out;
    for (const auto& s : npcs->VagrancyCats)
      if (s && s->npcItem) out.push_back(s->npcItem->saveId);
    return out;
  }
  CatController* StrayCat(size_t i) const {
    return npcs->VagrancyCats.at(i)->gameObject()->GetComponent<CatController>();
  }
  // The cat NPCs out in the home (strays, residents and leavers).
  std::vector<CatController*> CatsOut() const {
    std::vector<CatController*> out;
    for (NPCBaseItem* item : npcs->Spawned())
      if (auto* c = item->gameObject()->GetComponent<CatController>()) out.push_back(c);
    return out;
  }
  // Every stray sat down at its spot.
  bool StraysSeated() const {
    for (size_t i = 0; i < npcs->VagrancyCats.size(); ++i)
      if (StrayCat(i)->state() != CatStates::Idle) return false;
    return !npcs->VagrancyCats.empty();
  }
  // The capture event shown in the home now, if any.
  EventItemData* ShownCapture() const {
    for (const auto& e : EventManager::instance->activeEventsList)
      if (e && e->eventData && e->eventData->eventType == HomeEventType::CaptureCat) return e.get();
    return nullptr;
  }

  // Strays come as a finished attraction sends them, and sit down at their spots.
  void Attract() {
    npcs->SpawnVagrancyCats();
    ASSERT_TRUE(env.h().StepUntil([&] { return StraysSeated(); }, 1200));
  }
  // The shown capture event is answered (what its long press does): the pet-cat panel opens.
  void AnswerCapture() {
    EventItemData* item = ShownCapture();
    ASSERT_TRUE(item) << "no capture event shown";
    item->FinishEvent();
    env.h().Advance(1);
  }
  // The panel opened the way the event opens it, with no capture event behind it.
  void OpenPetCat() {
    HomeNpcLinks::OpenPetCatPanel(nullptr, [this] { ++petOpened; });
    env.h().Advance(1);
  }

  game_test::GameTestEnv env;
  std::optional<shell_test::Shell> shell;
  NPCManager* npcs = nullptr;
  PetCatPanel* pet = nullptr;
  int petOpened = 0;
};

}  // namespace cats_test
