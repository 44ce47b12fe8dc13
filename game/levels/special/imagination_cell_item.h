#pragma once
// An imagination level's cell: shows the level number, opened for good by an
// Unlock_Imagination advert (levels 1 to 5), entered through the imagination link.
#include "engine/core/object.h"
#include "game/levels/special/special_base_item.h"

namespace eng {
class Text;
}

class ImaginationCellItem : public SpecialBaseItem {
 public:
  static constexpr int kLastAdvertLevel = 5;

  eng::Ref<eng::Text> level_num;

  void RewardVideoCompleted(RewardType rewardType) override;

 protected:
  void ShowNumber() override;
  bool RecordedOpen(int level) const override;
  void RecordOpen(int level) override;
  RewardType UnlockPurpose() const override { return RewardType::Unlock_Imagination; }
  int LastAdvertLevel() const override { return kLastAdvertLevel; }
  bool EnterLevel() override;
};
