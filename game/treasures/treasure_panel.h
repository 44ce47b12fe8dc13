#pragma once
// The treasure box: three places, each showing a chest of the box hatching or ready to open; a
// speed-up button that takes 30 minutes off every hatching chest for an advert. Opened by the top
// bar's treasure button.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/player/mossgate_data.h"
#include "game/player/reward_item_data.h"
#include "game/ui/base_panel.h"

class BoxItem;
class SaveTreasure;
namespace eng {
class Button;
}

class TreasurePanel : public BasePanel {
 public:
  // From the open button to the rewards flying out.
  static constexpr float kOpenSeconds = 2.8f;

  std::vector<eng::Ref<BoxItem>> boxItems;
  // The box: the player state's list of chests hatching (the list itself), once opened.
  RecordList<SaveTreasure>* saveTreasures = nullptr;
  eng::Ref<eng::Button> accelerate_button;

  void Open(CompleteEvent completeEvent = {}) override;
  void Close(CompleteEvent completeEvent = {}) override;
  void InitPanel();
  // The speed-up button takes input exactly while a place holds a hatching chest.
  void UpdateUI();
  void SpeedUp();
  void RewardVideoCompleted(RewardType type) override;
  // A place has opened its chest: after a moment its rewards fly out of it to the top bar and
  // the place empties (even when the panel was closed meanwhile).
  void ShowOpened(BoxItem* place, std::shared_ptr<SaveTreasure> chest,
                  std::vector<RewardItemData> rewards);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SpeedUpEveryHatching();
  eng::Routine FlyOut(eng::Ref<BoxItem> place, std::shared_ptr<SaveTreasure> chest,
                      std::vector<RewardItemData> rewards);
};
