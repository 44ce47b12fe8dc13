// A returning player with the dining room open, on the real game: the rabbit walks to its cash
// desk and talks there; a merchant whose conditions hold is sent in the way the home events send
// one, walks to the mat and shows its bubble; a tap on it opens the gift panel with three
// different gifts, which the advert pays as shown (save file and the SDK's event log) before the
// merchant walks out; a second visit closed without the advert pays nothing. Pictures of the café
// and the panel are taken on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/automation/driver.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "game/daily/task_manager.h"
#include "game/data/home_event_data.h"
#include "game/data/item_data.h"
#include "game/events/event_manager.h"
#include "game/events/home_npc_links.h"
#include "game/npc/merchant_gifts_item.h"
#include "game/npc/merchant_gifts_panel.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/player/item_types.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/panel_manager.h"
#include "game/startup/player_seed.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"

namespace {

// Its own name: the files of this folder build as one unit, beside the game's ::Json.
using MerchantJson = nlohmann::json;
using game_test::At;

class MerchantRoad {
 public:
  MerchantRoad() : env(At(2026, 3, 1, 9), game_test::Player::VerifiedAdult, game_test::Drawn::Yes) {
    env.harness.reset();
    PlayerSeed seed;
    seed.dataDir = env.dataDir;
    seed.at = At(2026, 3, 1, 9);
    seed.areas = 2;
    seed.furnish = true;  // the hall's mat is the merchant's stand
    std::string error;
    EXPECT_TRUE(SeedReturningPlayer(seed, &error)) << error;
    env.Restart(At(2026, 3, 1, 9, 5));
    game_test::InstallDesktopSdk(env, 1, 2);
    driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
    eng::InstallUi(env.app());
    start_scene::Register(env.app().scenes());
    main_scene::Register(env.app().scenes());
    level_scenes::RegisterPlaceholders(env.app().scenes());
    eng::SceneManager::LoadSceneAsync(start_scene::kName);
    EXPECT_TRUE(env.h().StepUntil(
        [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 600));
    env.h().Advance(2);  // past the start-of-game cover
  }

  std::string Ask(const std::string& command) {
    std::string answer;
    driver->Enqueue(command, [&](const std::string& a) { answer = a; });
    env.h().StepUntil([&] { return driver->idle(); }, 60 * 30);
    return answer;
  }
  MerchantJson Npcs() {
    const std::string a = Ask("livestate npcs");
    EXPECT_EQ(a.rfind("ok livestate ", 0), 0u) << a;
    return MerchantJson::parse(a.substr(13))["npcs"];
  }
  MerchantJson Merchant() {
    const MerchantJson all = Npcs();
    for (const MerchantJson& n : all["npcs"])
      if (n["kind"] == "Merchant") return n;
    return nullptr;
  }
  // Takes a picture; with MOSSGATE_KEEP_SHOTS set to a folder, a copy is kept there.
  void Shot(const std::string& name) {
    const std::string file = env.File(name);
    EXPECT_EQ(Ask("screenshot " + file).rfind("ok screenshot", 0), 0u);
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    if (const char* keep = std::getenv("MOSSGATE_KEEP_SHOTS"))
      std::filesystem::copy_file(file, std::string(keep) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // The holdings as the save file has them.
  std::map<std::string, int> Saved() {
    std::ifstream in(env.File("mossgateData"));
    const MerchantJson j = MerchantJson::parse(in);
    return {{"star", j.value("star", 0)},
            {"strength", j.value("strength", 0)},
            {"tipProps", j.value("tipProps", 0)},
            {"gemstone", j.value("gemstone", 0)},
            {"heart", j.value("heart", 0)}};
  }

  // A merchant the player qualifies for, sent in as the dispatch sends one, once it waits.
  MerchantNPCItem* Visit() {
    auto record = GameDataManager::Instance->GetMerchantData();
    EXPECT_TRUE(record);
    auto* item = dynamic_cast<MerchantNPCItem*>(NPCManager::Instance->SpawnMerchant(record));
    EXPECT_TRUE(item);
    if (!item) return nullptr;
    for (int look = 0; look < 60 && !(Merchant().is_object() && Merchant()["state"] == "Wait");
         ++look)
      env.h().Advance(0.5);
    EXPECT_EQ(Merchant()["state"], "Wait");
    return item;
  }
  // The player taps the bubble over the merchant's head, where the screen shows it.
  void TapBubble(MerchantNPCItem* item) {
    eng::GameObject* bubble = item->eventItemData->eventInteraction.get();
    ASSERT_TRUE(bubble && bubble->activeInHierarchy());
    const eng::Vec3 at = eng::Camera::main()->WorldToScreenPoint(bubble->transform()->position());
    const std::string answer =
        Ask("tap " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
    EXPECT_NE(answer.find("EventOnClick"), std::string::npos) << answer;
    env.h().Advance(BasePanel::kSlideSeconds + 0.2);
  }
  bool MerchantGone() {
    for (int look = 0; look < 80 && Merchant().is_object(); ++look) env.h().Advance(0.5);
    return Merchant().is_null() && Npcs()["parked"]["Merchant"] == 1;
  }

  game_test::GameTestEnv env;
  eng::AutomationDriver* driver = nullptr;
};

TEST(MerchantRoadScenario, TheRabbitKeepsTheDeskAndAMerchantsGiftsArePaidAfterTheAdvertOnly) {
  MerchantRoad road;
  constexpr const char* kPanel = "/PanelCanvas/MerchantGiftsPanel/PanelUi";

  // The host goes to its desk as the café opens and talks there every ten seconds.
  MerchantJson rabbit;
  std::set<std::string> lines;
  for (int look = 0; look < 60; ++look) {
    road.env.h().Advance(0.5);
    rabbit = road.Npcs()["rabbit"];
    if (rabbit["bubble"].is_null()) continue;
    if (lines.empty()) road.Shot("rabbit_at_desk.png");
    lines.insert(rabbit["bubble"].get<std::string>());
  }
  EXPECT_EQ(rabbit["state"], "Standby");
  EXPECT_NEAR(rabbit["x"].get<double>(), -0.55, 0.05);
  EXPECT_NEAR(rabbit["y"].get<double>(), -4.55, 0.05);
  EXPECT_TRUE(rabbit["inside"].get<bool>());
  EXPECT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("npc.", 0), std::string::npos) << line;

  // A merchant comes to the mat, its event shown once.
  MerchantNPCItem* merchant = road.Visit();
  ASSERT_TRUE(merchant);
  EXPECT_EQ(road.Npcs()["merchants"][0]["holder"], "Merchant");
  EXPECT_TRUE(EventManager::instance->IsShown(merchant->eventItemData.get()));
  road.Shot("merchant_in_cafe.png");

  // Three different gifts, and what the save gains after the advert is what they show.
  road.TapBubble(merchant);
  MerchantGiftsPanel* panel = PanelManager::Instance->merchantGifts_panel.get();
  ASSERT_TRUE(panel && panel->IsShown());
  std::set<std::string> names;
  std::map<ItemType, int> promised;
  for (const auto& row : panel->merchantGiftsList) {
    ASSERT_TRUE(row->gameObject()->activeSelf());
    names.insert(row->item_name->text());
    promised[row->rewardItemData.reaward->itemType] +=
        row->rewardItemData.quantity + row->rewardItemData.extra;
  }
  EXPECT_EQ(names.size(), 3u);
  road.Shot("merchant_gifts.png");
  const auto before = road.Saved();
  EXPECT_EQ(road.Ask(std::string("tap ") + kPanel + "/GetButton").rfind("ok tap", 0), 0u);
  road.env.h().Advance(3.5);  // the two-second video, then the panel slides out
  EXPECT_FALSE(panel->IsShown());
  const auto after = road.Saved();
  const std::map<ItemType, const char*> fields = {{ItemType::Star, "star"},
                                                  {ItemType::PhysicalPower, "strength"},
                                                  {ItemType::TipsProp, "tipProps"},
                                                  {ItemType::Diamond, "gemstone"},
                                                  {ItemType::Satisfaction, "heart"}};
  for (const auto& [kind, field] : fields) {
    const int gain = promised.count(kind) ? promised[kind] : 0;
    EXPECT_EQ(after.at(field) - before.at(field), gain) << field;
  }
  // Each counted currency's gain reaches the analytics with the merchant's source (the hint
  // prop is not a counted currency).
  const auto items = game_test::SdkItemEvents(road.env.dataDir);
  for (const auto& [kind, gain] : promised) {
    if (kind == ItemType::TipsProp) continue;
    const std::string want = std::string(R"(Gain_Item {"source":"MerchantGifts","itemType":")") +
                             EnumName(kind) + R"(","num":)" + std::to_string(gain) + "}";
    EXPECT_EQ(std::count(items.begin(), items.end(), want), 1) << want << "\n"
                                                               << ::testing::PrintToString(items);
  }
  const auto adverts = game_test::SdkEvents(road.env.dataDir, {"FinishAD"});
  ASSERT_FALSE(adverts.empty());
  EXPECT_NE(adverts.back().find("Reward_Merchant"), std::string::npos);
  EXPECT_TRUE(road.MerchantGone());
  // The visit is over: its event no longer shown, and counted for the daily tasks once.
  EXPECT_FALSE(EventManager::instance->IsShown(merchant->eventItemData.get()));
  const auto tasks = TaskManager::Instance->calls.Lines();
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "TriggerTask Home_Event4 1"), 1);

  // The next merchant's panel closed without the advert: nothing paid, and it leaves too.
  MerchantNPCItem* second = road.Visit();
  ASSERT_TRUE(second);
  road.TapBubble(second);
  ASSERT_TRUE(panel->IsShown());
  const auto unpaid = road.Saved();
  EXPECT_EQ(road.Ask(std::string("tap ") + kPanel + "/Close").rfind("ok tap", 0), 0u);
  road.env.h().Advance(1);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(road.Saved(), unpaid);
  EXPECT_TRUE(road.MerchantGone());
}

}  // namespace
