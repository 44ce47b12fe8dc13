/*
 * Runs the carousel of strays and turns the two stroke buttons into progress on the centred cat.
 * InitPanel fills the rows and, in the callback given to Open, records the places that Select
 * needs before it can move anything. A plain stroke is applied at once, while an advert stroke
 * waits for a reward callback, with fondleAdPending_ linking the request to its outcome.
 */
#include "game/npc/pet_cat_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "game/events/event_item_data.h"
#include "game/events/event_manager.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_manager.h"
#include "game/npc/pet_cat_item.h"

void PetCatPanel::Awake() {
  BasePanel::Awake();
  if (fondle_button) fondle_button->onClick.Add(this, eng::WeakBind(this, &PetCatPanel::OnFondle));
  if (fondleAd_button)
    fondleAd_button->onClick.Add(this, eng::WeakBind(this, &PetCatPanel::OnFondleAd));
  for (size_t i = 0; i < catteryItems.size(); ++i) {
    PetCatItem* row = catteryItems[i].get();
    if (!row || !row->button) continue;
    eng::Ref<PetCatItem> rowRef = row;
    row->button->onClick.Add(this, [this, rowRef] {
      // The handler is added once but InitPanel refills the rows later, so whether the row holds a
      // cat is checked at the tap.
      if (!rowRef || !rowRef->catItemData) return;
      Select(rowRef->transform()->GetSiblingIndex());
    });
  }
}

void PetCatPanel::InitPanel(EventItemData* item, std::function<void()> action) {
  eventItemData = item;
  index = 1;
  NPCManager* npcs = NPCManager::Instance.get();
  std::vector<std::shared_ptr<CatItemData>> strays;
  if (npcs)
    for (const auto& stray : npcs->VagrancyCats)
      if (stray) strays.push_back(std::dynamic_pointer_cast<CatItemData>(stray->npcItem));
  // Rows beyond the number of strays receive null and show empty; strays beyond the number of rows
  // are not shown.
  for (size_t i = 0; i < catteryItems.size(); ++i)
    if (PetCatItem* row = catteryItems[i].get()) row->Init(i < strays.size() ? strays[i] : nullptr);
  const size_t count = strays.size();
  Open([this, action = std::move(action), count] {
    if (action) action();
    pos.clear();
    for (const auto& row : catteryItems)
      pos.push_back(row ? row->transform()->localPosition() : eng::Vec3{});
    // A single stray sits in row 0 while index starts at 1, so it is brought to the centre for the
    // stroke buttons to reach it.
    if (count == 1) Select(0);
  });
}

void PetCatPanel::Select(int k) {
  const int n = static_cast<int>(catteryItems.size());
  // Until the opening callback has recorded one position per row, selection does nothing.
  if (k == index || n == 0 || static_cast<int>(pos.size()) != n || k < 0 || k >= n) return;
  const int d = ((k - index != 2 && k - index > 0) || index == k + 2) ? -1 : 1;
  // Row and place step together, which keeps the rows' cyclic order. With three rows, index 1 and
  // k 2, d is -1: row 2 goes to place 1, row 1 to place 0 and row 0 to place 2.
  int r = k, p = 1;
  for (int i = 0; i < n; ++i) {
    if (PetCatItem* row = catteryItems[static_cast<size_t>(r)].get()) {
      eng::Transform* t = row->transform();
      // A quick second choice may find the row still moving, so the old tween is stopped before
      // new ones start.
      eng::Tweens::Kill(t);
      eng::Tweens::LocalMove(t, pos[static_cast<size_t>(p)], kMoveSeconds);
      eng::Tweens::Scale(t, p == 1 ? 1.f : kSideScale, kMoveSeconds);
    }
    // Adding n before the second remainder keeps the result from going negative: from 0 with d -1
    // and n 3, -1 becomes 2.
    p = ((p + d) % n + n) % n;
    r = ((r + d) % n + n) % n;
  }
  index = k;
}

PetCatItem* PetCatPanel::Selected() const {
  if (index < 0 || index >= static_cast<int>(catteryItems.size())) return nullptr;
  PetCatItem* row = catteryItems[static_cast<size_t>(index)].get();
  return row && row->catItemData ? row : nullptr;
}

void PetCatPanel::RecycleEvent() {
  EventItemData* item = eventItemData.get();
  if (EventManager* events = EventManager::instance.get()) events->RecycleEvent(item);
  if (item) item->Hide();
}

void PetCatPanel::OnFondle() {
  PetCatItem* row = Selected();
  if (!row) {
    eng::LogWarning("PetCatPanel: no stray to stroke");
    return;
  }
  row->Fondle(kFondle);
  RecycleEvent();
}

void PetCatPanel::OnFondleAd() {
  if (!Selected() || onPlaying) return;
  // Set before ShowReward, so that a callback arriving during that call already finds the request
  // pending.
  fondleAdPending_ = true;
  // Put back before asking: an advert refused at once must find the event back to show it again.
  RecycleEvent();
  ShowReward(RewardType::Cat_Fondle);
}

void PetCatPanel::RewardVideoCompleted(RewardType rewardType) {
  BasePanel::RewardVideoCompleted(rewardType);
  if (rewardType != RewardType::Cat_Fondle || !fondleAdPending_) return;
  // Cleared before the stroke, so a closing callback that follows a completed advert is not taken
  // for a failure.
  fondleAdPending_ = false;
  if (PetCatItem* row = Selected()) row->Fondle(kFondleAd);
}

void PetCatPanel::RewardVideoClosed(RewardType rewardType) {
  BasePanel::RewardVideoClosed(rewardType);
  FondleAdFailed();
}

void PetCatPanel::RewardVideoNotAvailable() {
  BasePanel::RewardVideoNotAvailable();
  FondleAdFailed();
}

void PetCatPanel::FondleAdFailed() {
  if (!fondleAdPending_) return;
  fondleAdPending_ = false;
  NPCManager* npcs = NPCManager::Instance.get();
  const bool waiting = npcs && !npcs->VagrancyCats.empty();
  if (IsShown()) Close();
  if (waiting)
    if (EventManager* events = EventManager::instance.get())
      events->DispatchEvent(HomeEventType::CaptureCat);
}
