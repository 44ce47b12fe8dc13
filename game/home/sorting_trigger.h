#pragma once
// A doorway: each NPC that crosses it swaps between the room's inside and outside draw orders.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/world/trigger_handler2d.h"
#include "game/npc/order_layer_data.h"

class NPCBaseItem;

class SortingTrigger : public eng::Component, public eng::TriggerHandler2D {
 public:
  // Layer of the NPC bodies the doorway reacts to.
  static constexpr int kNpcLayer = 6;

  void OnTriggerEnter2D(eng::Collider2D* other) override;

  OrderLayerData layerData;
  eng::Ref<NPCBaseItem> npcItem;  // the last NPC that crossed
};
