/*
 * Builds the NPCs' objects in code, in place of prefabs, and wraps each builder in an
 * `ObjectTemplate` that the pool or the scene can call. One function template makes the parts that
 * all kinds share, such as body, ring, bubble, emojis, trigger and mover, and links them to the
 * kind's item component. Compile-time branches then add what a single kind needs, including its
 * controller. The object stays inactive until it is completely wired. The dish on a table is a
 * much simpler template of its own.
 */
#include "game/npc/npc_templates.h"

#include "engine/core/game_object.h"
#include "engine/path/path_mover.h"
#include "engine/world/animation_player.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/layers.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/sorting_group.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "game/base/game_text.h"
#include "game/events/event_item_data.h"
#include "game/home/home_path_graph.h"
#include "game/home/home_sprites.h"
#include "game/npc/assistant_controller.h"
#include "game/npc/cat_controller.h"
#include "game/npc/customer_controller.h"
#include "game/npc/emoji_item.h"
#include "game/npc/merchant_controller.h"
#include "game/npc/npc_ai_action.h"
#include "game/npc/npc_anim_controller.h"
#include "game/npc/npc_animations.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/placeholder.h"
#include "game/npc/rabbit_controller.h"
#include "game/npc/wait_util.h"

namespace npc_templates {

namespace {

// Above the tallest furniture: an NPC in the café draws over the pieces it passes.
constexpr int kBodyOrder = 400;
constexpr float kBodyRadius = 0.25f;
constexpr float kBodyLift = 0.42f;
// Over the tables (whose orders stay below 200), under the guests.
constexpr int kFoodOrder = 300;
constexpr const char* kRingSprite = "Assets/ProjectRes/Home/waitring_plain.png";
constexpr const char* kBubbleSprite = "Assets/ProjectRes/Home/bubble_plain.png";

eng::GameObject* Child(const char* name, eng::Transform* parent, eng::Vec3 at = {}) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  // The layer is set on each object separately, so parts made without this helper would not be on
  // the NPCs' layer.
  go->SetLayer(kNpcLayer);
  go->transform()->SetLocalPosition(at);
  return go;
}

// Builds the parts every kind shares, then `Item` as its companion.
template <class Item>
eng::GameObject* Build(const char* name, eng::Transform* parent, float height, NPCType kind) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  // Inactive until the last line, so that components do not start before the references between
  // them are set.
  go->SetActive(false);
  go->SetLayer(kNpcLayer);

  // The body stands on the NPC's point (its feet); its pieces animate inside it.
  eng::GameObject* body = Child("Body", go->transform(), {0, kBodyLift, 0});
  auto* group = body->AddComponent<eng::SortingGroup>();
  // The ring, emojis and bubble are siblings of the body and lie outside its group, so they carry
  // orders of their own above this one: 410, 415, 420 and 421 with a body at 400.
  group->SetSortingOrder(kBodyOrder);
  eng::GameObject* front = Child("Front", body->transform());
  auto* skin = front->AddComponent<eng::SpriteRenderer>();
  auto* walk = front->AddComponent<eng::AnimationPlayer>();
  npc_animations::AddBodyClips(*walk, kind);
  eng::GameObject* side = Child("Side", body->transform());
  auto* sideSkin = side->AddComponent<eng::SpriteRenderer>();
  auto* sideWalk = side->AddComponent<eng::AnimationPlayer>();
  npc_animations::AddBodyClips(*sideWalk, kind);
  // The front view is shown first. Both views have their own renderer and player, and one is
  // hidden while the other shows.
  side->SetActive(false);

  // The ring and the bubble stand over the head.
  eng::GameObject* ring = Child("WaitState", go->transform(), {0, height + 0.3f, 0});
  auto* ringIcon = ring->AddComponent<eng::SpriteRenderer>();
  ringIcon->SetSprite(home_sprites::Get(kRingSprite));
  ringIcon->SetSortingOrder(kBodyOrder + 10);
  ringIcon->SetFillOrigin(2);
  ringIcon->SetFillClockwise(true);
  auto* wait = ring->AddComponent<WaitUtil>();
  wait->waitIcon = ringIcon;
  wait->color2 = eng::Color::Rgba8(120, 205, 120);
  wait->color1 = eng::Color::Rgba8(255, 205, 80);
  wait->color0 = eng::Color::Rgba8(235, 90, 70);
  ring->SetActive(false);

  eng::GameObject* bubble = Child("Bubble", go->transform(), {0, height + 0.45f, 0});
  auto* back = Child("Background", bubble->transform())->AddComponent<eng::SpriteRenderer>();
  // The background lies one order below the line, or the text could vanish behind it.
  back->SetSortingOrder(kBodyOrder + 20);
  back->SetSprite(home_sprites::Get(kBubbleSprite));
  auto* line = Child("Line", bubble->transform())->AddComponent<eng::WorldText>();
  line->SetFontSize(0.28f);
  line->SetSortingOrder(kBodyOrder + 21);
  line->SetColor(eng::Color::Rgba8(70, 52, 40));
  auto* speech = bubble->AddComponent<eng::SpeechBubble>();
  speech->background = back;
  speech->text = line;
  bubble->SetActive(false);

  auto* anim = go->AddComponent<NPCAnimController>();
  anim->animData = npc_animations::Table(kind);
  // The front player goes in `animator` and the side one in `animatorSide`; both were given the
  // same kind's clips above.
  anim->animator = walk;
  anim->animatorSide = sideWalk;
  // Each mood gets an object of its own, hidden at first and listed in `emojiItems`, so another
  // mood must be added to this loop to exist on an NPC.
  for (EmojiType type : {EmojiType::Anger, EmojiType::Calmness, EmojiType::Happy}) {
    eng::GameObject* e = Child("Emoji", go->transform(), {0.3f, height + 0.2f, 0});
    auto* emoji = e->AddComponent<EmojiItem>();
    emoji->emojiType = type;
    emoji->spriteRenderer = e->AddComponent<eng::SpriteRenderer>();
    emoji->spriteRenderer->SetSortingOrder(kBodyOrder + 15);
    emoji->animator = e->AddComponent<eng::AnimationPlayer>();
    npc_animations::AddEmojiClip(*emoji->animator, type);
    anim->emojiItems.push_back(emoji);
    e->SetActive(false);
  }

  // Doorways notice NPCs by a small trigger that moves with a kinematic body.
  auto* rb = go->AddComponent<eng::Rigidbody2D>();
  rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
  auto* feet = go->AddComponent<eng::CircleCollider2D>();
  feet->SetRadius(kBodyRadius);
  feet->SetIsTrigger(true);

  auto* mover = go->AddComponent<eng::PathMover>();
  mover->speed = kWalkSpeed;
  // The mover finds its graph by name, so this has to be the name the home's graph uses.
  mover->graphName = HomePathGraph::kName;

  // The item is added before the kind's controller, and its shared fields below are filled for
  // every kind, so `Item` must have all of them.
  auto* item = go->AddComponent<Item>();
  go->AddComponent<NPCAIAction>();
  item->group = group;
  item->skinSprite = skin;
  item->pop = speech;
  item->waitState_obj = ring;
  item->waitUtil = wait;
  // With `if constexpr` in a template, the branch is compiled only for this item type. That lets
  // it use members such as `rabbitObject` that other kinds need not have.
  if constexpr (std::is_same_v<Item, CustomerNPCItem>) {
    item->rabbitObject = front;
    item->rabbitSideObject = side;
    item->sideSprite = sideSkin;
    for (const char* key :
         {"npc.customerTalk1", "npc.customerTalk2", "npc.customerTalk3", "npc.customerTalk4"})
      item->standbyTalk.push_back(GameText(key, key));
    // The heart gain a guest shows as it pays.
    eng::GameObject* gain = Child("Satisfaction", go->transform(), {0, height + 0.75f, 0});
    auto* count = gain->AddComponent<eng::WorldText>();
    count->SetFontSize(0.32f);
    count->SetSortingOrder(kBodyOrder + 22);
    count->SetColor(eng::Color::Rgba8(232, 70, 96));
    // A child of the gain text, so it moves and hides with it: for a height of 1.1 the gain sits
    // at 1.85 and this at 2.0. It also has its own switch, so showing the gain does not by itself
    // show the bonus.
    eng::GameObject* bonus = Child("Extra", gain->transform(), {0.45f, 0.15f, 0});
    auto* bonusText = bonus->AddComponent<eng::WorldText>();
    bonusText->SetFontSize(0.2f);
    bonusText->SetSortingOrder(kBodyOrder + 22);
    bonusText->SetColor(eng::Color::Rgba8(240, 160, 40));
    bonusText->SetText(GameText("npc.satisfactionBonus", "加成"));
    bonus->SetActive(false);
    gain->SetActive(false);
    item->satisfactionAnim = gain;
    item->countText = count;
    item->extraAnima = bonus;
    go->AddComponent<EventItemData>();
    go->AddComponent<CustomerController>();
  }
  if constexpr (std::is_same_v<Item, MerchantNPCItem>) {
    // Its own home event: the bubble the player taps to see the gifts.
    item->eventItemData = go->AddComponent<EventItemData>();
    go->AddComponent<MerchantController>();
  }
  if constexpr (std::is_same_v<Item, RabbitNPCItem>) {
    for (const char* key :
         {"npc.rabbitTalk1", "npc.rabbitTalk2", "npc.rabbitTalk3", "npc.rabbitTalk4"})
      item->standbyTalk.push_back(GameText(key, key));
    go->AddComponent<RabbitController>();
  }
  if constexpr (std::is_same_v<Item, AssistantNPCItem>) {
    // The dish carried over the head, and the pot that steams while cooking.
    eng::GameObject* dish = Child("FoodIcon", go->transform(), {0, height + 0.25f, 0});
    auto* dishSprite = dish->AddComponent<eng::SpriteRenderer>();
    dishSprite->SetSortingOrder(kBodyOrder + 12);
    dish->SetActive(false);
    item->foodIcon = dishSprite;
    // Beside the body at half its height, 0.55 for a height of 1.1, unlike the dish, which is over
    // the head at 1.35.
    eng::GameObject* prop = Child("CookProp", go->transform(), {0.35f, height * 0.5f, 0});
    auto* steam = prop->AddComponent<eng::WorldText>();
    steam->SetFontSize(0.3f);
    steam->SetSortingOrder(kBodyOrder + 12);
    steam->SetText("~ ~");
    prop->AddComponent<eng::AnimationPlayer>();
    prop->SetActive(false);
    auto* waiter = go->AddComponent<AssistantController>();
    // The prop belongs to the controller, whereas the dish's renderer was given to the item. Both
    // are linked while the object is still inactive.
    waiter->cookAnim = prop;
  }
  if constexpr (std::is_same_v<Item, CatNPCItem>) go->AddComponent<CatController>();
  // From here the copy is live. A caller that still has to place or configure it first, as the
  // scene does with the rabbit, must switch it off again.
  go->SetActive(true);
  return go;
}

}  // namespace

// The scene setup calls this before it builds anything on the layer.
void DeclareLayer() {
  eng::LayerMask::SetLayerName(kNpcLayer, kNpcLayerName);
}

// The name is the pool's key as well as the object's name. The builder receives the parent only
// when a copy is made, so the template itself holds no object.
ObjectTemplate Customer() {
  return {"Customer", [](eng::Transform* p) {
            return Build<CustomerNPCItem>("Customer", p, 1.1f, NPCType::Customer);
          }};
}
ObjectTemplate Assistant() {
  return {"Assistant", [](eng::Transform* p) {
            return Build<AssistantNPCItem>("Assistant", p, 1.1f, NPCType::Assistant);
          }};
}
ObjectTemplate Merchant() {
  return {"Merchant", [](eng::Transform* p) {
            return Build<MerchantNPCItem>("Merchant", p, 1.1f, NPCType::Merchant);
          }};
}
// Not one of the manager's four template fields: the scene setup calls `build` on it directly for
// its single host.
ObjectTemplate Rabbit() {
  return {"Rabbit", [](eng::Transform* p) {
            return Build<RabbitNPCItem>("Rabbit", p, 1.1f, NPCType::Rabbit);
          }};
}
ObjectTemplate Cat() {
  // The smaller height lowers the ring, bubble and emojis to 0.8, 0.95 and 0.7, while the body's
  // lift is the same as for people.
  return {"Cat", [](eng::Transform* p) { return Build<CatNPCItem>("Cat", p, 0.5f, NPCType::Cat); }};
}

// A bare sprite without NPC parts or layer. Its order of 300 puts it above the tables and below
// the bodies at 400. The picture is not set here, so whoever takes a copy has to give it one.
ObjectTemplate TableFood() {
  return {Placeholder::kFoodPoolName, [](eng::Transform* p) {
            eng::GameObject* go = eng::GameObject::Create(Placeholder::kFoodPoolName, p);
            go->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(kFoodOrder);
            return go;
          }};
}

}  // namespace npc_templates
