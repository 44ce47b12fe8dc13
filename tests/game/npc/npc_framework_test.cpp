// The NPC framework on its own: spots filed by the furniture slots, the chair pick, the pool's
// reuse, the doorways' draw order, emojis and the waiting ring, seen through the NPCs' objects
// and the driver's view of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "engine/world/animation_player.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/render_order.h"
#include "engine/world/sorting_group.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/npc_item.h"
#include "game/home/sorting_trigger.h"
#include "game/npc/cat_controller.h"
#include "game/npc/emoji_item.h"
#include "game/npc/npc_ai_action.h"
#include "game/npc/npc_anim_controller.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_kinds.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_state.h"
#include "game/npc/npc_templates.h"
#include "game/npc/placeholder.h"
#include "game/npc/wait_util.h"
#include "game/util/scene_object_pool.h"

namespace {

using Json = nlohmann::ordered_json;

// Fills the record by position (type, offset, veer, rotate), so the order of the arguments here
// has to follow the order of PlaceholderData's fields.
PlaceholderData Spot(PlaceholderType type, eng::Vec3 offset = {}, bool veer = false,
                     int rotate = 0) {
  return {type, offset, veer, rotate};
}

class NpcFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    // The object sleeps while the manager's fields are filled in, so the templates and the born
    // point are already set when it wakes; the step after waking lets it start before a test
    // spawns anything.
    eng::GameObject* go = eng::GameObject::Create("NPCManager");
    go->SetActive(false);
    npcs = go->AddComponent<NPCManager>();
    npcs->customer = npc_templates::Customer();
    npcs->cat = npc_templates::Cat();
    // The single born point is turned 180 on purpose: a test below checks that a cat still comes
    // out unflipped there.
    npcs->bornPoints = {{{-0.6f, -8.4f, 0}, 180}};
    go->SetActive(true);
    h.Step();
  }
  // Makes a slot at `at` whose spots are offsets from it: a slot at (1, 2) with a spot at (0.5,
  // 0.2) places its guest at (1.5, 2.2).
  Placeholder* Slot(const std::string& name, std::vector<PlaceholderData> spots,
                    eng::Vec3 at = {}) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* slot = go->AddComponent<Placeholder>();
    slot->Init(std::move(spots));
    return slot;
  }
  // One name serves as both itemName and saveId, so a test can look the cat up again through Entry
  // by the name it gave.
  static std::shared_ptr<CatItemData> Cat(const std::string& name) {
    auto r = std::make_shared<CatItemData>();
    r->type = NPCType::Cat;
    r->itemName = name;
    r->saveId = name;
    return r;
  }
  // The driver's entry of an NPC by its record.
  Json Entry(const std::string& record) {
    // Kept in a local because the loop walks a part of it; looping straight over a temporary's
    // "npcs" could leave the loop reading a destroyed object.
    const Json state = npc_state::Describe(*npcs);
    for (const Json& n : state["npcs"])
      if (n["record"] == record) return n;
    // Turns into a JSON null, which is how a test tells that the driver no longer lists an NPC.
    return nullptr;
  }

  eng::Harness h;
  NPCManager* npcs = nullptr;
};

TEST_F(NpcFramework, SlotsFileTheirSpotsByTypeAndOneNpcHoldsTheWholeSlot) {
  Placeholder* chair = Slot("Chair", {Spot(PlaceholderType::Chair)});
  // Two types in one slot: it must be filed in both lists, yet it has a single holder for all its
  // spots.
  Placeholder* stove =
      Slot("Stove", {Spot(PlaceholderType::Cooking), Spot(PlaceholderType::Chair)});
  Placeholder* mat = Slot("Mat", {Spot(PlaceholderType::Merchant)});
  Slot("Counter", {Spot(PlaceholderType::Waiter), Spot(PlaceholderType::Table)});
  // Keeps the lists' order, so the comparisons below also check that slots are filed in the order
  // they were made.
  auto names = [](const std::vector<eng::Ref<Placeholder>>& list) {
    std::vector<std::string> out;
    for (auto& s : list) out.push_back(s->gameObject()->name());
    return out;
  };
  EXPECT_EQ(names(npcs->ChairContainers), (std::vector<std::string>{"Chair", "Stove"}));
  EXPECT_EQ(names(npcs->CookContainers), (std::vector<std::string>{"Stove"}));
  EXPECT_EQ(names(npcs->Merchants), (std::vector<std::string>{"Mat"}));
  EXPECT_EQ(npcs->FindMerchants(), mat);

  // A guest on the stove's chair leaves no cooking place free.
  stove->SetHolder(chair->gameObject());
  // The holder belongs to the slot and not to one spot, so taking the stove at all closes its
  // cooking place. The chair's object merely stands in for a guest.
  EXPECT_EQ(npcs->FindCooking(), nullptr);
  stove->SetHolder(nullptr);
  EXPECT_EQ(npcs->FindCooking(), stove);
}

TEST_F(NpcFramework, EachFreeChairIsPassedOverWithEvenOddsAndAHeldOneNever) {
  Placeholder* chairs[] = {Slot("A", {Spot(PlaceholderType::Chair)}),
                           Slot("B", {Spot(PlaceholderType::Chair)}),
                           Slot("C", {Spot(PlaceholderType::Chair)})};
  // A fixed seed makes the draws the same on each run, so the tolerances below cannot fail now and
  // then by chance.
  eng::Random::InitState(7);
  constexpr int kTries = 8000;
  int none = 0, first = 0;
  for (int i = 0; i < kTries; ++i) {
    Placeholder* got = npcs->GetContainerChair();
    none += got == nullptr;
    first += got == chairs[0];
  }
  EXPECT_NEAR(none / double(kTries), 1 / 8.0, 0.02);  // three chairs, each skipped half the time
  // The first chair is won on its own toss, about 4000 of the 8000 tries. No chair at all takes
  // three skips in a row, 1/2 x 1/2 x 1/2, about 1000 tries.
  EXPECT_NEAR(first / double(kTries), 1 / 2.0, 0.02);

  // Chairs A and C get a holder and B stays free. B may still be skipped by its own toss, so a
  // null result is as valid below as B itself.
  chairs[0]->SetHolder(chairs[1]->gameObject());
  chairs[2]->SetHolder(chairs[1]->gameObject());
  for (int i = 0; i < 200; ++i) {
    Placeholder* got = npcs->GetContainerChair();
    EXPECT_TRUE(got == nullptr || got == chairs[1]);
  }
}

TEST_F(NpcFramework, ASpotsPlaceIsItsFirstEntryAndItsTurnTheLast) {
  Placeholder* sofa = Slot("Sofa",
                           {Spot(PlaceholderType::Chair, {0.5f, 0.2f, 0}, true, 0),
                            Spot(PlaceholderType::Chair, {-0.5f, 0.2f, 0}, false, 180)},
                           {1, 2, 0});
  bool veer = false;
  // Slot (1, 2) plus the first entry's (0.5, 0.2). The second entry would have given (0.5, 2.2),
  // and its veer would have been false.
  EXPECT_EQ(sofa->GetPos(PlaceholderType::Chair, veer), (eng::Vec3{1.5f, 2.2f, 0}));
  EXPECT_TRUE(veer);
  EXPECT_EQ(sofa->GetRotate(PlaceholderType::Chair), 180);
  // Without an entry of the type: the slot itself, facing forward, not turned.
  EXPECT_EQ(sofa->GetPos(PlaceholderType::Table, veer), (eng::Vec3{1, 2, 0}));
  // veer was still true from the call before, so this also proves that GetPos writes the flag when
  // it finds no entry.
  EXPECT_FALSE(veer);
  EXPECT_EQ(sofa->GetRotate(PlaceholderType::Table), 0);
}

TEST_F(NpcFramework, APooledNpcComesBackOutsideInItsTemplatesDrawOrder) {
  // A stray with no stray spot to go to sits down where it came in.
  NPCBaseItem* cat = npcs->SpawnCat(Cat("Tabby"), true, false);
  ASSERT_TRUE(cat);
  auto* stray = cat->gameObject()->GetComponent<CatController>();
  ASSERT_TRUE(stray);
  EXPECT_TRUE(stray->isvagrancy);
  EXPECT_EQ(stray->state(), CatStates::Idle);
  // Read before the order is changed, to compare with after the reuse. The pair {12, 3} then gives
  // 12, since its first number is the one for inside.
  const int templateOrder = cat->group->sortingOrder();
  cat->ChangeSortingGroup({12, 3}, NPCBaseItem::kInside);
  EXPECT_EQ(cat->group->sortingOrder(), 12);
  EXPECT_EQ(Entry("Tabby")["inside"], true);

  const int parked = npcs->Parked("Cat");
  npcs->Release(cat->gameObject());
  EXPECT_EQ(npcs->Parked("Cat"), parked + 1);
  EXPECT_TRUE(Entry("Tabby").is_null());
  NPCBaseItem* again = npcs->SpawnCat(Cat("Tom"), true, false);
  ASSERT_EQ(again, cat);  // the same object, reused
  EXPECT_EQ(again->group->sortingOrder(), templateOrder);
  // The first visit ended inside at order 12; neither the state nor the order may carry over to
  // the next cat in the same body.
  EXPECT_EQ(Entry("Tom")["inside"], false);
  // Compared exactly with the decimal -0.6. The raw float widened to a double would be about
  // -0.60000002 and would not match, so the driver's view has to give a rounded number.
  EXPECT_EQ(Entry("Tom")["x"], -0.6);
  // Cats come unturned, whatever way the born point faces.
  EXPECT_FALSE(again->skinSprite->flipX());
}

TEST_F(NpcFramework, EachDoorwayCrossingSwapsInsideAndOutside) {
  NPCBaseItem* cat = npcs->SpawnCat(Cat("Tabby"), true, false);
  ASSERT_TRUE(cat);
  eng::GameObject* door = eng::GameObject::Create("Door");
  door->transform()->SetPosition({5, 0, 0});
  door->AddComponent<eng::CircleCollider2D>()->SetRadius(0.3f);
  door->GetComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
  auto* trigger = door->AddComponent<SortingTrigger>();
  trigger->layerData = {20, 7};
  // Inside takes 20 and outside 7, so entering three times gives 20, 7, 20. Leaving must not swap
  // as well: the second entry would then find the cat outside and give 20 again.
  const int orders[] = {20, 7, 20};
  for (int crossing : orders) {
    cat->transform()->SetPosition({5, 0, 0});
    h.Step(2);
    EXPECT_EQ(cat->group->sortingOrder(), crossing);
    EXPECT_EQ(trigger->npcItem.get(), cat);
    // The cat has to leave the circle before the next pass, or putting it back at the door would
    // be no new crossing.
    cat->transform()->SetPosition({-5, 0, 0});
    h.Step(2);
  }
  EXPECT_EQ(cat->state, NPCBaseItem::kInside);
}

// Past the café's door a guest sorts with the furniture by where its feet stand: behind the
// counter the counter covers it, in front of it the guest covers the counter; back out through
// the door it draws over everything again.
TEST_F(NpcFramework, InsideTheDoorAGuestPassesBehindAndInFrontOfTheCounter) {
  eng::GameObject* counter = eng::GameObject::Create("Counter");
  counter->transform()->SetPosition({0, -4.4f, 0});
  auto* counterSprite = counter->AddComponent<eng::SpriteRenderer>();
  // 100 - 8 x -4.4 = 135.2, rounded to 135.
  counterSprite->SetSortingOrder(135);  // the furniture's rule: 100 - 8 per unit of height
  eng::GameObject* door = eng::GameObject::Create("Doorway");
  door->transform()->SetPosition({0, -7.55f, 0});
  auto* band = door->AddComponent<eng::BoxCollider2D>();
  band->SetSize({10.8f, 0.2f});
  band->SetIsTrigger(true);
  // Inside, the order is 100 - 8 x y, rounded: 160 at -7.55, 129 at -3.6 and 142 at -5.2. Against
  // the counter's 135 the guest is therefore covered at -3.6 and covers it at -5.2. Outside it is
  // a flat 400.
  door->AddComponent<SortingTrigger>()->layerData = {100, 400, 8};

  NPCBaseItem* guest = npcs->SpawnCat(Cat("Guest"), true, false);
  ASSERT_TRUE(guest);
  const eng::SpriteRenderer& body = *guest->skinSprite;
  // The rows are one continuous walk and cannot be reordered: inside or outside carries over from
  // row to row, which is why the two rows at -7.55 expect opposite results. The guest is placed,
  // not walked, so it touches the door band only in those two.
  struct {
    float y;
    bool inside, counterCovers;
    int order;
  } walk[] = {{-8.4f, false, false, 400},   // on the street: over everything
              {-7.55f, true, false, 160},   // through the door
              {-3.6f, true, true, 129},     // behind the counter
              {-5.2f, true, false, 142},    // in front of it
              {-7.55f, false, false, 400},  // out through the door again
              {-3.6f, false, false, 400}};  // a walker that skips the door keeps its order
  for (const auto& step : walk) {
    SCOPED_TRACE(step.y);
    guest->transform()->SetPosition({0.5f, step.y, 0});
    h.Step(2);
    const Json seen = Entry("Guest");
    EXPECT_EQ(seen["inside"], step.inside);
    EXPECT_EQ(seen["order"], step.order);
    EXPECT_EQ(eng::DrawsBefore(body, *counterSprite), step.counterCovers);
    // Asked in both directions, so a tie in the draw order cannot pass for either answer.
    EXPECT_EQ(eng::DrawsBefore(*counterSprite, body), !step.counterCovers);
  }
}

// The meal's poses move a guest's shown body: a nod over the plate, sunk into the seat, and a
// hop when paying; either view plays them.
TEST_F(NpcFramework, AGuestNodsOverItsMealAndHopsWhenItPays) {
  eng::GameObject* guest = npc_templates::Customer().build(nullptr);
  ASSERT_TRUE(guest);
  auto* anim = guest->GetComponent<NPCAnimController>();
  // Lowest and highest are the body's local heights over the run. While eating it moves between
  // -0.15 and -0.12 and never comes back up to 0; paying lifts it from 0 to 0.12 without a tilt.
  struct {
    const char* key;
    bool side;
    float lowest, highest, tilt;
  } poses[] = {{"eat", false, -0.15f, -0.12f, 6},
               {"eat", true, -0.15f, -0.12f, 6},
               {"pay", false, 0, 0.12f, 0}};
  for (const auto& pose : poses) {
    SCOPED_TRACE(std::string(pose.key) + (pose.side ? " side" : " front"));
    // Only the view a guest shows moves, as one seated sideways shows its side body.
    anim->animator->gameObject()->SetActive(!pose.side);
    anim->animatorSide->gameObject()->SetActive(pose.side);
    anim->PlayAnimation(pose.key, pose.side);
    EXPECT_EQ(anim->lastKey(), pose.key);
    eng::Transform* body = (pose.side ? anim->animatorSide : anim->animator)->transform();
    // Low and high start beyond any height the poses reach, so the first frame replaces both. The
    // sixty frames must take in a pose's extremes for the checks below to hold.
    float low = 1, high = -1, tilt = 0;
    for (int frame = 0; frame < 60; ++frame) {
      h.Step();
      low = std::min(low, body->localPosition().y);
      high = std::max(high, body->localPosition().y);
      tilt = std::max(tilt, std::abs(body->localRotation()));
    }
    EXPECT_NEAR(low, pose.lowest, 0.01f);
    EXPECT_NEAR(high, pose.highest, 0.01f);
    EXPECT_NEAR(tilt, pose.tilt, 0.3f);
  }
}

TEST_F(NpcFramework, AMoodShowsAloneAndASlotWithOnePictureServes) {
  NPCBaseItem* cat = npcs->SpawnCat(Cat("Tabby"), true, false);
  auto* anim = cat->gameObject()->GetComponent<NPCAnimController>();
  anim->animData->EmojiKey = {{EmojiType::Happy, {"Assets/ProjectRes/Home/mood_happy.png"}}};
  // Anger goes first so that anything it left showing would be caught by the loop, which wants the
  // Happy item active and all others inactive.
  anim->PlayEmoji(EmojiType::Anger);
  anim->PlayEmoji(EmojiType::Happy);
  for (auto& emoji : anim->emojiItems) {
    SCOPED_TRACE(static_cast<int>(emoji->emojiType));
    EXPECT_EQ(emoji->gameObject()->activeSelf(), emoji->emojiType == EmojiType::Happy);
  }
}

TEST_F(NpcFramework, TheWaitingRingFillsInItsTimeAndWarmsAsItGoes) {
  NPCBaseItem* cat = npcs->SpawnCat(Cat("Tabby"), true, false);
  WaitUtil* ring = cat->waitUtil.get();
  // Pure red, green and blue can be told apart by the blue and red channels alone, which is all
  // the loop below compares.
  ring->color0 = eng::Color::Rgba8(255, 0, 0);
  ring->color1 = eng::Color::Rgba8(0, 255, 0);
  ring->color2 = eng::Color::Rgba8(0, 0, 255);
  cat->ShowWaitState(4);
  // The seconds are added up, not counted from the start. A wait of 4 s fills 90 degrees a second:
  // 45 at 0.5 s, 135 at 1.5 s, 225 at 2.5 s. At 5.5 s it would be 495, so the last row checks that
  // the arc stops at 360.
  struct {
    double seconds;
    float arc;
    eng::Color colour;
  } steps[] = {{0.5, 45, ring->color2},
               {1.0, 135, ring->color1},
               {1.0, 225, ring->color0},
               {3.0, 360, ring->color0}};
  for (auto& s : steps) {
    h.Advance(s.seconds);
    SCOPED_TRACE(s.arc);
    EXPECT_NEAR(ring->arc(), s.arc, 2);
    EXPECT_EQ(ring->waitIcon->color().b, s.colour.b);
    EXPECT_EQ(ring->waitIcon->color().r, s.colour.r);
  }
  // A full ring does not go away by itself; it stays until HideWaitState, which also puts the
  // timer back to 0.
  EXPECT_TRUE(cat->waitState_obj->activeSelf());
  cat->HideWaitState();
  EXPECT_FALSE(cat->waitState_obj->activeSelf());
  EXPECT_EQ(ring->_timer, 0);
}

}  // namespace

namespace {

TEST_F(NpcFramework, IdleLifeActsFourTimesInTenOnlyWhileSwitchedOn) {
  NPCBaseItem* cat = npcs->SpawnCat(Cat("Tabby"), true, false);
  cat->standbyTalk = {"喵"};
  auto* idle = cat->gameObject()->GetComponent<NPCAIAction>();
  ASSERT_TRUE(idle);
  // Seeded before Start, so that the pause drawn there and the draws after it are the same on each
  // run.
  eng::Random::InitState(11);
  idle->ChangeState(NPCAIAction::States::Start);
  const float pause = idle->cdTimer;
  EXPECT_GE(pause, 10);
  EXPECT_LE(pause, 14);
  // Quarter-second frames: a turn every pause + 0.25 s, each a fresh draw.
  constexpr int kFrames = 24000;
  bool sawBubble = false, sawMood = false;
  for (int f = 0; f < kFrames; ++f) {
    // Bubbles and moods come and go, so they are looked for after each frame; a look at the end of
    // the run could miss them.
    h.Step(1, 0.25);
    sawBubble = sawBubble || cat->pop->shown();
    for (auto& e : cat->gameObject()->GetComponent<NPCAnimController>()->emojiItems)
      sawMood = sawMood || e->gameObject()->activeSelf();
  }
  // 24000 quarter-second frames are 6000 s. With a pause of 12 s that makes about 490 turns, of
  // which some 196 should act.
  const double turns = kFrames * 0.25 / (pause + 0.25);
  EXPECT_NEAR(idle->actions() / turns, 0.4, 0.07);
  EXPECT_TRUE(sawBubble);
  EXPECT_TRUE(sawMood);

  idle->ChangeState(NPCAIAction::States::Stop);
  const int done = idle->actions();
  // 200 s, room for 14 turns even at the longest pause, so an action that was still running would
  // almost surely show up in the count.
  h.Step(800, 0.25);
  EXPECT_EQ(idle->actions(), done);
}

}  // namespace

namespace {

TEST_F(NpcFramework, AServedDishStandsOnTheTableSpotUnderItsSlot) {
  eng::GameObject* poolObject = eng::GameObject::Create("SceneObjectPool");
  // Asleep until its preloads are set, as with the manager in SetUp; the step then lets the pool
  // start before the table asks for a dish.
  poolObject->SetActive(false);
  auto* pool = poolObject->AddComponent<SceneObjectPool>();
  pool->preloads = {npc_templates::TableFood()};
  poolObject->SetActive(true);
  h.Step();
  Placeholder* table =
      Slot("Table", {Spot(PlaceholderType::Table, {0, 0.15f, 0})}, {1.2f, -5.6f, 0});
  eng::GameObject* dish = table->CreateFoodTable("Assets/ProjectRes/UI/icon_heart.png");
  ASSERT_TRUE(dish);
  EXPECT_EQ(dish->transform()->parent(), table->transform());
  // The world position, so the slot's own place counts too: -5.6 + 0.15 = -5.45 in height.
  const eng::Vec3 at = dish->transform()->position();
  EXPECT_NEAR(at.x, 1.2f, 1e-5);
  EXPECT_NEAR(at.y, -5.45f, 1e-5);
  // Checks the parents as well, so a dish left under an inactive object would fail here.
  EXPECT_TRUE(dish->activeInHierarchy());
}

}  // namespace
