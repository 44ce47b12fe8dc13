#pragma once
// The special-levels panel of the main scene: the puzzle levels and the imagination levels on
// two tabs, one cell per level of the static data, and a bottom advert button that can be
// watched five times in all. Opened by the top bar's special-levels button; filled afresh every
// time it opens.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/data/panel_data.h"
#include "game/services/base_reward.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Toggle;
}  // namespace eng
class StorageCellItem;
class ImaginationCellItem;

class SpeciaPanel : public BaseReward {
 public:
  static inline eng::Ref<SpeciaPanel> Instance;
  static constexpr int kBottomAdvertLimit = 5;

  std::shared_ptr<SpecialItemData> specialItemData;
  std::vector<eng::Ref<StorageCellItem>> storageCellItems;
  std::vector<eng::Ref<ImaginationCellItem>> imaginationCellItems;
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::Toggle> imaginationToggle, storageToggle;
  eng::Ref<eng::CanvasGroup> imaginationCanvas, storageCanvas;
  eng::Ref<eng::GameObject> imaginationTitleObj, storageTitleObj;
  eng::Ref<eng::Button> bottomAdButton;
  // The panel's own canvas group (its object's when unset).
  eng::Ref<eng::CanvasGroup> canvasGroup;

  void PanelState(bool state);
  void InitData();
  void ClosePanel();
  void RewardVideoCompleted(RewardType rewardType) override;
  void OnClickBottomAd();
  bool shown() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::CanvasGroup* group() const;
  void ShowTab(bool storage, bool on);
  void RefreshBottomButton();
};
