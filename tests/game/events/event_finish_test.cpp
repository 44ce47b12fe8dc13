// Finishing a home event: the long press on its bubble, what it pays (the save), what it reports
// (the SDK's analytics log, the daily tasks, the tutorial) and what each kind does beyond that.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/daily/task_manager.h"
#include "game/events/home_npc_links.h"
#include "game/guidance/tutorial_manager.h"
#include "game/npc/merchant_gifts_panel.h"
#include "game/npc/pet_cat_panel.h"
#include "game/rewards/drop_reward_item.h"
#include "game/ui/add_nums_text.h"
#include "tests/game/events/events_fixture.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/sdk_event_log.h"

namespace {

using events_test::EventHome;
using game_test::GameTestEnv;

nlohmann::json SavedHome(const GameTestEnv& env) {
  return nlohmann::json::parse(std::ifstream(env.File("mossgateData")));
}

int CountLine(const ShellCalls& calls, const std::string& line) {
  const auto lines = calls.Lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(EventFinish, ALongPressOnATidyBubbleClearsTheMessPaysReportsAndOffersItAgain) {
  GameTestEnv env;
  EventHome home(env, {.desktopSdk = true});
  home.events->eventsList.clear();
  auto record = home.Record(HomeEventType::Clear, "桌面", 2, true);
  ProbabilityReward star;
  star.probability = 1;
  star.reawardItemDatas = {home.shell.Line("Item_Star", 1)};
  record->probabilityRewards = {star};
  EventItemData* item = home.Place(record, {0.5f, -1.5f, 0});
  home.events->DispatchEvent(HomeEventType::Clear);
  ASSERT_EQ(home.Bubbles(), (std::vector<EventItemData*>{item}));
  ASSERT_TRUE(item->rubbish && item->rubbish->activeInHierarchy());
  const nlohmann::json before = SavedHome(env);

  // Lifted before the hold has run: nothing happens.
  home_touch::Hold(env, item->eventInteraction.get(), 0.3);
  EXPECT_EQ(home.Bubbles().size(), 1u);
  EXPECT_EQ(SavedHome(env)["heart"], before["heart"]);

  home_touch::Hold(env, item->eventInteraction.get(), 1.5);
  EXPECT_TRUE(home.Bubbles().empty());
  EXPECT_FALSE(item->rubbish->activeInHierarchy());
  const nlohmann::json after = SavedHome(env);
  EXPECT_EQ(after["heart"], before["heart"].get<int>() + 2);
  EXPECT_EQ(after["star"], before["star"].get<int>() + 1);
  EXPECT_EQ(game_test::SdkEvents(env.dataDir, {"Home_Event"}),
            (std::vector<std::string>{R"(Home_Event {"eventName":"桌面"})"}));
  EXPECT_EQ(CountLine(TaskManager::Instance->calls, "TriggerTask Home_Event2 1"), 1);
  EXPECT_EQ(CountLine(TutorialManager::Instance->calls, "CompleteTutorial 30"), 1);
  // The hearts show on the top bar; the star pops out where the mess was.
  AddNumsText* heartPop = nullptr;
  for (auto& pop : home.shell.top->addNumsTexts)
    if (pop->itemType == ItemType::Satisfaction) heartPop = pop.get();
  ASSERT_TRUE(heartPop);
  EXPECT_EQ(home.shell.Text(heartPop->num_text), "+2");
  auto pickups = home.shell.drops->gameObject()->GetComponentsInChildren<DropRewardItem>();
  ASSERT_EQ(pickups.size(), 1u);
  env.h().Advance(0.6);
  EXPECT_TRUE(home.Entries().empty());

  // Finished once: another call (a second press on the bubble on its way out) pays nothing.
  item->FinishEvent();
  EXPECT_EQ(SavedHome(env)["heart"], after["heart"]);
  EXPECT_EQ(game_test::SdkEvents(env.dataDir, {"Home_Event"}).size(), 1u);

  // The place can get messy again.
  home.events->DispatchEvent(HomeEventType::Clear);
  EXPECT_EQ(home.Bubbles(), (std::vector<EventItemData*>{item}));
  EXPECT_TRUE(item->rubbish->activeInHierarchy());
}

TEST(EventFinish, EachKindDoesItsOwnStep) {
  struct Case {
    HomeEventType type;
    const char* report;  // the task report, the way to another screen, or the tutorial step
    bool paid;           // false: the kind's own screen ends the event
  };
  const Case cases[] = {
      {HomeEventType::Cat, "TriggerTask Home_Event5 1", true},
      {HomeEventType::Repair, "TriggerTask Home_Event1 1", true},
      {HomeEventType::CatAttraction, "SpawnVagrancyCats", true},
      {HomeEventType::CaptureCat, "OpenPetCatPanel", false},
      {HomeEventType::Merchant, "OpenMerchantGifts", false},
  };
  GameTestEnv env;
  EventHome home(env);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    home.events->eventsList.clear();
    std::shared_ptr<HomeEventData> record = home.Record(c.type, "job");
    if (c.type == HomeEventType::Merchant) {
      // The gift panel shows a merchant's record.
      auto merchant = std::make_shared<MerchantData>();
      static_cast<HomeEventData&>(*merchant) = *record;
      record = merchant;
    }
    EventItemData* item = home.Place(record, {0, -1, 0});
    home.events->ShowEvent(item);
    const int hearts = home.shell.store->GetHeart();
    const size_t links = HomeNpcLinks::calls.calls().size();
    item->FinishEvent();
    int reported = CountLine(TaskManager::Instance->calls, c.report);
    for (size_t i = links; i < HomeNpcLinks::calls.calls().size(); ++i)
      reported += HomeNpcLinks::calls.calls()[i].name == c.report;
    EXPECT_GE(reported, 1);
    EXPECT_EQ(home.shell.store->GetHeart(), hearts + (c.paid ? 2 : 0));
    EXPECT_EQ(home.Bubbles().size(), c.paid ? 0u : 1u);
    home.events->RecycleEvent(item);
    if (c.type == HomeEventType::Merchant) home.shell.panels->merchantGifts_panel->Close();
  }
}

TEST(EventFinish, TheCatchAndTheMerchantReportTheirTutorialStepsAndTheGiftsEndTheVisit) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  TutorialManager* tutorial = TutorialManager::Instance.get();
  EventItemData* stray = home.Place(home.Record(HomeEventType::CaptureCat, "stray"), {0, -1, 0});
  home.events->ShowEvent(stray);
  EXPECT_EQ(CountLine(tutorial->calls, "CompleteTutorial 403"), 1);
  stray->FinishEvent();
  env.h().Advance(1);  // the pet-cat panel slides open and reports the step
  EXPECT_EQ(CountLine(tutorial->calls, "CompleteTutorial 404"), 1);
  home.shell.panels->petCat_panel->Close();  // left without stroking: the home is free again
  env.h().Advance(1);

  auto merchantRecord = std::make_shared<MerchantData>();
  merchantRecord->eventName = "商人";
  merchantRecord->eventType = HomeEventType::Merchant;
  EventItemData* merchant = home.Place(merchantRecord, {1, -1, 0});
  merchant->npcCarried = true;
  home.events->ShowEvent(merchant);
  env.h().Step();
  // Its bubble is answered by a tap, not a long press.
  ASSERT_TRUE(merchant->eventInteraction);
  EXPECT_EQ(merchant->eventInteraction->name(), EventItemData::kTapPool);
  const eng::Vec2 at = home_touch::ScreenPointOf(merchant->eventInteraction.get());
  home_touch::Down(1, at);
  env.h().Step(2);
  home_touch::Up(1, at);
  env.h().Step(2);
  EXPECT_EQ(CountLine(tutorial->calls, "CompleteTutorial 503"), 1);
  EXPECT_EQ(HomeNpcLinks::calls.Lines().back(), "OpenMerchantGifts 商人");
  EXPECT_EQ(home.BubblesOf(HomeEventType::Merchant), 1);  // until the gifts panel closes
  MerchantGiftsPanel* gifts = PanelManager::Instance->merchantGifts_panel.get();
  ASSERT_TRUE(gifts && gifts->IsOpen());
  gifts->Close();
  EXPECT_EQ(home.BubblesOf(HomeEventType::Merchant), 0);
  EXPECT_EQ(CountLine(TaskManager::Instance->calls, "TriggerTask Home_Event4 1"), 1);
  EXPECT_EQ(HomeNpcLinks::calls.Lines().back(), "SendMerchantAway");
}

TEST(EventFinish, AChatFinishedOrLeftBehindIsNotOfferedAgainAndHoldsNoPlace) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  home.AlwaysRule(HomeEventType::Clear);
  for (int i = 0; i < 4; ++i)
    home.Place(home.Record(HomeEventType::Clear, "tidy" + std::to_string(i)), {float(i), -2, 0});
  // Two guests' chats, carried as a guest carries its own.
  EventItemData* chats[2];
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* guest = eng::GameObject::Create("Guest" + std::to_string(i));
    chats[i] = guest->AddComponent<EventItemData>();
    chats[i]->eventData = home.Record(HomeEventType::Interflow, "chat");
    chats[i]->npcCarried = true;
    home.events->AddEventListener(chats[i]);
    home.events->DispatchEvent(HomeEventType::Interflow);
  }
  ASSERT_EQ(home.BubblesOf(HomeEventType::Interflow), 2);
  chats[0]->FinishEvent();
  // The other guest went away with its chat still up.
  home.events->Withdraw(chats[1]);
  env.h().Advance(0.6);
  EXPECT_TRUE(home.Bubbles().empty());
  EXPECT_TRUE(home.Entries().empty());
  home.events->DispatchEvent(HomeEventType::Interflow);
  EXPECT_EQ(home.BubblesOf(HomeEventType::Interflow), 0);
  // Neither holds one of the three places.
  for (int i = 0; i < 3; ++i) home.events->EventTimer();
  EXPECT_EQ(home.BubblesOf(HomeEventType::Clear), 3);
}

TEST(EventFinish, AnEventWithoutRewardsStillFinishesAndReports) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  EventItemData* item = home.Place(home.Record(HomeEventType::Repair, "空", 0), {0, -1, 0});
  home.events->ShowEvent(item);
  const nlohmann::json before = SavedHome(env);
  item->FinishEvent();
  EXPECT_TRUE(home.Bubbles().empty());
  EXPECT_EQ(SavedHome(env)["heart"], before["heart"]);
  EXPECT_EQ(SavedHome(env)["star"], before["star"]);
  EXPECT_GE(CountLine(TaskManager::Instance->calls, "TriggerTask Home_Event1 1"), 1);
}

}  // namespace
