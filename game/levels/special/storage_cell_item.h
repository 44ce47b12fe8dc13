#pragma once
// A puzzle level's cell: opened for good by an Unlock_Storage advert (levels 1 to 3), entered
// into "puzzlescene".
#include "game/levels/special/special_base_item.h"

class StorageCellItem : public SpecialBaseItem {
 public:
  static constexpr int kLastAdvertLevel = 3;

 protected:
  bool RecordedOpen(int level) const override;
  void RecordOpen(int level) override;
  RewardType UnlockPurpose() const override { return RewardType::Unlock_Storage; }
  int LastAdvertLevel() const override { return kLastAdvertLevel; }
  bool EnterLevel() override;
};
