#pragma once
// A tutorial marker on something a tutorial step points at. Switched off until the game wants
// the step to find its target; when it starts it hands `tran` to the tutorial, and a press of
// `complete` reports the step done.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/item_types.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

class TutorialButton : public eng::Component {
 public:
  // The first marker ID of the pieces of find level 1; no piece gets the next one.
  static constexpr int kFirstPieceId = 105;

  TutorialType tutorialType = TutorialType::BeginnerGuidance;
  int tutorialId = 0;
  // The object to point at (may be empty).
  eng::Ref<eng::Transform> tran;
  // A press completes the step (may be empty).
  eng::Ref<eng::Button> complete;

  // Numbers the marker of the piece at `index` (105, 107, 108, ...) and switches it on.
  void SetID(int index);

 protected:
  void Start() override;
};
