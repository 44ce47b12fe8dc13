#pragma once
// A cat's details, opened from its nest: name, description, favourability, the foods to feed it,
// the milestone rewards of its favourability and its perk. The perk text shows once the second
// milestone can be claimed, and stays after it was claimed (it is the cat's for good then).
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"

namespace eng {
class CanvasGroup;
class Text;
class UiImage;
}  // namespace eng
class CatFood;
class CatItemData;
class CatReward;

class CatDescribePanel : public BasePanel {
 public:
  void InitPanel(std::shared_ptr<CatItemData> cat);
  // Raises the cat's favourability by `p` (no upper bound), saves it and redraws.
  void Feeding(int p);
  // Updates every milestone row and the perk display with the current favourability.
  void CheckReward();
  // Keeps the cat's perk as a permanent bonus.
  void UnlockProperty();

  void Close(CompleteEvent completeEvent = {}) override;

  std::shared_ptr<CatItemData> catItemData;
  eng::Ref<eng::UiImage> catIcon;
  eng::Ref<eng::Text> catName_text, catDes_text, property_text;
  eng::Ref<eng::UiImage> bar_image;
  eng::Ref<eng::Text> lockText;
  eng::Ref<eng::Text> bar_text;
  std::vector<eng::Ref<CatReward>> catRewards;
  std::vector<eng::Ref<CatFood>> catFoods;
  eng::Ref<eng::CanvasGroup> foods;

 private:
  void UpdateBar();
  void UpdateProperty();
};
