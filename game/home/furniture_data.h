#pragma once
// One furniture slot of the home: the piece it shows, whether it is unlocked, and what an
// unlocked slot carries (its home events and the NPC spots of its piece).
//
// A slot is locked (its default piece, dark while its area is locked, long-pressable once the
// area is open) until it is bought; then it shows its first piece, and a long press offers the
// other pieces. A slot that was bought in an area that is locked again (a content update put a
// new area before it) keeps its piece but gets its events and spots only when the area opens.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/furniture_item_data.h"

namespace eng {
class SpriteRenderer;
class PolygonCollider2D;
}  // namespace eng
class FurnitureChild;

class FurnitureData : public eng::Component {
 public:
  // Grey of everything in a locked area (92/255 on each channel).
  static constexpr float kLockedGrey = 92.f / 255.f;

  void InitData(std::shared_ptr<FurnitureSlotItemData> record);
  // The piece InitData will show for `slot`: the saved one, the first when the saved one is not
  // among its pieces, the default when the slot was never bought.
  static std::shared_ptr<FurnitureItemData> StartingItem(const FurnitureSlotItemData& slot);
  // Shows `item` when it is one of the slot's pieces or its default; anything else is ignored.
  void SetFurnitureData(std::shared_ptr<FurnitureItemData> item);
  // The long-press action: the replacement panel when unlocked, else the unlock panel.
  void OpenPanel();
  // After the stars were taken: unlocks the slot with its first piece.
  void UnlockFurniture();
  // Adds the slot's events and NPC spots; only for an unlocked slot in an open area.
  void CheckUnlock();
  // Takes the look the current area level gives: grey while the slot's area is locked, white
  // and long-pressable (when it has pieces) once it is open.
  void FloorUnlock();

  // Whether a later area unlock still has to revisit this slot.
  bool NeedsFloorUnlock() const { return !IsUnlock || setUpDeferred; }

  std::shared_ptr<FurnitureSlotItemData> furnitureSlotItemData;
  std::shared_ptr<FurnitureItemData> furnitureItem;
  bool IsUnlock = false;
  eng::Ref<FurnitureChild> child;
  // Bought, but its area is locked: events and spots wait for the area.
  bool setUpDeferred = false;

 protected:
  void Awake() override;

 private:
  bool AreaOpen() const;
  void ShowItem(const std::shared_ptr<FurnitureItemData>& item, bool alwaysSave);
  void Tint(float level);

  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Ref<eng::PolygonCollider2D> polygonCollider2D;
  bool setUp = false;
  // The piece whose dress modifier is in force.
  std::shared_ptr<FurnitureItemData> shown;
};
