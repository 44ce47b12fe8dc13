#pragma once
// What every NPC shows besides its walk: its body, a speech bubble with one of its idle lines,
// the waiting ring, and the draw order that tells whether it stands inside a room or outside.
// Kinds add their own pieces in subclasses (npc_kind_items.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/npc/order_layer_data.h"

namespace eng {
class GameObject;
class SortingGroup;
class SpeechBubble;
class SpriteRenderer;
}  // namespace eng
class NPCItem;
class WaitUtil;

class NPCBaseItem : public eng::Component {
 public:
  static constexpr int kOutside = 1;
  static constexpr int kInside = -1;
  // Draw order of an NPC placed straight into a room.
  static constexpr int kRoomOrder = 5;
  static constexpr float kPopSeconds = 3.3f;

  // Keeps the record, shows its body and starts the kind's behaviour.
  virtual void Initialize(std::shared_ptr<NPCItem> record);
  // A random idle line in the bubble for a few seconds.
  void ShowPop();
  void HidePop();
  // The ring fills in `waitTime` seconds.
  void ShowWaitState(float waitTime);
  void HideWaitState();
  // `state` kInside takes the doorway's inside order, anything else its outside order.
  void ChangeSortingGroup(const OrderLayerData& layerData, int state);
  // The order the NPC draws in now: inside a room with depth it follows the NPC's feet.
  int CurrentOrder() const;
  void SpanwRoom();
  // Outside, in the template's draw order: a pooled NPC must not come back as it left.
  void ResetDrawOrder();
  // 180 mirrors the NPC (it faces the other way); other angles face it forward.
  void SetFacing(int degrees);
  int facing() const { return facing_; }

  std::shared_ptr<NPCItem> npcItem;
  std::vector<std::string> standbyTalk;
  eng::Ref<eng::SpeechBubble> pop;
  int state = kOutside;
  OrderLayerData targetSorting;
  eng::Ref<eng::SortingGroup> group;
  // How far below its point the NPC's depth is read: a seated guest sorts by its chair's front,
  // not by the seat it sits on, so the chair does not cover it.
  float depthFeet = 0;
  eng::Ref<eng::SpriteRenderer> skinSprite;
  eng::Ref<eng::GameObject> waitState_obj;
  eng::Ref<WaitUtil> waitUtil;
  // The kind's controller names its current state here (for the driver and the logs).
  std::function<std::string()> stateOf;
  // Which spawn this is, counting from 1 over the run: a pooled body comes back as a new visit.
  int visit = 0;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  int defaultOrder_ = 0;
  int facing_ = 0;
};
