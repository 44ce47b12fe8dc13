/*
 * Adds a TutorialButton to four buttons of the main screens, giving each the tutorial type and
 * step ID it stands for. Place accepts a null owner or button and leaves out its markers.
 */
#include "game/guidance/tutorial_markers.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/guidance/tutorial_button.h"
#include "game/levels/find/finish_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/top_canvas_manager.h"

namespace tutorial_markers {

namespace {

// The same button supplies both the transform to point at and the marker's complete reference.
void Mark(eng::Button* button, TutorialType type, int id) {
  if (!button) return;
  auto* marker = button->gameObject()->AddComponent<TutorialButton>();
  marker->tutorialType = type;
  marker->tutorialId = id;
  marker->tran = button->transform();
  marker->complete = button;
}

}  // namespace

void Place(PanelManager* panels, TopCanvasManager* top) {
  if (top) {
    Mark(top->mainPlay_button.get(), TutorialType::BeginnerGuidance, kPlayButton);
    Mark(top->pullOpen.get(), TutorialType::Task, kPullOpen);
    Mark(top->task_button.get(), TutorialType::Task, kTaskButton);
  }
  if (FinishPanel* results = panels ? panels->finish_panel.get() : nullptr)
    Mark(results->closeButton.get(), TutorialType::BeginnerGuidance, kResultsClose);
}

}  // namespace tutorial_markers
