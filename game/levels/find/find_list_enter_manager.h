#pragma once
// The find-level list of the main scene: a recycling list of rows with two level cells each,
// shown from the top bar's play button, with a locate button that scrolls to the player's
// progress. Before the beginner tutorial is over the list does not scroll.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/levels/find/find_list_models.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace eng
namespace Com::Quenta::FindList::Grids {
class ScrollViewModified;
}

class FindListEnterManager : public eng::Component {
 public:
  static inline eng::Ref<FindListEnterManager> Instance;

  // The level count when the configuration has not been read (yet).
  static constexpr int kDefaultLevelCells = 90;
  static constexpr float kFocusSeconds = 0.45f;
  static constexpr float kLockedHintSeconds = 2.0f;

  std::vector<CellItemData> _cellItemList;
  eng::Ref<Com::Quenta::FindList::Grids::ScrollViewModified> viewModified;
  std::vector<FindListRow> findModeList;
  eng::Ref<eng::Button> focusButton;
  eng::Ref<eng::Button> closeButton;
  // A line that says how to open a locked level, for a while after its cell is tapped.
  eng::Ref<eng::Text> lockedHint;
  eng::Ref<eng::GameObject> lockedHintBox;  // what shows and hides (the text's own when unset)
  // The hint's wording (from the text table): {0} is the level to finish, {1} the locked one.
  std::string lockedHintFormat;
  // The panel's canvas group (its own object's when unset).
  eng::Ref<eng::CanvasGroup> canvasGroup;
  // Whether the beginner tutorial is over; the tutorial's answer unless a scene sets another.
  std::function<bool()> beginnerGuidanceFinished;

  void PanelState(bool _state);
  void FocusView();
  void ClosePanel();
  // One cell per find level of the configuration, two a row; an odd last level has a row of
  // its own with one cell.
  void InitFindListScrollListView();
  // The number of find levels the list shows.
  static int LevelCount();

  // Tells the player which level to finish to open `level`.
  void ShowLockedHint(int level);
  std::string LockedHintText(int level) const;

  // The row FocusView scrolls to for a progress.
  static int FocusRow(int progress, int maxBigNum, int maxLevelNum);
  bool shown() const;
  // True from a cell's tap until the list is shown again: the level is on its way.
  bool entering() const { return entering_; }
  void SetEntering(bool on);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::CanvasGroup* group() const;
  bool entering_ = false;
};
