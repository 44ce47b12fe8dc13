// The waiters' panel in the real main scene over a seeded café: what each row shows, hiring for
// stars or an advert by tapping, and the presses that must not hire. Seen through the panel on
// screen, the save, the NPCs in the home and the SDK's event log.
#include "game/npc/assistant_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/npc_item.h"
#include "game/home/create_home_scence.h"
#include "game/home/furniture_data.h"
#include "game/home/unlock_count.h"
#include "game/npc/assistant_controller.h"
#include "game/npc/assistant_item.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/startup/player_seed.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/top_canvas_manager.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"
#include "tests/game/player/sdk_event_log.h"

namespace {

using game_test::At;

// A returning player's café: `areas` bought and furnished (four chairs an area, three in the
// fifth), the first `waiters` hired, and the stock given.
class WaiterHome {
 public:
  WaiterHome(int areas, int stars, int diamonds, int waiters, double advertFill = 1) {
    env.harness.reset();
    PlayerSeed seed;
    seed.dataDir = env.dataDir;
    seed.at = At(2026, 3, 1, 9);
    seed.areas = areas;
    seed.furnish = true;
    seed.stars = stars;
    seed.gemstone = diamonds;
    seed.waiters = waiters;
    std::string error;
    seeded = SeedReturningPlayer(seed, &error);
    EXPECT_TRUE(seeded) << error;
    env.Restart(At(2026, 3, 1, 9, 5));
    game_test::InstallDesktopSdk(env, advertFill, 0.5);
    game_test::LoadMainScene(env.app());
    env.h().StepUntil(
        [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 600);
    env.h().Advance(4);  // the start-up cover lets go of the screen
    panel = PanelManager::Instance->assistant_panel.get();
  }

  GameDataManager* store() { return GameDataManager::Instance.get(); }
  NPCManager* npcs() { return NPCManager::Instance.get(); }

  // A finger down on the middle of a UI element and up again.
  void Tap(const eng::Component* target) {
    const eng::Vec2 at = eng::RectOf(target)->ScreenRect(nullptr).center();
    eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Began, at);
    env.h().Step(2);
    eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Ended, at);
    env.h().Step(2);
  }
  void OpenFromTopBar() {
    Tap(TopCanvasManager::Instance->waiter_button.get());
    env.h().Advance(0.6);
  }
  // The rows on screen, top to bottom.
  std::vector<AssistantItem*> Rows() {
    std::vector<AssistantItem*> out;
    for (eng::Transform* t : panel->assistantItems.front()->transform()->parent()->children())
      if (auto* row = t->gameObject()->GetComponent<AssistantItem>();
          row && row->gameObject()->activeSelf())
        out.push_back(row);
    return out;
  }
  AssistantItem* Row(const std::string& saveId) {
    for (AssistantItem* row : Rows())
      if (row->assistantData->saveId == saveId) return row;
    return nullptr;
  }
  // Whether the player can reach the row's hire control: shown and not covered.
  static bool CanTapHire(AssistantItem* row) {
    return row->unlock_button->gameObject()->activeInHierarchy() && !row->Lock->activeInHierarchy();
  }
  std::vector<std::string> HiredInSave() {
    env.h().Step();
    std::ifstream in(env.File("mossgateData"));
    const auto save = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    const auto hired = save["saveItemDatas"].value("Assistant", nlohmann::json::array());
    for (const auto& item : hired)
      if (item.value("quantity", 0) > 0) out.push_back(item["saveId"].get<std::string>());
    return out;
  }
  std::vector<std::string> Events(const char* name) {
    return game_test::SdkEvents(env.dataDir, {name});
  }
  // Waiters out in the home, by record.
  int WaitersOut(const std::string& saveId) {
    int n = 0;
    for (NPCBaseItem* npc : npcs()->Spawned())
      if (npc->gameObject()->GetComponent<AssistantController>() && npc->npcItem &&
          npc->npcItem->saveId == saveId)
        ++n;
    return n;
  }

  game_test::GameTestEnv env{At(2026, 3, 1, 9)};
  bool seeded = false;
  AssistantPanel* panel = nullptr;
};

TEST(WaiterPanel, RowsShowTheHiredFirstAndCoverWhatTheCafeCannotPayYet) {
  // Eight chairs, 150 stars, 40 diamonds, the first waiter hired.
  WaiterHome home(2, 150, 40, 1);
  ASSERT_TRUE(home.seeded && home.panel);
  home.OpenFromTopBar();
  ASSERT_TRUE(home.panel->IsShown());
  struct Row {
    const char* id;
    bool owned, canHire;
    const char* chairs;  // "" where the counter is not shown
    const char* price;
  } expected[] = {
      {"Assistant_Lily", true, false, "", ""},
      {"Assistant_Leo", false, true, "8/6", "150/150"},
      {"Assistant_Mei", false, false, "8/8", "<color=#FF0000>150</color>/240"},
      {"Assistant_Zhen", false, false, "<color=#FF0000>8</color>/12", "40/30"},
      // An advert is never covered, whatever the chairs.
      {"Assistant_Tao", false, true, "<color=#FF0000>8</color>/16", ""},
  };
  std::vector<AssistantItem*> rows = home.Rows();
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& e = expected[i];
    AssistantItem* row = rows[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(row->assistantData->saveId, e.id);
    EXPECT_EQ(row->UnlockAttributes->activeSelf(), e.owned);
    EXPECT_EQ(row->LockAttributes->activeSelf(), !e.owned);
    EXPECT_EQ(WaiterHome::CanTapHire(row), e.canHire);
    EXPECT_EQ(row->assistant_name->text(), row->assistantData->itemName);
    auto shown = [](UnlockCount* c) {
      return c->gameObject()->activeInHierarchy() ? c->unlockCount->text() : std::string();
    };
    EXPECT_EQ(shown(row->unlockCount.get()), e.chairs);
    EXPECT_EQ(shown(row->unlockCount1.get()), e.price);
  }
}

TEST(WaiterPanel, HiringForStarsChargesOnceSendsTheEventAndRedrawsTheOtherRows) {
  // 250 stars pay for the first waiter (60) and, until then, the third (240).
  WaiterHome home(2, 250, 0, 0);
  ASSERT_TRUE(home.seeded && home.panel);
  home.OpenFromTopBar();
  AssistantItem* lily = home.Row("Assistant_Lily");
  ASSERT_TRUE(lily && WaiterHome::CanTapHire(lily));
  EXPECT_TRUE(WaiterHome::CanTapHire(home.Row("Assistant_Mei")));

  home.Tap(lily->unlock_button.get());
  EXPECT_EQ(home.store()->GetStar(), 190);
  EXPECT_EQ(home.HiredInSave(), std::vector<std::string>{"Assistant_Lily"});
  EXPECT_EQ(home.WaitersOut("Assistant_Lily"), 1);
  EXPECT_EQ(home.Events("Unlock_Waiter"),
            std::vector<std::string>{R"(Unlock_Waiter {"WaiterID":"莉莉"})"});
  const auto spent = home.Events("Spend_Item");
  ASSERT_FALSE(spent.empty());
  EXPECT_EQ(spent.back(), R"(Spend_Item {"source":"Unlock_waiter","itemType":"Star","num":-60})");
  // Her row is hired and has no control left; the next one's price is no longer there.
  AssistantItem* hired = home.Row("Assistant_Lily");
  EXPECT_TRUE(hired->IsOwned());
  EXPECT_FALSE(hired->unlock_button->gameObject()->activeInHierarchy());
  EXPECT_FALSE(WaiterHome::CanTapHire(home.Row("Assistant_Mei")));
  EXPECT_TRUE(WaiterHome::CanTapHire(home.Row("Assistant_Leo")));

  // A second press that still reaches the row (a double tap in one frame) hires nobody.
  hired->UnlockAssistant();
  home.env.h().Advance(1);
  EXPECT_EQ(home.store()->GetStar(), 190);
  EXPECT_EQ(home.WaitersOut("Assistant_Lily"), 1);
  EXPECT_EQ(home.Events("Unlock_Waiter").size(), 1u);

  // She came in from the door and waits there for her first guest.
  auto* waiter = home.npcs()->Assistants.back()->gameObject()->GetComponent<AssistantController>();
  EXPECT_EQ(waiter->state(), AssistantStates::Idle);
}

TEST(WaiterPanel, APriceSpentSinceThePanelOpenedIsCheckedAtThePress) {
  WaiterHome home(2, 100, 0, 0);
  ASSERT_TRUE(home.seeded && home.panel);
  home.OpenFromTopBar();
  AssistantItem* lily = home.Row("Assistant_Lily");
  ASSERT_TRUE(WaiterHome::CanTapHire(lily));
  home.store()->SetStar(-50, DataSource::None);  // spent elsewhere: 50 left of the 60

  home.Tap(lily->unlock_button.get());
  home.env.h().Advance(0.6);
  EXPECT_EQ(home.store()->GetStar(), 50);
  EXPECT_TRUE(home.HiredInSave().empty());
  EXPECT_EQ(home.WaitersOut("Assistant_Lily"), 0);
  EXPECT_TRUE(home.Events("Unlock_Waiter").empty());
  EXPECT_FALSE(WaiterHome::CanTapHire(lily));
  EXPECT_EQ(lily->unlockCount1->unlockCount->text(), "<color=#FF0000>50</color>/60");
  IAAPanel* prompt = PanelManager::Instance->iaa_panel.get();
  EXPECT_TRUE(prompt->IsShown());
  EXPECT_EQ(prompt->title->text(), "星星不足");
}

TEST(WaiterPanel, AnAdvertHiresOnlyWhenWatchedToTheEndAndSendsNoHireEvent) {
  struct Case {
    double fill;
    bool hired;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    // Four chairs and nothing in stock: only the advert's waiter is within reach.
    WaiterHome home(1, 0, 0, 0, c.fill);
    ASSERT_TRUE(home.seeded && home.panel);
    home.OpenFromTopBar();
    AssistantItem* tao = home.Row("Assistant_Tao");
    ASSERT_TRUE(tao && WaiterHome::CanTapHire(tao));
    home.Tap(tao->unlock_button.get());
    home.env.h().Advance(3);
    EXPECT_EQ(home.WaitersOut("Assistant_Tao"), c.hired ? 1 : 0);
    EXPECT_EQ(home.HiredInSave(),
              c.hired ? std::vector<std::string>{"Assistant_Tao"} : std::vector<std::string>{});
    EXPECT_EQ(home.Row("Assistant_Tao")->IsOwned(), c.hired);
    EXPECT_EQ(home.store()->GetStar(), 0);
    EXPECT_TRUE(home.Events("Unlock_Waiter").empty());
    EXPECT_EQ(home.Events("FinishAD").size(), c.hired ? 1u : 0u);
  }
}

TEST(WaiterPanel, AQuickTapOnTheCashDeskOpensItAndAHeldOneDoesNot) {
  WaiterHome home(1, 0, 0, 0);
  ASSERT_TRUE(home.seeded && home.panel);
  eng::GameObject* desk =
      CreateHomeScence::Instance->HomeObjectDic.at("Hall_Counter")->gameObject();
  home_touch::Hold(home.env, desk, 0.2);
  home.env.h().Advance(0.6);
  EXPECT_FALSE(home.panel->IsShown());
  home_touch::Hold(home.env, desk, 0.05);
  home.env.h().Advance(0.6);
  EXPECT_TRUE(home.panel->IsShown());
  EXPECT_EQ(home.Rows().size(), 5u);
}

}  // namespace
