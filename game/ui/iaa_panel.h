#pragma once
// The common prompt: one panel for every short notice (not enough stamina, stars, diamonds or
// hearts, no advert ready, a failed download, a treasure box to open). A configuration chosen by
// item kind sets its title, its body text or item line, and whether it offers a plain confirm
// button or an advert ("free") button; the confirm action depends on the kind.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/data/panel_data.h"
#include "game/player/item_types.h"
#include "game/player/reward_item_data.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng

class IAAPanel : public BasePanel {
 public:
  IAAPanel() { layer = PanelLayer::Prompt; }

  // The configurations; the last one of a kind wins.
  std::vector<std::shared_ptr<CommonPanelData>> PanelDatas;
  // The configuration shown now (none before the first prompt).
  std::shared_ptr<CommonPanelData> commonPanelData;
  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> contentText;
  eng::Ref<eng::Button> okButton;
  eng::Ref<eng::Button> freeButton;
  eng::Ref<eng::GameObject> item;
  eng::Ref<eng::UiImage> itemIcon;
  eng::Ref<eng::Text> itemCount;
  // What an advert pays.
  std::vector<RewardItemData> rewardItemDatas;
  // Runs when an advert completes.
  std::function<void()> complete;

  // The entry point of every prompt. `awardItems` replaces the configuration's payment when
  // given. A kind without a configuration keeps the one shown before.
  void ShowIAACommon(ItemType _panelType, std::optional<std::vector<RewardItemData>> awardItems,
                     std::function<void()> action);
  void InitPanelInfo();
  void OKButtonClick();
  // Plays the next find level if the player has the stamina, else offers stamina.
  void EnterFindLevel();
  void RewardVideoCompleted(RewardType type) override;

 protected:
  void Awake() override;

 private:
  ItemType shownType() const;
  // The point of the home world the home camera shows under the prompt: where its drops land.
  eng::Vec3 HomePointUnderPrompt() const;
};
