#include "game/npc/npc_scene_setup.h"

#include "engine/core/game_object.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/layers.h"
#include "game/home/sorting_trigger.h"
#include "game/npc/assistant_controller.h"
#include "game/npc/customer_controller.h"
#include "game/npc/npc_kinds.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_templates.h"
#include "game/npc/placeholder.h"

namespace npc_scene_setup {

namespace {

using Json = nlohmann::ordered_json;

eng::Vec3 Point(const Json& p) {
  return {p.value("x", 0.f), p.value("y", 0.f), 0.f};
}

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
    box->SetIsTrigger(true);
    auto* door = go->AddComponent<SortingTrigger>();
    door->layerData.enterOrderLayer = d.value("enterOrderLayer", 0);
    door->layerData.exitOrderLayer = d.value("exitOrderLayer", 0);
    door->layerData.depthPerUnit = d.value("depthPerUnit", 0.f);
  }
}

}  // namespace

NPCManager* Build(const Json& settings) {
  npc_templates::DeclareLayer();
  npc_kinds::Install(NPCType::Customer, [](NPCBaseItem& npc) {
    if (auto* guest = npc.gameObject()->GetComponent<CustomerController>()) guest->EnterState();
  });
  npc_kinds::Install(NPCType::Assistant, [](NPCBaseItem& npc) {
    if (auto* waiter = npc.gameObject()->GetComponent<AssistantController>()) waiter->EnterState();
  });
  eng::GameObject* go = eng::GameObject::Create("NPCManager");
  go->SetActive(false);
  auto* m = go->AddComponent<NPCManager>();
  m->customer = npc_templates::Customer();
  m->assistant = npc_templates::Assistant();
  m->merchant = npc_templates::Merchant();
  m->cat = npc_templates::Cat();
  const Json npcs = settings.value("npcs", Json::object());
  for (const Json& p : List(npcs, "bornPoints"))
    if (p.is_object()) m->bornPoints.push_back({Point(p), p.value("rotate", 0)});
  Spots(*m, List(npcs, "waitingSpots"), "WaitingSpot", PlaceholderType::Waiter,
        m->AssistantsContainers);
  Spots(*m, List(npcs, "strayCatSpots"), "StrayCatSpot", PlaceholderType::None, m->VagrancyCatPos);
  Doorways(*m, List(npcs, "doorways"));
  if (auto it = npcs.find("catTutorialPos"); it != npcs.end() && it->is_object())
    m->catTutorialPos = Point(*it);
  go->SetActive(true);
  return m;
}

uint32_t TappableLayers() {
  return eng::kAllLayers & ~(1u << npc_templates::kNpcLayer);
}

}  // namespace npc_scene_setup
