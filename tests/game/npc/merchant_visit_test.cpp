// The travelling merchant in a bare room: it walks in to the one stand, shows its event there
// once and waits with its own clip, and walks out again when sent away; no stand, no visit; a
// second visit of the pooled merchant shows its event again. Seen through its state, its stand,
// the event manager's shown events and the pool.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/animation_player.h"
#include "game/data/home_event_data.h"
#include "game/events/event_manager.h"
#include "game/events/home_npc_links.h"
#include "game/npc/merchant_controller.h"
#include "game/npc/npc_anim_controller.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_scene_setup.h"
#include "game/npc/placeholder.h"
#include "tests/game/npc/bare_room.h"

namespace {

constexpr eng::Vec3 kStand{4, -3, 0};

std::shared_ptr<MerchantData> VisitRecord(const std::string& name, const std::string& clip) {
  auto record = std::make_shared<MerchantData>();
  record->eventName = name + "来访";
  record->eventType = HomeEventType::Merchant;
  record->merchantName = name;
  record->MerchantSkin = "Assets/ProjectRes/Home/guest_merchanttea.png";
  record->clip = clip;
  return record;
}

class MerchantVisit : public ::testing::Test {
 protected:
  void SetUp() override {
    npc_test::ScanBareRoom();
    events = eng::GameObject::Create("EventManager")->AddComponent<EventManager>();
    npcs = npc_scene_setup::Build(
        nlohmann::ordered_json::parse(R"({"npcs": {"bornPoints": [{"x": -2, "y": -9}]}})"));
    h.Step();
  }

  Placeholder* Stand(eng::Vec3 at) {
    eng::GameObject* go = eng::GameObject::Create("Mat");
    go->transform()->SetPosition(at);
    auto* slot = go->AddComponent<Placeholder>();
    slot->Init({{PlaceholderType::Merchant, {0, 0.3f, 0}, false, 180}});
    return slot;
  }

  eng::Harness h;
  EventManager* events = nullptr;
  NPCManager* npcs = nullptr;
};

TEST_F(MerchantVisit, WalksToTheStandShowsItsEventOnceWaitsWithItsClipAndLeavesWhenSentAway) {
  Placeholder* stand = Stand(kStand);
  auto* item = dynamic_cast<MerchantNPCItem*>(npcs->SpawnMerchant(VisitRecord("阿福", "beckon")));
  ASSERT_TRUE(item);
  auto* merchant = item->gameObject()->GetComponent<MerchantController>();
  EXPECT_EQ(merchant->state(), MerchantStates::WalkToTaget);
  EXPECT_EQ(stand->holder.get(), item->gameObject());
  EXPECT_EQ(item->npcItem->itemName, "阿福");
  EXPECT_EQ(item->eventItemData->eventData->eventName, "阿福来访");
  EXPECT_FALSE(events->IsShown(item->eventItemData.get()));

  ASSERT_TRUE(h.StepUntil([&] { return merchant->state() == MerchantStates::Wait; }, 1200));
  const eng::Vec3 at = item->transform()->position();
  EXPECT_NEAR(at.x, kStand.x, 0.01f);
  EXPECT_NEAR(at.y, kStand.y + 0.3f, 0.01f);
  EXPECT_EQ(item->facing(), 180);  // the stand's turn
  EXPECT_TRUE(item->gameObject()->GetComponent<NPCAnimController>()->animator->IsPlaying("beckon"));
  EXPECT_TRUE(events->IsShown(item->eventItemData.get()));
  // Its event is shown once a visit: answered, it is not put up again while the merchant waits.
  events->RecycleEvent(item->eventItemData.get());
  h.Advance(10);
  EXPECT_FALSE(events->IsShown(item->eventItemData.get()));
  EXPECT_EQ(merchant->state(), MerchantStates::Wait);

  // The gift panel's completion sends it away: the stand is free at once, the pool takes it back
  // at the door.
  HomeNpcLinks::SendMerchantAway(item->eventItemData.get());
  EXPECT_EQ(merchant->state(), MerchantStates::Death);
  EXPECT_TRUE(stand->IsFree());
  ASSERT_TRUE(h.StepUntil([&] { return npcs->Parked("Merchant") == 1; }, 1200));
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_TRUE(npcs->Spawned().empty());
  EXPECT_NEAR(item->transform()->position().y, -9, 0.01f);
  // A second word to a merchant already gone changes nothing.
  HomeNpcLinks::SendMerchantAway(item->eventItemData.get());
  EXPECT_EQ(merchant->state(), MerchantStates::Idle);
}

TEST_F(MerchantVisit, NoFreeStandOrNoQualifyingMerchantMeansNoVisit) {
  // No stand in the home: nobody is taken from the pool, nobody walks in.
  EXPECT_FALSE(npcs->SpawnMerchant(VisitRecord("阿福", "beckon")));
  EXPECT_EQ(npcs->Parked("Merchant"), NPCManager::kPooledMerchants);
  EXPECT_TRUE(npcs->Spawned().empty());

  // The one stand is taken by a merchant still on its way: a second one finds none.
  Placeholder* stand = Stand(kStand);
  NPCBaseItem* first = npcs->SpawnMerchant(VisitRecord("阿福", "beckon"));
  ASSERT_TRUE(first);
  EXPECT_FALSE(npcs->SpawnMerchant(VisitRecord("玛丽", "sway")));
  EXPECT_EQ(npcs->Spawned().size(), 1u);
  EXPECT_EQ(stand->holder.get(), first->gameObject());
}

TEST_F(MerchantVisit, APooledMerchantComesBackAsANewVisitAndTheTutorialOneStandsInsideAlready) {
  Stand(kStand);
  auto* item = dynamic_cast<MerchantNPCItem*>(npcs->SpawnMerchant(VisitRecord("阿福", "beckon")));
  ASSERT_TRUE(item);
  auto* merchant = item->gameObject()->GetComponent<MerchantController>();
  ASSERT_TRUE(h.StepUntil([&] { return merchant->state() == MerchantStates::Wait; }, 1200));
  // Sent away unanswered: its event goes with it.
  merchant->ChangeState(MerchantStates::Death);
  EXPECT_FALSE(events->IsShown(item->eventItemData.get()));
  ASSERT_TRUE(h.StepUntil([&] { return npcs->Parked("Merchant") == 1; }, 1200));

  // The same body, another merchant: its own record and clip, its event shown again.
  npcs->tutorialMerchant = VisitRecord("玛丽", "sway");
  auto* again = dynamic_cast<MerchantNPCItem*>(npcs->SpawnTutorialMerchant());
  ASSERT_EQ(again, item);
  EXPECT_EQ(again->state, NPCBaseItem::kInside);
  EXPECT_NEAR(again->transform()->position().x, kStand.x, 0.01f);
  EXPECT_EQ(again->eventItemData->eventData->eventName, "玛丽来访");
  ASSERT_TRUE(h.StepUntil([&] { return merchant->state() == MerchantStates::Wait; }, 30));
  EXPECT_TRUE(events->IsShown(again->eventItemData.get()));
  EXPECT_TRUE(again->gameObject()->GetComponent<NPCAnimController>()->animator->IsPlaying("sway"));
}

}  // namespace
