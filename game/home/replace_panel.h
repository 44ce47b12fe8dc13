#pragma once
// Lists the pieces a furniture slot can show, four to a page, and puts an owned one in the slot.
// It pops in and out by scaling and, unlike the dialogs, leaves the count of open panels alone.
// The rows are built at each opening and destroyed when it closes.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"
#include "game/util/object_template.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class FurnitureData;
class FurnitureItemData;
class ReplaceGridItem;

class ReplacePanel : public BasePanel {
 public:
  static constexpr float kScaleSeconds = 0.5f;
  static constexpr float kPageSeconds = 0.25f;
  static constexpr int kRowsPerPage = 4;

  // Rebuilds the rows for `slot` (the rows of an earlier opening go first) and opens.
  void InitReplaceGrid(FurnitureData* slot);
  // Shows `item` in the slot and closes; while the rows are being built it only shows it.
  void ReplaceFurnitureSkin(std::shared_ptr<FurnitureItemData> item);
  void ChangeIndex(int change);

  void Open(CompleteEvent completeEvent = {}) override;
  // Closing an already closed panel does nothing.
  void Close(CompleteEvent completeEvent = {}) override;
  bool IsOpen() const { return open_; }

  eng::Ref<FurnitureData> furnitureData;
  ObjectTemplate rowTemplate;
  eng::Ref<eng::RectTransform> parentTrans;
  eng::Ref<eng::Button> addIndex;
  eng::Ref<eng::Button> subtractIndex;
  eng::Ref<eng::Text> index;
  std::vector<eng::Ref<ReplaceGridItem>> allChildGridItem;
  float offset = 760;
  int page = 0;
  int current = 1;

 protected:
  void Awake() override;

 private:
  void ClearRows();
  void ShowPageText();

  bool open_ = false;
  bool building_ = false;
};
