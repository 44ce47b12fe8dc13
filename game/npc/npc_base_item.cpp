/*
 * Holds the look and draw order shared by the NPC kinds. Initialize stores the record, sets the
 * skin and then starts the kind's behaviour, so the skin is in place when that start runs. Draw
 * order comes from state, targetSorting and depthFeet together: ChangeSortingGroup sets the first
 * two, LateUpdate follows the feet, and ResetDrawOrder clears all three for the next visit.
 */
#include "game/npc/npc_base_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/world/sorting_group.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/npc_item.h"
#include "game/home/home_sprites.h"
#include "game/npc/npc_kinds.h"
#include "game/npc/wait_util.h"

void NPCBaseItem::Awake() {
  if (!group) group = gameObject()->GetComponentInChildren<eng::SortingGroup>();
  // ResetDrawOrder goes back to this value, so it has to be read before something else changes the
  // group's order.
  if (group) defaultOrder_ = group->sortingOrder();
}

void NPCBaseItem::Initialize(std::shared_ptr<NPCItem> record) {
  npcItem = std::move(record);
  if (!npcItem) return;
  if (skinSprite) skinSprite->SetSprite(home_sprites::Get(npcItem->skinSprite));
  npc_kinds::EnterState(*this);
}

void NPCBaseItem::ShowPop() {
  if (!pop || standbyTalk.empty()) return;
  const int r = eng::Random::Range(0, static_cast<int>(standbyTalk.size()));
  pop->ShowFor(standbyTalk[static_cast<size_t>(r)], kPopSeconds);
}

void NPCBaseItem::HidePop() {
  if (pop) pop->Hide();
}

void NPCBaseItem::ShowWaitState(float waitTime) {
  if (waitState_obj) waitState_obj->SetActive(true);
  if (!waitUtil) return;
  waitUtil->Init(waitTime);
  waitUtil->countDownSwitch = true;
}

void NPCBaseItem::HideWaitState() {
  if (waitUtil) {
    waitUtil->countDownSwitch = false;
    // The timer is cleared along with the switch, so the ring does not keep the time of the wait
    // that just ended.
    waitUtil->_timer = 0;
  }
  if (waitState_obj) waitState_obj->SetActive(false);
}

void NPCBaseItem::ChangeSortingGroup(const OrderLayerData& layerData, int newState) {
  targetSorting = layerData;
  state = newState;
  if (!group) group = gameObject()->GetComponentInChildren<eng::SortingGroup>();
  if (group) group->SetSortingOrder(CurrentOrder());
}

// A lower NPC draws in front: with an inside order of 5, a depth of 10 per unit, y 1.5 and
// depthFeet 0.5, the feet are at 1 and the order is 5 - 10 = -5. At y 0.5 it would be 5.
int NPCBaseItem::CurrentOrder() const {
  if (state != kInside) return targetSorting.exitOrderLayer;
  const float feet = transform()->position().y - depthFeet;
  return targetSorting.enterOrderLayer -
         static_cast<int>(std::lround(targetSorting.depthPerUnit * feet));
}

void NPCBaseItem::LateUpdate() {
  // Walkers change depth every frame; placed NPCs (no doorway crossed) keep what they were given.
  if (state != kInside || targetSorting.depthPerUnit == 0 || !group) return;
  group->SetSortingOrder(CurrentOrder());
}

void NPCBaseItem::SpanwRoom() {
  state = kInside;
  targetSorting.enterOrderLayer = kRoomOrder;
  // Zero depth makes LateUpdate leave the order alone.
  targetSorting.depthPerUnit = 0;
  if (group) group->SetSortingOrder(kRoomOrder);
}

void NPCBaseItem::ResetDrawOrder() {
  state = kOutside;
  targetSorting = {};
  depthFeet = 0;
  if (group) group->SetSortingOrder(defaultOrder_);
}

void NPCBaseItem::SetFacing(int degrees) {
  // Brings negative and large angles into 0 to 359 first, so -180 and 540 both become 180 and
  // mirror the body.
  facing_ = ((degrees % 360) + 360) % 360;
  if (skinSprite) skinSprite->SetFlipX(facing_ == 180);
}
