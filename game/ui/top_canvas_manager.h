#pragma once
// The home screen's top bar: the four counters (stamina, stars, diamonds, hearts), the buttons that
// open the daily features and the home panels, the amount pops, the stamina-spent marker and the
// fold-out of extra buttons. The bar opens its own shell's panels (settings, the stamina prompt)
// itself; for every other button it raises a callback that the feature behind it subscribes to
// when it starts (and leaves when it is destroyed), so no feature needs to look for the bar's
// buttons. A button whose feature is not in the game yet raises its callback to nobody.
#include <functional>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/player/item_types.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace eng
class AddNumsText;

class TopCanvasManager : public eng::Component {
 public:
  static inline eng::Ref<TopCanvasManager> Instance;
  static constexpr float kFirstRedrawSeconds = 0.2f;
  static constexpr float kMarkerDropSeconds = 0.7f;
  static constexpr float kMarkerFadeSeconds = 0.25f;
  static constexpr float kMarkerFadeAlpha = 0.5f;

  // Counters.
  eng::Ref<eng::Text> physicalPower_text, star_text, seal_text, satisfaction_text;
  // The time to the next stamina point, shown by the stamina tick while stamina is below full.
  eng::Ref<eng::Text> physicalPowerTime_text;
  // Where flying icons of each kind land.
  eng::Ref<eng::RectTransform> m_power, m_star, m_Diamond, m_satisfaction;
  // Buttons.
  eng::Ref<eng::Button> task_button, physicalPowerPlus_button, seting_button, onlineReward_button,
      daysSingin_button, turnplate_button, treasure_button, mainPlay_button, speciaPlay_button,
      waiter_button, cattery_button;
  // Raised when the button of the same name is pressed.
  eng::Callbacks<> mainPlayPressed, speciaPlayPressed, taskPressed, onlineRewardPressed,
      daysSinginPressed, turnplatePressed, treasurePressed, waiterPressed, catteryPressed;
  // The stamina-spent marker.
  eng::Ref<eng::UiImage> subPower_trans;
  // One amount pop per kind.
  std::vector<eng::Ref<AddNumsText>> addNumsTexts;
  // Fold-out.
  eng::Ref<eng::Button> pullOpen, pullClose;
  eng::Ref<eng::GameObject> pullOpenBg, pullCloseBg;
  std::vector<eng::Ref<eng::GameObject>> otherObjects;
  // Screen fitting.
  std::vector<eng::Ref<eng::Transform>> scaleTrans;
  std::vector<eng::Ref<eng::RectTransform>> PosTrans;

  // Redraws the four counters from the player state store; stamina shows as "12/30".
  void UpdataText();
  // "+num" at the counter of that kind, if it has an amount pop.
  void ShowGetReward(ItemType itemType, int num);
  // World position of the counter a flying icon of that kind goes to.
  eng::Vec3 GetEndPos(ItemType itemType) const;
  // Drops the stamina-spent marker, puts it back, then calls `complete` (may be empty).
  void SubtractPower(std::function<void()> complete);
  void PullOpen();
  void PullClose();
  // Scales `scaleTrans` and the horizontal place of `PosTrans` by the screen's aspect over 9:16.
  void FitScreen();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BindButtons();
  bool subtracting_ = false;
  eng::Vec2 markerRest_{};
};
