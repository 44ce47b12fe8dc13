// One guest and one waiter in a bare room: the whole visit from the chair to the door, a waiter
// whose guest gives up while it is still on its way, and a kitchen with no free cooking place.
// Seen through the NPCs' states, their spots and what stands on the table.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/path/path_graphs.h"
#include "engine/path/path_mover.h"
#include "engine/testing/harness.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/npc_item.h"
#include "game/home/home_path_graph.h"
#include "game/npc/assistant_controller.h"
#include "game/npc/customer_controller.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_scene_setup.h"
#include "game/npc/npc_templates.h"
#include "game/npc/placeholder.h"
#include "game/util/scene_object_pool.h"

namespace {

constexpr const char* kServiceDish = "Assets/ProjectRes/UI/icon_heart.png";

class WaiterService : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GridGraphSettings floor;
    floor.name = HomePathGraph::kName;
    floor.origin = {0, -10};
    floor.width = 40;
    floor.height = 40;
    floor.needsGround = false;
    eng::PathGraphs::Get()->AddGridGraph(floor).Scan();

    eng::GameObject* poolObject = eng::GameObject::Create("SceneObjectPool");
    poolObject->SetActive(false);
    poolObject->AddComponent<SceneObjectPool>()->preloads = {npc_templates::TableFood()};
    poolObject->SetActive(true);

    npcs = npc_scene_setup::Build(nlohmann::ordered_json::parse(R"({"npcs": {
        "bornPoints": [{"x": 1, "y": -9}], "waitingSpots": [{"x": 2, "y": -2}]}})"));
    chair = ServiceSlot("Chair",
                        {{PlaceholderType::Chair, {}, false, 0},
                         {PlaceholderType::Waiter, {1, 0, 0}, false, 0},
                         {PlaceholderType::Table, {0, 0.3f, 0}, false, 0}},
                        {5, -3, 0});
    h.Step();

    auto record = std::make_shared<AssistantData>();
    record->type = NPCType::Assistant;
    record->itemName = record->saveId = "Waiter_Test";
    NPCBaseItem* item = npcs->SpawnAssistant(record, npcs->GetContainerAssistants());
    ASSERT_TRUE(item);
    waiter = item->gameObject()->GetComponent<AssistantController>();
    ASSERT_TRUE(waiter);
  }

  Placeholder* ServiceSlot(const std::string& name, std::vector<PlaceholderData> spots,
                           eng::Vec3 at) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* slot = go->AddComponent<Placeholder>();
    slot->Init(std::move(spots));
    return slot;
  }

  // A guest sent in from the door and seated on the room's one chair.
  CustomerController* SeatGuest() {
    auto record = std::make_shared<CustomerData>();
    record->type = NPCType::Customer;
    record->itemName = record->saveId = "Guest_Test";
    record->foodSprites = {kServiceDish};
    eng::GameObject* go = npcs->customer.build(npcs->transform());
    go->transform()->SetPosition({1, -9, 0});
    go->SetActive(true);
    auto* item = go->GetComponent<NPCBaseItem>();
    auto* guest = go->GetComponent<CustomerController>();
    // Each free chair is passed over with even odds: send the guest in until it takes this one.
    for (int tries = 0; tries < 40 && !chair->holder; ++tries) item->Initialize(record);
    EXPECT_EQ(chair->holder.get(), go);
    EXPECT_TRUE(h.StepUntil([&] { return guest->state() != CustomerStates::WalkToTable; }, 1200));
    h.Step();  // seated guests look for a free waiter each frame
    return guest;
  }

  eng::Harness h;
  NPCManager* npcs = nullptr;
  Placeholder* chair = nullptr;
  AssistantController* waiter = nullptr;
};

TEST_F(WaiterService, AGuestIsServedEatsAndLeavesWhileTheWaiterCooksAtAFreePlaceOnly) {
  eng::LogCapture log;
  CustomerController* guest = SeatGuest();
  // The free waiter is bound at once and walks over; the guest chooses for six seconds.
  EXPECT_EQ(guest->assistant.get(), waiter);
  ASSERT_TRUE(h.StepUntil([&] { return waiter->state() == AssistantStates::Talk; }, 600));
  EXPECT_EQ(guest->state(), CustomerStates::DecideFood);
  const eng::Vec3 beside = chair->GetPos(PlaceholderType::Waiter);
  EXPECT_NEAR(waiter->transform()->position().x, beside.x, 0.01f);

  // No cooking place in the kitchen: the waiter says so once and keeps asking, the guest waits.
  h.Advance(6.1);
  EXPECT_EQ(guest->state(), CustomerStates::WaitFood);
  EXPECT_EQ(waiter->state(), AssistantStates::Cook);
  h.Advance(5);
  EXPECT_EQ(waiter->state(), AssistantStates::Cook);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "当前无可用的cooking位置"));

  // A stove comes free: the waiter takes it, cooks, and carries the dish over its head.
  Placeholder* stove = ServiceSlot("Stove", {{PlaceholderType::Cooking, {}, false, 0}}, {8, -2, 0});
  ASSERT_TRUE(h.StepUntil([&] { return waiter->cook; }, 600));
  EXPECT_EQ(stove->holder.get(), waiter->gameObject());
  ASSERT_TRUE(h.StepUntil([&] { return waiter->state() == AssistantStates::Serve; }, 600));
  EXPECT_TRUE(stove->IsFree());
  eng::SpriteRenderer* carried =
      waiter->gameObject()->GetComponent<AssistantNPCItem>()->foodIcon.get();
  EXPECT_TRUE(carried->gameObject()->activeSelf());

  // Served: the dish stands on the table, the waiter is free and walks back.
  ASSERT_TRUE(h.StepUntil([&] { return guest->state() == CustomerStates::Eat; }, 600));
  EXPECT_TRUE(waiter->IsFree());
  EXPECT_EQ(waiter->state(), AssistantStates::Back);
  ASSERT_TRUE(guest->tablefood);
  EXPECT_NEAR(guest->tablefood->transform()->position().y, -2.7f, 1e-4);
  EXPECT_FALSE(carried->gameObject()->activeSelf());

  // Forty-five seconds of eating, then the guest pays, frees the chair and heads for the door.
  h.Advance(44);
  EXPECT_EQ(guest->state(), CustomerStates::Eat);
  h.Advance(1.5);
  EXPECT_EQ(guest->state(), CustomerStates::Destroy);
  EXPECT_TRUE(chair->IsFree());
  EXPECT_FALSE(guest->tablefood);
  EXPECT_EQ(waiter->state(), AssistantStates::Idle);
}

TEST_F(WaiterService, AGuestThatGivesUpLetsItsWalkingWaiterGoAndIsNeverTouchedAgain) {
  // The waiter dawdles: it cannot reach the guest within its minute of patience.
  waiter->gameObject()->GetComponent<eng::PathMover>()->speed = 0.02f;
  CustomerController* guest = SeatGuest();
  ASSERT_EQ(guest->state(), CustomerStates::Wait);
  EXPECT_EQ(waiter->state(), AssistantStates::WalkToCustomer);
  h.Advance(60.2);
  EXPECT_EQ(guest->state(), CustomerStates::Destroy);
  EXPECT_TRUE(chair->IsFree());
  EXPECT_FALSE(guest->assistant);
  EXPECT_TRUE(waiter->IsFree());
  EXPECT_EQ(waiter->state(), AssistantStates::Back);

  // Back at full pace it returns to its spot; the departed guest never orders.
  waiter->gameObject()->GetComponent<eng::PathMover>()->speed = 1.5f;
  ASSERT_TRUE(h.StepUntil([&] { return waiter->state() == AssistantStates::Idle; }, 1200));
  EXPECT_NE(guest->state(), CustomerStates::DecideFood);
  EXPECT_EQ(npcs->FindAssistant(), waiter);
}

TEST_F(WaiterService, AHiredWaiterComesInFromTheDoorAndWaitsThereAndIsHiredOnlyOnce) {
  auto record = std::make_shared<AssistantData>();
  record->type = NPCType::Assistant;
  record->itemName = record->saveId = "Waiter_Second";
  npcs->noUnlockassistantDatas = {record};
  ASSERT_TRUE(npcs->UnlockAssistant(record));
  EXPECT_TRUE(npcs->noUnlockassistantDatas.empty());
  ASSERT_EQ(npcs->unlockassistantDatas.size(), 1u);
  ASSERT_EQ(npcs->Assistants.size(), 2u);
  eng::GameObject* hired = npcs->Assistants.back()->gameObject();
  // The only waiting spot is taken: the newcomer stays by the door until a guest needs it.
  h.Advance(5);
  EXPECT_EQ(hired->GetComponent<AssistantController>()->state(), AssistantStates::Idle);
  EXPECT_NEAR(hired->transform()->position().x, 1, 1e-4);
  EXPECT_NEAR(hired->transform()->position().y, -9, 1e-4);

  // A second press on the same record hires nobody twice.
  EXPECT_FALSE(npcs->UnlockAssistant(record));
  EXPECT_EQ(npcs->Assistants.size(), 2u);
  EXPECT_EQ(npcs->unlockassistantDatas.size(), 1u);
}

}  // namespace
