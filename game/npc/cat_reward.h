#pragma once
// One favourability milestone of the cat details: reached, it pulses until claimed; claimed, it
// is kept in the preference store under the cat's name and the threshold, and is not shown
// again. The milestone marked for it also grants the cat's perk.
#include <string>

#include "engine/core/object.h"
#include "game/data/panel_data.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

class CatReward : public eng::Component {
 public:
  // Reads whether this cat's milestone was claimed; a claimed row is hidden.
  void Init(const std::string& catName);
  void UpdateReward(int favorability);
  void OnClick();
  const std::string& key() const { return key_; }

  bool isGet = false;
  CatRawardData catRawardData;
  bool canGet = false;
  bool canUnlockProperty = false;
  std::string catName;
  eng::Ref<eng::Button> feedButton;
  eng::Ref<eng::UiImage> icon;
  eng::Ref<eng::Text> amountText, numText;

 protected:
  void Awake() override;

 private:
  void StopPulse();
  std::string key_;
};
