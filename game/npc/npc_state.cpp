/*
 * Builds a JSON snapshot of the NPCs for the automation driver. `Register` hands the driver a
 * callback, and each time it runs, `Describe` reads the manager afresh: one entry for every
 * spawned NPC and for the rabbit, the holders of the spots, and the pool's counts. Nothing is
 * cached, and values that do not exist at that moment are mostly written as null rather than left
 * out.
 */
#include "game/npc/npc_state.h"

#include <cmath>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/path/path_mover.h"
#include "engine/render/sprite.h"
#include "engine/world/sorting_group.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "game/data/npc_item.h"
#include "game/npc/npc_anim_controller.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_names.h"
#include "game/npc/placeholder.h"

namespace npc_state {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kSection = "npcs";

// Rounds to two decimals, halves away from zero: 1.236 becomes 123.6, then 124, then 1.24, and
// -0.125 becomes -0.13.
double Round(float v) {
  return std::round(v * 100.0) / 100.0;
}

Json Spots(const std::vector<eng::Ref<Placeholder>>& list) {
  Json out = Json::array();
  for (const auto& s : list) {
    // Empty references are skipped, so an entry's index here can differ from its index in the
    // manager's list.
    if (!s) continue;
    out.push_back({{"slot", s->gameObject()->name()},
                   {"holder", s->holder ? Json(s->holder->name()) : Json(nullptr)}});
  }
  return out;
}

// The picture of whichever body (front or side) the NPC shows now.
Json ShownBody(eng::GameObject& npc) {
  // The ring, the bubble and the emojis have sprite renderers too, so the bodies are picked out by
  // the object names that `npc_templates` gives them. Renaming "Front" or "Side" there would make
  // this return null.
  for (auto* skin : npc.GetComponentsInChildren<eng::SpriteRenderer>()) {
    const std::string& name = skin->gameObject()->name();
    if ((name == "Front" || name == "Side") && skin->gameObject()->activeInHierarchy())
      return skin->sprite() ? Json(skin->sprite()->name) : Json(nullptr);
  }
  return nullptr;
}

Json Entry(NPCBaseItem* npc) {
  eng::GameObject* go = npc->gameObject();
  const eng::Vec3 at = go->transform()->position();
  Json entry = {{"id", npc->visit},
                {"kind", npc->npcItem ? npc_names::Kind(npc->npcItem->type) : "None"},
                {"record", npc->npcItem ? npc->npcItem->saveId : ""},
                {"state", npc->stateOf ? Json(npc->stateOf()) : Json(nullptr)},
                {"x", Round(at.x)},
                {"y", Round(at.y)},
                {"inside", npc->state == NPCBaseItem::kInside},
                {"order", npc->group ? Json(npc->group->sortingOrder()) : Json(nullptr)}};
  // "pose", "walking" and "remaining" are added only when the NPC has the component behind them.
  if (auto* anim = go->GetComponent<NPCAnimController>()) entry["pose"] = anim->lastKey();
  entry["body"] = ShownBody(*go);
  if (auto* mover = go->GetComponent<eng::PathMover>()) {
    entry["walking"] = mover->canMove() && !mover->reachedEndOfPath();
    const float left = mover->remainingDistance();
    // The distance may be infinite or not a number, which JSON cannot express, so null stands for
    // it.
    entry["remaining"] = std::isfinite(left) ? Json(Round(left)) : Json(nullptr);
  }
  const eng::SpeechBubble* pop = npc->pop.get();
  entry["bubble"] = pop && pop->shown() && pop->text ? Json(pop->text->text()) : Json(nullptr);
  return entry;
}

}  // namespace

Json Describe(const NPCManager& npcs) {
  Json list = Json::array();
  for (NPCBaseItem* npc : npcs.Spawned()) list.push_back(Entry(npc));
  return {{"npcs", list},
          {"chairs", Spots(npcs.ChairContainers)},
          {"cooking", Spots(npcs.CookContainers)},
          {"merchants", Spots(npcs.Merchants)},
          {"rabbit", npcs.rabbit ? Entry(npcs.rabbit.get()) : Json(nullptr)},
          {"waiting", Spots(npcs.AssistantsContainers)},
          {"parked",
           {{"Customer", npcs.Parked("Customer")},
            {"Assistant", npcs.Parked("Assistant")},
            {"Merchant", npcs.Parked("Merchant")},
            {"Cat", npcs.Parked("Cat")}}}};
}

void Register(NPCManager& npcs) {
  if (auto* d = eng::AutomationDriver::Get()) {
    // The callback holds a `Ref` instead of the plain reference, so once the manager is gone the
    // section reads null and no dead object is touched.
    eng::Ref<NPCManager> ref = &npcs;
    d->AddStateSection(kSection, [ref] { return ref ? Describe(*ref) : Json(nullptr); });
  }
}

void Unregister() {
  // The section is removed by name alone, whichever manager registered it.
  if (auto* d = eng::AutomationDriver::Get()) d->RemoveStateSection(kSection);
}

}  // namespace npc_state
