// The common prompt: configurations, what each button does, and what an advert pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "game/rewards/drop_reward_item.h"
#include "game/startup/scene_load_panel.h"
#include "game/ui/add_nums_text.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

using game_test::GameTestEnv;
using shell_test::Shell;

TEST(Prompt, TheStaminaPromptOffersAnAdvertAndItsItemLine) {
  GameTestEnv env;
  Shell s(env);
  ASSERT_TRUE(s.prompt);
  // The arguments are the kind, which selects the configuration, an optional reward list, where
  // nullopt keeps the configured one, and an action that runs when the advert has paid.
  s.prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, {});
  EXPECT_TRUE(s.prompt->IsShown());
  EXPECT_EQ(s.panels->OpenPanelNum, 1);
  EXPECT_EQ(s.Text(s.prompt->title), "体力不足");
  EXPECT_TRUE(s.Active(s.prompt->freeButton.get()));
  EXPECT_FALSE(s.Active(s.prompt->okButton.get()));
  EXPECT_TRUE(s.prompt->item->activeSelf());
  EXPECT_FALSE(s.prompt->contentText->gameObject()->activeSelf());
  EXPECT_EQ(s.Text(s.prompt->itemCount), "x10");

  // Shown again without a close in between, so whatever the stamina configuration switched on,
  // such as the item line and the free button, must be switched off here.
  s.prompt->ShowIAACommon(ItemType::Diamond, std::nullopt, {});
  EXPECT_EQ(s.Text(s.prompt->title), "钻石不足");
  EXPECT_TRUE(s.Active(s.prompt->okButton.get()));
  EXPECT_FALSE(s.Active(s.prompt->freeButton.get()));
  EXPECT_FALSE(s.prompt->item->activeSelf());
  EXPECT_TRUE(s.prompt->contentText->gameObject()->activeSelf());
  // Replacing the prompt on screen counts it once; the one close frees the camera.
  EXPECT_EQ(s.panels->OpenPanelNum, 1);
  ASSERT_TRUE(s.prompt->okButton->Press());  // any other kind: closes
  // The open count drops with the press, while the panel counts as shown until its slide out has
  // finished.
  EXPECT_EQ(s.panels->OpenPanelNum, 0);
  env.h().Advance(0.6);
  EXPECT_FALSE(s.prompt->IsShown());
}

TEST(Prompt, AWatchedAdvertClosesThePromptPaysItsListAndFliesToTheCounter) {
  GameTestEnv env;
  Shell s(env);  // no SDK object: the advert completes at once
  const int stamina = s.store->GetPhysicalPower();
  int actions = 0;
  s.prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, [&] { ++actions; });
  env.h().Advance(0.6);
  ASSERT_TRUE(s.prompt->freeButton->Press());
  // With the advert completing at once, the action, the payment and the close all happen inside
  // Press, before any frame runs.
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(s.store->GetPhysicalPower(), stamina + 10);
  EXPECT_EQ(s.panels->OpenPanelNum, 0);
  EXPECT_FALSE(s.prompt->onPlaying);

  // The stamina pops out in the home, under the prompt on screen, and its amount shows on the
  // counter.
  std::vector<DropRewardItem*> pickups;
  for (auto* p : s.drops->gameObject()->GetComponentsInChildren<DropRewardItem>())
    pickups.push_back(p);
  ASSERT_EQ(pickups.size(), 1u);
  eng::Camera* home = s.panels->mainCamera.get();
  ASSERT_TRUE(home);
  // The pickup is a world object and the prompt a canvas one, so they are compared in screen
  // pixels: the pickup's world position goes through the home camera and must land within two
  // pixels of the prompt's centre.
  const eng::Vec2 promptCentre = eng::RectOf(s.prompt)->ScreenRect(nullptr).center();
  const eng::Vec3 dropped = home->WorldToScreenPoint(pickups[0]->transform()->position());
  EXPECT_LT(eng::Vec2::Distance({dropped.x, dropped.y}, promptCentre), 2.0f);
  // The pickup rests for kShowSeconds before its amount appears on the counter; the extra 0.1 s
  // steps past that moment.
  env.h().Advance(DropRewardItem::kShowSeconds + 0.1);
  AddNumsText* pop = nullptr;
  // Picks the pop-up text of the stamina kind from those the top bar holds.
  for (auto& p : s.top->addNumsTexts)
    if (p->itemType == ItemType::PhysicalPower) pop = p.get();
  ASSERT_TRUE(pop);
  EXPECT_TRUE(pop->gameObject()->activeSelf());
  EXPECT_EQ(s.Text(pop->num_text), "+10");
  // The counter's own text is read after the pop-up has had time to finish, as the store is paid
  // well before the display catches up.
  env.h().Advance(1.1);
  EXPECT_EQ(s.Text(s.top->physicalPower_text), std::to_string(stamina + 10) + "/30");
}

TEST(Prompt, GivenRewardsReplaceTheConfiguredOnes) {
  GameTestEnv env;
  Shell s(env);
  // Both balances are kept: stars must rise by the given 7 and stamina must not move, which shows
  // that the list replaces the configured 10 stamina instead of adding to it.
  const int stars = s.store->GetStar(), stamina = s.store->GetPhysicalPower();
  s.prompt->ShowIAACommon(ItemType::PhysicalPower,
                          std::vector<RewardItemData>{s.Line("Item_Star", 7)}, {});
  s.prompt->freeButton->Press();
  EXPECT_EQ(s.store->GetStar(), stars + 7);
  EXPECT_EQ(s.store->GetPhysicalPower(), stamina);
}

TEST(Prompt, TheLastConfigurationOfAKindWinsAndAnUnknownKindKeepsTheShownOne) {
  GameTestEnv env;
  Shell s(env);
  auto first = std::make_shared<CommonPanelData>();
  first->panelType = ItemType::Satisfaction;
  first->titleText = "first";
  auto second = std::make_shared<CommonPanelData>(*first);
  second->titleText = "second";
  // Replaces the whole configuration list, so two entries share the Satisfaction kind and none
  // exists for Cat.
  s.prompt->PanelDatas = {first, second};
  s.prompt->ShowIAACommon(ItemType::Satisfaction, std::nullopt, {});
  EXPECT_EQ(s.Text(s.prompt->title), "second");
  s.prompt->ShowIAACommon(ItemType::Cat, std::nullopt, {});
  // Compares the pointer: the prompt holds on to the same entry object when no configuration
  // matches.
  EXPECT_EQ(s.prompt->commonPanelData, second);
  EXPECT_EQ(s.Text(s.prompt->title), "second");
}

TEST(Prompt, TheStarPromptPlaysTheNextLevelWithEnoughStamina) {
  GameTestEnv env;
  Shell s(env);
  // Starting from 12 stamina, the level's cost of 5 leaves 7.
  s.store->ChangePhysicalPower(12);
  s.prompt->ShowIAACommon(ItemType::Star, std::nullopt, {});
  env.h().Advance(0.6);
  ASSERT_TRUE(s.prompt->okButton->Press());
  env.h().Advance(0.6);  // the prompt slides out, then the stamina marker drops
  // The cost is not taken on the press. It is still unpaid 0.6 s later and has been taken by 1.4
  // s, once the marker has dropped.
  EXPECT_EQ(s.store->GetPhysicalPower(), 12);
  env.h().Advance(0.8);
  EXPECT_EQ(s.store->GetPhysicalPower(), 7);
  EXPECT_EQ(s.store->currentLookLevel, s.store->GetLookLevel());
  EXPECT_TRUE(MainManager::Instance->isGame);
  EXPECT_TRUE(s.panels->isGame);
  // One open count for level mode, none left over from the prompt.
  EXPECT_EQ(s.panels->OpenPanelNum, 1);
  EXPECT_EQ(s.Text(s.top->physicalPower_text), "7/30");
}

TEST(Prompt, TheStarPromptWithoutStaminaTurnsIntoTheStaminaPrompt) {
  GameTestEnv env;
  Shell s(env);
  // 4 is below the cost of 5, so the press starts no level and takes nothing.
  s.store->ChangePhysicalPower(4);
  s.prompt->ShowIAACommon(ItemType::Star, std::nullopt, {});
  ASSERT_TRUE(s.prompt->okButton->Press());
  env.h().Advance(0.6);
  EXPECT_EQ(s.prompt->commonPanelData->panelType, ItemType::PhysicalPower);
  EXPECT_TRUE(s.prompt->IsShown());
  EXPECT_EQ(s.store->GetPhysicalPower(), 4);
  EXPECT_FALSE(MainManager::Instance->isGame);
  // The kind changed on the same panel, so the count must stay at 1; a second open without a
  // matching close would keep the home camera held after the prompt is gone.
  EXPECT_EQ(s.panels->OpenPanelNum, 1);
}

TEST(Prompt, TheDownloadFailurePromptGoesHomeButStaysOpen) {
  GameTestEnv env;
  Shell s(env);
  // Puts the game in a level first, with the home closed and the find scene loaded, so that the
  // button has something to leave.
  MainManager::Instance->CloseMain();
  s.panels->LoadSceneAdditive("findscene");
  env.h().Advance(2);
  s.prompt->ShowIAACommon(ItemType::None, std::nullopt, {});
  ASSERT_TRUE(s.prompt->okButton->Press());
  // The panel manager's flag clears with the press itself; the main manager's is checked after the
  // scene change has had time to run.
  EXPECT_FALSE(s.panels->isGame);
  env.h().Advance(2);
  EXPECT_FALSE(MainManager::Instance->isGame);
  EXPECT_TRUE(s.prompt->IsShown());
  EXPECT_EQ(s.panels->OpenPanelNum, 1);  // the prompt's own

  // Pressed again with the home already back: the prompt still holds the home camera.
  bool cameraFreed = false;
  // The |= keeps any true seen during the two seconds, so even a brief release of the camera would
  // fail the check.
  s.panels->homeCameraMove.Add(&cameraFreed, [&](bool free) { cameraFreed |= free; });
  ASSERT_TRUE(s.prompt->okButton->Press());
  env.h().Advance(2);
  EXPECT_TRUE(s.prompt->IsShown());
  EXPECT_EQ(s.panels->OpenPanelNum, 1);
  EXPECT_FALSE(cameraFreed);
  // The loading cover must not be left up when there was no scene to leave.
  EXPECT_FALSE(s.panels->sceneLoad_panel->showing());
}

TEST(Prompt, AnAdvertThatIsNotReadyShowsTheNoAdvertNotice) {
  GameTestEnv env;
  // With the desktop SDK present and a fill rate of 0, no advert is ever ready; without an SDK
  // object the same press would pay at once.
  Shell s(env, {.desktopSdk = true, .fillRate = 0});
  const int stamina = s.store->GetPhysicalPower();
  s.prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, {});
  env.h().Advance(0.6);
  ASSERT_TRUE(s.prompt->freeButton->Press());
  // The notice takes over the same panel during the press, so the count stays at 1 and a single OK
  // brings it to 0.
  EXPECT_EQ(s.prompt->commonPanelData->panelType, ItemType::AD);
  EXPECT_EQ(s.Text(s.prompt->title), "暂无视频");
  EXPECT_TRUE(s.prompt->IsShown());
  EXPECT_EQ(s.panels->OpenPanelNum, 1);
  EXPECT_FALSE(s.prompt->onPlaying);
  ASSERT_TRUE(s.prompt->okButton->Press());
  EXPECT_EQ(s.panels->OpenPanelNum, 0);
  EXPECT_EQ(s.store->GetPhysicalPower(), stamina);
}

TEST(Prompt, AFullLengthVideoPaysOnceAndAnEarlyCloseNothing) {
  GameTestEnv env;
  Shell s(env, {.desktopSdk = true, .fillRate = 1, .videoSeconds = 2});
  ASSERT_TRUE(s.desktop);
  const int stamina = s.store->GetPhysicalPower();
  s.prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, {});
  env.h().Advance(0.6);

  // Closed a second in: nothing paid, the prompt stays for another try.
  ASSERT_TRUE(s.prompt->freeButton->Press());
  // Half of the two-second video.
  env.h().Advance(1);
  s.desktop->CloseAdvert();
  // Runs well past the moment the video would have ended, so a payment left pending by the early
  // close would show up here.
  env.h().Advance(3);
  EXPECT_EQ(s.store->GetPhysicalPower(), stamina);
  EXPECT_TRUE(s.prompt->IsShown());
  EXPECT_FALSE(s.prompt->onPlaying);

  // Watched to the end, with a second press while it plays: paid once.
  ASSERT_TRUE(s.prompt->freeButton->Press());
  EXPECT_TRUE(s.prompt->onPlaying);
  // Pressed while onPlaying is set. The result of the press is not checked; the single payment of
  // 10 and the event list below show that no second video started.
  s.prompt->freeButton->Press();
  // One second into a two-second video: nothing is paid yet and the prompt stays open behind it.
  env.h().Advance(1);
  EXPECT_EQ(s.store->GetPhysicalPower(), stamina);
  EXPECT_TRUE(s.prompt->IsShown());
  env.h().Advance(2);
  EXPECT_EQ(s.store->GetPhysicalPower(), stamina + 10);
  EXPECT_FALSE(s.prompt->IsShown());
  EXPECT_EQ(s.panels->OpenPanelNum, 0);

  // What the SDK was told from the first video on (the first start's default items come
  // before): two videos shown, one finished, and the stamina it paid.
  auto told = game_test::SdkEvents(env.dataDir, {"ShowAD", "FinishAD", "Gain_Item", "Spend_Item"});
  // Finds the first event whose text begins with ShowAD; rfind with position 0 is a prefix test.
  // If there were none, the range would be empty and the comparison would fail.
  auto first = std::find_if(told.begin(), told.end(),
                            [](const std::string& e) { return e.rfind("ShowAD", 0) == 0; });
  // The order matters: the abandoned video leaves a ShowAD with no FinishAD, the second leaves
  // both, and the gain follows the finish. The list is compared whole, so a third ShowAD or a
  // second gain would fail too.
  EXPECT_EQ(
      std::vector<std::string>(first, told.end()),
      (std::vector<std::string>{
          R"(ShowAD {"ad_type":"Reward_Physical"})", R"(ShowAD {"ad_type":"Reward_Physical"})",
          R"(FinishAD {"ad_type":"Reward_Physical"})",
          R"(Gain_Item {"source":"IAAPanel","itemType":"PhysicalPower","num":10})"}));
}

TEST(Prompt, TheTreasurePromptAsksForItsOwnAdvert) {
  GameTestEnv env;
  Shell s(env);
  int actions = 0;
  s.prompt->ShowIAACommon(
      ItemType::Treasure,
      std::vector<RewardItemData>{s.Line("Item_Diamond", 2), s.Line("Treasure_Wood", 1)},
      [&] { ++actions; });
  // Taken after the prompt is shown, so the differences below come from the press alone.
  const int diamonds = s.store->GetGemstone();
  const size_t boxes = s.store->GetSceneTreasureDatas().size();
  // The home scrolled away from its origin.
  eng::Transform* camera = s.panels->mainCamera->transform();
  // With the camera away from its starting point, a drop position worked out without the camera
  // would miss the prompt's centre.
  camera->SetPosition(camera->position() + eng::Vec3{7, -3, 0});
  ASSERT_TRUE(s.prompt->freeButton->Press());
  EXPECT_EQ(ADController::Instance->currentRewardType, RewardType::Treasure_Open);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(s.store->GetGemstone(), diamonds + 2);
  // The box paid lies in the home where the prompt was on screen, and the save says so.
  ASSERT_EQ(s.store->GetSceneTreasureDatas().size(), boxes + 1);
  const auto& box = s.store->GetSceneTreasureDatas().back();
  // The save data holds x and y only, so z is given as 0 before projecting to the screen.
  const eng::Vec3 at =
      s.panels->mainCamera->WorldToScreenPoint({box->dropPosition_x, box->dropPosition_y, 0});
  EXPECT_LT(eng::Vec2::Distance({at.x, at.y}, eng::RectOf(s.prompt)->ScreenRect(nullptr).center()),
            2.0f);
  // No time has passed since the press, so the file must already have been written as part of
  // paying the box.
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(env.File("mossgateData")));
  ASSERT_FALSE(saved["sceneTreasures"].empty());
  EXPECT_FLOAT_EQ(saved["sceneTreasures"].back()["dropPosition_x"].get<float>(),
                  box->dropPosition_x);
}

}  // namespace
