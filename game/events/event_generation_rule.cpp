#include "game/events/event_generation_rule.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/home/create_home_scence.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"

namespace {

// Tidying jobs stop piling up past this many per cycle, whatever the scene asks.
constexpr int kClearCap = 10;
// The merchant first calls once the second area is open.
constexpr int kMerchantArea = 2;

// Strays the player may meet before adopting: two, plus one per nest owned.
int StrayRoom() {
  GameDataManager* store = GameDataManager::Instance.get();
  auto* nests = store ? store->GetSaveItemDatas(ItemType::CatNest) : nullptr;
  return 2 + (nests ? static_cast<int>(nests->size()) : 0);
}

int MetStrays() {
  NPCManager* npcs = NPCManager::Instance.get();
  return npcs ? static_cast<int>(npcs->LockCatItemData.size()) : 0;
}

}  // namespace

bool EventGenerationRule::Decide(HomeEventType t) {
  if (t != homeEventType) return false;
  if (++currentNum > maxDecide) {
    currentNum = 0;
    currentTriggerNum = 0;
  }
  if (currentNum < minDecide) return false;
  if (currentTriggerNum > GetMaxNum()) return false;
  // The draw is from [0, 1): a chance of 1 always succeeds, a chance of 0 almost never.
  float v = eng::Random::Value();
  while (v >= 1.0f) v = eng::Random::Value();
  if (v > decideSuccess + decideDelta * static_cast<float>(currentNum - minDecide)) return false;
  ++currentTriggerNum;
  return true;
}

int EventGenerationRule::GetMaxNum() const {
  switch (homeEventType) {
    case HomeEventType::Merchant:
      return CreateHomeScence::areaLevel < kMerchantArea ? -1 : 1;
    case HomeEventType::Clear:
      return std::min(maxNum, kClearCap);
    case HomeEventType::Cat:
      return MetStrays() < StrayRoom() ? 1 : -1;
    default:
      return maxNum;
  }
}
