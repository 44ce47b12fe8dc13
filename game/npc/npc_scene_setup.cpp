/*
 * Turns the scene's JSON settings into a working NPC manager. The start functions of four kinds
 * are installed first, then the manager is made inactive and given its templates, points, spots,
 * doorways and ids, and only then is it switched on. The café's host comes last, as a child of the
 * active manager. Absent keys fall back to defaults and list entries that are not objects are
 * skipped, so a scene may leave out whatever it does not need.
 */
#include "game/npc/npc_scene_setup.h"

#include "engine/core/game_object.h"
#include "engine/path/path_mover.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/layers.h"
#include "game/data/npc_item.h"
#include "game/home/sorting_trigger.h"
#include "game/npc/assistant_controller.h"
#include "game/npc/cat_controller.h"
#include "game/npc/customer_controller.h"
#include "game/npc/merchant_controller.h"
#include "game/npc/npc_kinds.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_templates.h"
#include "game/npc/placeholder.h"
#include "game/npc/rabbit_controller.h"

namespace npc_scene_setup {

namespace {

using Json = nlohmann::ordered_json;

// `p` must be a JSON object, since `value` throws on other types. A missing coordinate counts as
// 0, so `{"x": 2}` gives the point (2, 0, 0).
eng::Vec3 Point(const Json& p) {
  return {p.value("x", 0.f), p.value("y", 0.f), 0.f};
}

// Returns a reference into `npcs`, so that object must outlive the result. A missing or non-array
// key yields one shared static empty array, which is why the reference stays valid in that case
// too.
const Json& List(const Json& npcs, const char* key) {
  static const Json kEmpty = Json::array();
  auto it = npcs.find(key);
  return it != npcs.end() && it->is_array() ? *it : kEmpty;
}

// Scene spots are placeholders that no furniture files: they stand where the scene puts them.
void Spots(NPCManager& m, const Json& list, const char* name, PlaceholderType type,
           std::vector<eng::Ref<Placeholder>>& into) {
  for (const Json& p : list) {
    if (!p.is_object()) continue;
    eng::GameObject* go = eng::GameObject::Create(name, m.transform());
    // The coordinates are set as a world position, so they do not depend on where the manager
    // stands.
    go->transform()->SetPosition(Point(p));
    auto* spot = go->AddComponent<Placeholder>();
    spot->placeholderDatas.push_back({type, {}, false, p.value("rotate", 0)});
    into.push_back(spot);
  }
}

// A doorway is a band across an opening: whoever walks through it swaps inside and outside.
void Doorways(NPCManager& m, const Json& list) {
  for (const Json& d : list) {
    if (!d.is_object()) continue;
    eng::GameObject* go = eng::GameObject::Create("Doorway", m.transform());
    // On the NPCs' layer, which taps pass through: a tap on the floor by the door is the floor's.
    go->SetLayer(npc_templates::kNpcLayer);
    go->transform()->SetPosition(Point(d));
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->SetSize({d.value("w", 1.f), d.value("h", 0.2f)});
    // A trigger only reports who passes and does not block the way.
    box->SetIsTrigger(true);
    auto* door = go->AddComponent<SortingTrigger>();
    door->layerData.enterOrderLayer = d.value("enterOrderLayer", 0);
    door->layerData.exitOrderLayer = d.value("exitOrderLayer", 0);
    door->layerData.depthPerUnit = d.value("depthPerUnit", 0.f);
  }
}

// The café's host stands where the scene puts it and keeps the cash desk the scene names.
void Rabbit(NPCManager& m, const Json& npcs) {
  auto it = npcs.find("rabbit");
  // Without a "rabbit" object the scene has no host and `m.rabbit` stays empty.
  if (it == npcs.end() || !it->is_object()) return;
  const Json& r = *it;
  eng::GameObject* go = npc_templates::Rabbit().build(m.transform());
  // The template hands over an active object. It is switched off so that its position and the
  // controller's settings are in place before it runs again.
  go->SetActive(false);
  const eng::Vec3 at = Point(r.value("position", Json::object()));
  go->transform()->SetPosition(at);
  auto* host = go->GetComponent<RabbitController>();
  host->cashTable = Point(r.value("cashTable", Json::object()));
  // The controller's own value is the default, so a scene without this key leaves it unchanged.
  host->detectionTime = r.value("detectionTime", host->detectionTime);
  auto record = std::make_shared<NPCItem>();
  record->type = NPCType::Rabbit;
  record->itemName = r.value("itemName", std::string("Rabbit"));
  record->saveId = r.value("saveId", std::string("Rabbit"));
  record->icon = record->skinSprite = r.value("skinSprite", std::string());
  go->SetActive(true);
  if (auto* mover = go->GetComponent<eng::PathMover>()) mover->Teleport(at);
  auto* item = go->GetComponent<NPCBaseItem>();
  // The record is handed over once the object is active and the mover stands at the same point as
  // the transform.
  item->Initialize(record);
  // It stands inside from the start, sorted by depth the way the café's doorway sorts walkers.
  const Json& doors = List(npcs, "doorways");
  // Only the first doorway counts here, read with the same defaults as in `Doorways`, so the host
  // gets the orders of somebody who has walked in through that door.
  if (!doors.empty() && doors[0].is_object()) {
    OrderLayerData inside;
    inside.enterOrderLayer = doors[0].value("enterOrderLayer", 0);
    inside.exitOrderLayer = doors[0].value("exitOrderLayer", 0);
    inside.depthPerUnit = doors[0].value("depthPerUnit", 0.f);
    item->ChangeSortingGroup(inside, NPCBaseItem::kInside);
  }
  m.rabbit = item;
}

}  // namespace

NPCManager* Build(const Json& settings) {
  npc_templates::DeclareLayer();
  // Each installed function looks its controller up when called, so it works for any pooled copy,
  // and does nothing on an NPC without that controller.
  npc_kinds::Install(NPCType::Customer, [](NPCBaseItem& npc) {
    if (auto* guest = npc.gameObject()->GetComponent<CustomerController>()) guest->EnterState();
  });
  npc_kinds::Install(NPCType::Assistant, [](NPCBaseItem& npc) {
    if (auto* waiter = npc.gameObject()->GetComponent<AssistantController>()) waiter->EnterState();
  });
  npc_kinds::Install(NPCType::Merchant, [](NPCBaseItem& npc) {
    if (auto* visitor = npc.gameObject()->GetComponent<MerchantController>()) visitor->EnterState();
  });
  npc_kinds::Install(NPCType::Cat, [](NPCBaseItem& npc) {
    if (auto* cat = npc.gameObject()->GetComponent<CatController>()) cat->EnterState();
  });
  eng::GameObject* go = eng::GameObject::Create("NPCManager");
  // Kept inactive while the fields are filled, so the manager does not start with empty templates
  // or points. The spots and doorways made below are its children and become active with it.
  go->SetActive(false);
  auto* m = go->AddComponent<NPCManager>();
  m->customer = npc_templates::Customer();
  m->assistant = npc_templates::Assistant();
  m->merchant = npc_templates::Merchant();
  m->cat = npc_templates::Cat();
  // A local copy, which keeps the references returned by `List` valid until the end of this
  // function.
  const Json npcs = settings.value("npcs", Json::object());
  for (const Json& p : List(npcs, "bornPoints"))
    if (p.is_object()) m->bornPoints.push_back({Point(p), p.value("rotate", 0)});
  Spots(*m, List(npcs, "waitingSpots"), "WaitingSpot", PlaceholderType::Waiter,
        m->AssistantsContainers);
  Spots(*m, List(npcs, "strayCatSpots"), "StrayCatSpot", PlaceholderType::None, m->VagrancyCatPos);
  Doorways(*m, List(npcs, "doorways"));
  m->cashierDesk = npcs.value("cashierDesk", std::string());
  if (auto it = npcs.find("catTutorialPos"); it != npcs.end() && it->is_object())
    m->catTutorialPos = Point(*it);
  m->tutorialCatId = npcs.value("tutorialCat", std::string());
  m->testItemId = npcs.value("testItem", std::string());
  go->SetActive(true);
  // This has to follow the activation: the rabbit is the manager's child, and under an inactive
  // parent it would still be inactive in the hierarchy when it is initialized.
  Rabbit(*m, npcs);
  return m;
}

uint32_t TappableLayers() {
  // Clears one bit of the full mask. If the NPC layer were number 3, `1u << 3` is 8 and that bit
  // alone would be off.
  return eng::kAllLayers & ~(1u << npc_templates::kNpcLayer);
}

}  // namespace npc_scene_setup
