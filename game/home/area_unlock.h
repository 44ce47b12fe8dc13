#pragma once
// One area of the home: its floor, and while it is locked the sign over it with its star cost
// (shown only on the first locked area).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/furniture_item_data.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class WorldText;
}  // namespace eng

class AreaUnlock : public eng::Component {
 public:
  void Init(std::shared_ptr<AreaItemData> record);
  // Whether the save (or being the first area) opens it; an open area sets the home's area
  // level and places its events, a locked one shows its sign.
  bool CheckUnlock();
  void ActivateEvent(bool isFirst);
  // After the stars were taken.
  void Unlock();
  // Shows the sign with the cost (the first locked area after an unlock).
  void ShowMarker();

  std::shared_ptr<AreaItemData> areaItemData;
  eng::Ref<eng::GameObject> areaSprite;  // the lock sign; tapping it offers the area
  eng::Ref<eng::WorldText> costText;     // on the sign: "x" and the star cost
  bool isUnlock = false;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

 protected:
  void Awake() override;
};
