#pragma once
// One row of the replacement panel: a piece the slot can show, whether the player owns it, its
// price while not owned (diamonds or an advert) and the in-use mark. Switching an owned row on
// puts its piece in the slot; an unowned one (or its details button) offers it for sale.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
class Text;
class Toggle;
class UiImage;
}  // namespace eng
class FurnitureItemData;

class ReplaceGridItem : public eng::Component {
 public:
  void InitItem(std::shared_ptr<FurnitureItemData> item, bool use);
  // Rereads ownership from the save; an owned row moves to the front of the list.
  void RefreshUI(bool use);

  std::shared_ptr<FurnitureItemData> skinItem;
  eng::Ref<eng::GameObject> useObj;
  eng::Ref<eng::Button> info;
  bool isUnlock = false;
  eng::Ref<eng::UiImage> equipBG;
  eng::Color unlockColor{1.f, 0.93f, 0.7f, 1.f};
  eng::Ref<eng::GameObject> diamondCost_object;
  eng::Ref<eng::GameObject> AD_object;
  eng::Ref<eng::Text> itemName;
  eng::Ref<eng::UiImage> itemImage;
  eng::Ref<eng::Toggle> clickToggle;

 protected:
  void Awake() override;

 private:
  void OnToggle(bool on);
  void ShowDetails();
};
