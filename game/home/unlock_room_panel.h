#pragma once
// Sells the next area of the home for stars, once the player holds the satisfaction (hearts) it
// asks for. Satisfaction is only a threshold; the stars are spent.
#include "engine/core/object.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class UiImage;
}  // namespace eng
class AreaUnlock;
class UnlockCount;

class UnlockRoomPanel : public BasePanel {
 public:
  // Reads what the player holds now and opens; the unlock button judges by these numbers.
  void Init(AreaUnlock* area);
  void UnlockClick();

  eng::Ref<AreaUnlock> areaUnlock;
  eng::Ref<eng::UiImage> unlockRoom_Image;
  eng::Ref<UnlockCount> unlockCount;   // satisfaction
  eng::Ref<UnlockCount> unlockCount1;  // stars
  eng::Ref<eng::Button> unlockButton;
  int costCount = 0;   // satisfaction needed
  int costCount1 = 0;  // star cost
  int possess = 0;     // satisfaction held
  int possess1 = 0;    // stars held

 protected:
  void Awake() override;
};
