/*
 * Places pooled objects for rewards and treasure boxes. CreateReward and CreateRewardUI choose by
 * item kind: simple rewards become a pickup or a flying icon, while a treasure line becomes a new
 * saved box. Both new boxes and those Initializ restores go through CreateTreasure, which
 * announces them with treasureCreated. A missing pool means nothing is shown, and the create
 * functions then return null.
 */
#include "game/rewards/drop_reward_manager.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/crypto.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/rewards/drop_reward_item.h"
#include "game/rewards/drop_reward_item_ui.h"
#include "game/ui/sprite_lookup.h"
#include "game/util/dev_keys.h"
#include "game/util/scene_object_pool.h"

namespace {

// A line without an item becomes None, which the switches below ignore through their default case.
ItemType KindOf(const RewardItemData& line) {
  return line.reaward ? line.reaward->itemType : ItemType::None;
}

}  // namespace

std::string DropRewardManager::NewBoxId() {
  // Static, so it is seeded once and each call continues the same sequence.
  static std::mt19937_64 engine{std::random_device{}()};
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); i += 8) {
    const uint64_t word = engine();
    // Two 64-bit words fill the 16 bytes, lowest byte first: the first word gives bytes 0 to 7,
    // the second 8 to 15.
    for (size_t k = 0; k < 8; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
  }
  // Only the high four bits are replaced, so 0xAB becomes 0x4B.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  // Only the top two bits are replaced, so 0xC5 becomes 0x85.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return eng::HexLower(bytes);
}

void DropRewardManager::Initializ() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  saveTreasures = &store->GetSceneTreasureDatas();
  // The loop runs over a copy because treasureCreated listeners are called from inside it, and an
  // edit to the real list would upset the iteration.
  const RecordList<SaveTreasure> boxes = *saveTreasures;  // showing a box never edits the list
  for (const auto& box : boxes) {
    if (!box) continue;
    auto asset =
        store->staticGameData ? store->staticGameData->GetTreasureItemData(box->saveId) : nullptr;
    if (!asset) {
      eng::LogError("DropRewardManager: no treasure box asset for saved box " + box->saveId);
      // The box is only skipped for display; its record stays in the saved list.
      continue;
    }
    CreateTreasure(asset, box);
  }
}

eng::GameObject* DropRewardManager::CreateTreasure(const std::shared_ptr<TreasureItemData>& asset,
                                                   const std::shared_ptr<SaveTreasure>& box) {
  SceneObjectPool* pool = SceneObjectPool::Instance.get();
  if (!pool || !asset || !box) return nullptr;
  eng::GameObject* obj = pool->GetObject(kTreasurePoolName, transform(), 0);
  if (!obj) return nullptr;
  obj->transform()->SetPosition({box->dropPosition_x, box->dropPosition_y, 0});
  if (auto* renderer = obj->GetComponentInChildren<eng::SpriteRenderer>())
    renderer->SetSprite(ItemSprite(asset->icon, ItemType::Treasure));
  // Invoked last, so listeners find the object already placed and with its sprite set.
  treasureCreated.Invoke(obj, asset, box);
  return obj;
}

void DropRewardManager::CreateReward(const RewardItemData& line, eng::Vec3 position) {
  switch (KindOf(line)) {
    case ItemType::Star:
    case ItemType::PhysicalPower:
    case ItemType::TipsProp:
    case ItemType::Diamond:
    case ItemType::CatFood:
      CreateDropReward(line, position);
      break;
    case ItemType::Treasure: {
      auto asset = std::dynamic_pointer_cast<TreasureItemData>(line.reaward);
      GameDataManager* store = GameDataManager::Instance.get();
      if (!asset || !store) {
        eng::LogError("DropRewardManager: a treasure line without a treasure box item");
        break;
      }
      auto box = asset->GetSaveTreasure(NewBoxId(), position);
      // Stored before it is shown, so a box that gets no scene object is still in the save record
      // for Initializ to place.
      store->AddSceneSaveTreasureData(box);
      CreateTreasure(asset, box);
      break;
    }
    default:
      break;
  }
}

void DropRewardManager::CreateRewardUI(const RewardItemData& line, eng::Vec3 position) {
  switch (KindOf(line)) {
    case ItemType::Star:
    case ItemType::PhysicalPower:
    case ItemType::TipsProp:
    case ItemType::Diamond:
    case ItemType::Satisfaction:
    case ItemType::CatFood:
      CreateDropRewardUI(line, position);
      break;
    case ItemType::Treasure:
      // `position` belongs to the panel, not to the home world, so it is not used for a box.
      CreateReward(line, {0, 0, 0});
      break;
    default:
      break;
  }
}

eng::GameObject* DropRewardManager::CreateDropReward(const RewardItemData& line,
                                                     eng::Vec3 position) {
  SceneObjectPool* pool = SceneObjectPool::Instance.get();
  eng::GameObject* obj =
      pool ? pool->GetObject(DropRewardItem::kPoolName, transform(), 0) : nullptr;
  if (!obj) return nullptr;
  obj->transform()->SetPosition(position);
  // Init starts the pop-out from the current position, so it has to follow SetPosition.
  if (auto* pickup = obj->GetComponent<DropRewardItem>()) pickup->Init(line);
  return obj;
}

eng::GameObject* DropRewardManager::CreateDropRewardUI(const RewardItemData& line,
                                                       eng::Vec3 position) {
  SceneObjectPool* pool = SceneObjectPool::Instance.get();
  eng::GameObject* obj =
      pool ? pool->GetObject(DropRewardItemUI::kPoolName, canvasTrans.get(), 0) : nullptr;
  if (!obj) return nullptr;
  // A reused icon still has the scale its last flight left, so it is reset before the next one.
  obj->transform()->SetLocalScale(eng::Vec3::One());
  obj->transform()->SetPosition(position);
  if (auto* flyer = obj->GetComponent<DropRewardItemUI>()) flyer->Init(line);
  obj->SetActive(true);
  return obj;
}

void DropRewardManager::TutorialTreasures() {
  // Pickups under this object count as well as boxes. Initializ should have run before, or saved
  // boxes are not yet among the children and a further box is dropped.
  if (transform()->childCount() == 0) CreateReward(testBox, boxPos);
}

void DropRewardManager::Update() {
  if (DevKeyDown(eng::Key::V)) CreateReward(testBox, kDeveloperBoxPos);
  // Replays the motion of the pickups under this object without granting or reporting anything.
  if (DevKeyDown(eng::Key::Z))
    for (DropRewardItem* pickup : gameObject()->GetComponentsInChildren<DropRewardItem>())
      pickup->PlayShow();
}
