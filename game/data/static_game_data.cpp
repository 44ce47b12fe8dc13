/*
 * Answers lookups and reward rolls on the root data. The save-id getters share one linear search,
 * and the customer payment builds on the general table roll, so a change to that roll changes
 * payments too.
 */
#include "game/data/static_game_data.h"

#include "engine/core/random.h"
#include "game/data/dialogue_data.h"

namespace {

// The first match wins, null entries are skipped, and an unknown id gives null.
template <class T>
std::shared_ptr<T> BySaveId(const AssetList<T>& list, const std::string& saveId) {
  for (auto& a : list)
    if (a && a->saveId == saveId) return a;
  return nullptr;
}

}  // namespace

std::shared_ptr<StaticGameData> StaticGameData::Copy() const {
  // Lists of assets hold shared references and embedded records are values, so a member-wise
  // copy is exactly "copy the lists and records, keep the references".
  return std::make_shared<StaticGameData>(*this);
}

std::shared_ptr<FurnitureItemData> StaticGameData::GetFurnitureItemData(
    const std::string& saveId) const {
  return BySaveId(furnitureItemData, saveId);
}

std::shared_ptr<CatItemData> StaticGameData::GetCatItemData(const std::string& saveId) const {
  return BySaveId(catItemDatas, saveId);
}

std::shared_ptr<TreasureItemData> StaticGameData::GetTreasureItemData(
    const std::string& saveId) const {
  return BySaveId(treasureItemData, saveId);
}

std::shared_ptr<CustomerData> StaticGameData::GetCustomer() const {
  if (customerDatas.empty()) return nullptr;
  return customerDatas[static_cast<size_t>(
      eng::Random::Range(0, static_cast<int>(customerDatas.size())))];
}

std::vector<RewardItemData> StaticGameData::GetRewardItemDatas(
    std::vector<ProbabilityReward>& table) const {
  // One draw is compared with the running sum: for probabilities 0.2 and 0.3, a draw of 0.45
  // passes 0.2 and picks the second entry at 0.5, while 0.7 picks nothing.
  const float r = eng::Random::Value();
  float sum = 0;
  for (auto& entry : table) {
    sum += entry.GetProbability();
    if (r <= sum) return entry.GetAwardItems();
  }
  return {};
}

std::vector<RewardItemData> StaticGameData::GetCustomerRewardItemDatas(int level) {
  // The roll returns its own vector, so adding the base line leaves the table entry alone; a roll
  // that picks nothing still pays that line.
  std::vector<RewardItemData> lines = GetRewardItemDatas(CustomerDropData.probabilities);
  lines.push_back(CustomerDropData.GetBaseReward(level));
  return lines;
}

const DialogueInfo* StaticGameData::GetDialogue(std::string_view id) const {
  return dialogueDatas ? dialogueDatas->Find(id) : nullptr;
}
