#pragma once
// One level cell of the find-level list: the level's thumbnail (dark while the level is locked)
// and its name; tapping an unlocked cell spends the stamina and plays the level.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/levels/find/find_list_models.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng

class FindCellItem : public eng::Component {
 public:
  CellItemData cellItemData;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::UiImage> contentSprite;
  bool unlock = false;
  eng::Ref<eng::Button> button;
  eng::Ref<eng::GameObject> loadingTrans;
  std::string aaPath = "Assets/ProjectRes/Level/Level_";
  // A padlock over the dark thumbnail of a locked level (optional), with a button of its own
  // that tells the player how to open the level: the cell's button, switched off, would take
  // the press and drop it.
  eng::Ref<eng::GameObject> lockBadge;
  eng::Ref<eng::Button> lockButton;

  void Init(const CellItemData& data);
  void EnterLevel();

  int level() const;
  // Whether the thumbnail has arrived and is showing.
  bool thumbnailShown() const;

 protected:
  void Awake() override;
};
