#pragma once
// The cover over a level scene's load or unload: shown for at least 1.5 s and until the panel
// manager reports the operation finished.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class SceneLoadPanel : public eng::Component {
 public:
  static constexpr float kMinimumSeconds = 1.5f;

  void ShowPanel();
  void Close();
  bool showing() const;

  eng::Ref<eng::Text> tipText;
  eng::Ref<eng::CanvasGroup> canvasGroup;

 protected:
  void Start() override { Close(); }

 private:
  eng::Routine Cover();
  eng::RoutineId running_;
};
