// The manager's side of the cats: strays drawn for a cat attraction, adoption and the end of a
// capture, where the chosen stray stays and the others walk out.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/npc/cat_controller.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"

namespace {

using CatList = std::vector<std::shared_ptr<CatItemData>>;

// Up to `k` distinct records of `list` that `skip` refuses, uniformly drawn; the drawn ones move
// to the end of the list, so the next attraction leans to the others.
CatList Draw(CatList& list, size_t k, const std::function<bool(const CatItemData&)>& skip) {
  // The pool is a copy of the eligible records, so drawing from it leaves `list` untouched until
  // the last loop. Null records and those `skip` accepts never enter it.
  CatList pool;
  for (const auto& r : list)
    if (r && !skip(*r)) pool.push_back(r);
  CatList drawn;
  // With no more candidates than asked for, all of them are taken in list order and no random
  // number is used. Otherwise the pool holds more than `k` records, so each draw below has
  // something to pick, and erasing the pick keeps the draws distinct.
  if (pool.size() <= k) {
    drawn = pool;
  } else {
    while (drawn.size() < k) {
      const int at = eng::Random::Range(0, static_cast<int>(pool.size()));
      drawn.push_back(pool[static_cast<size_t>(at)]);
      pool.erase(pool.begin() + at);
    }
  }
  for (const auto& r : drawn) {
    // Records are matched by pointer, and one listed twice ends up listed once.
    std::erase(list, r);
    list.push_back(r);
  }
  return drawn;
}

CatController* ControllerOf(const eng::Ref<NPCBaseItem>& item) {
  return item ? item->gameObject()->GetComponent<CatController>() : nullptr;
}

}  // namespace

void NPCManager::SpawnVagrancyCats() {
  std::erase_if(VagrancyCats, [](const auto& r) { return !r; });
  // Strays are compared by `saveId`, not by pointer, so two records with the same id count as the
  // same cat.
  auto present = [this](const CatItemData& record) {
    for (const auto& stray : VagrancyCats)
      if (stray && stray->npcItem && stray->npcItem->saveId == record.saveId) return true;
    return false;
  };
  size_t freeSpots = 0;
  for (const auto& spot : VagrancyCatPos)
    if (spot && spot->IsFree()) ++freeSpots;

  // While the tutorial cat is still among the never-adopted records, no other stray is drawn: it
  // comes if it is absent and a spot is free, and otherwise nobody does.
  if (tutorialCat && std::find(NoUnlockCatData.begin(), NoUnlockCatData.end(), tutorialCat) !=
                         NoUnlockCatData.end()) {
    if (!present(*tutorialCat) && freeSpots > 0) SpawnCat(tutorialCat, true, true);
    return;
  }
  const size_t n = NoUnlockCatData.size();
  const size_t m = LockCatItemData.size();
  // The two quotas aim at three strays. With 5 records in each list they are 1 and 2; with one new
  // cat, 2 and 2, of which only 1 new cat can be found; with no new cats, 3 from the locked list.
  // Cats already waiting are counted in `n` and `m` but skipped by the draw, so fewer may come.
  const size_t k1 = n < 2 ? 3 - n : 1;
  const size_t k2 = m == 0 ? 3 : 2;
  CatList strays = Draw(LockCatItemData, k1, present);
  CatList fresh = Draw(NoUnlockCatData, k2, present);
  strays.insert(strays.end(), fresh.begin(), fresh.end());
  if (strays.size() > freeSpots) {
    eng::LogWarning("NPCManager: " + std::to_string(strays.size()) + " strays for " +
                    std::to_string(freeSpots) + " free stray spots; the rest stay away");
    // Cutting from the end drops the cats of `NoUnlockCatData` first. With 2 free spots, a draw of
    // 1 and 2 becomes 1 and 1.
    strays.resize(freeSpots);
  }
  for (const auto& record : strays) SpawnCat(record, true, false);
}

void NPCManager::UnlockCat(std::shared_ptr<CatItemData> record) {
  if (!record) return;
  // The reset stands before `GetSave()` so that the save is taken from the record after it.
  record->currentFavorability = 0;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetSaveCatData(record->GetSave());
  auto fresh = std::find(NoUnlockCatData.begin(), NoUnlockCatData.end(), record);
  if (fresh != NoUnlockCatData.end())
    NoUnlockCatData.erase(fresh);
  else
    std::erase(LockCatItemData, record);
  // The check keeps a record from being listed twice when the same cat is adopted again.
  if (std::find(UnlockCatItemData.begin(), UnlockCatItemData.end(), record) ==
      UnlockCatItemData.end())
    UnlockCatItemData.push_back(record);
  Capture(record->saveId);
}

void NPCManager::Capture(const std::string& id) {
  for (const auto& stray : VagrancyCats) {
    CatController* cat = ControllerOf(stray);
    if (!cat) continue;
    if (!id.empty() && stray->npcItem && stray->npcItem->saveId == id) {
      cat->Capture();
      Cats.push_back(stray);
    } else {
      cat->Death();
    }
  }
  // The list is emptied whatever became of each stray, and a captured one is then held through
  // `Cats`, so the next attraction starts with no cat counted as present.
  VagrancyCats.clear();
}
