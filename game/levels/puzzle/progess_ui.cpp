/*
 * Shows how many counted pieces are placed, as text and as a bar's fill; both counts are read from
 * the controller on every refresh and nothing is kept here.
 */
#include "game/levels/puzzle/progess_ui.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/ya_single_mono.h"
#include "game/levels/puzzle/game_puzzel_controller.h"

void ProgessUI::Awake() {
  ClaimFirst(Instance, this);
}

float ProgessUI::FillFor(int placed, int counted) {
  return counted > 0 ? static_cast<float>(placed) / static_cast<float>(counted) : 1.0f;
}

void ProgessUI::UpdateDisplay() {
  GamePuzzelController* controller = GamePuzzelController::Instance.get();
  // Without a controller both counts are 0, so the text reads "0 / 0" and the bar is full.
  const int all = controller ? controller->GetAllPuzzleCount() : 0;
  const int placed = controller ? controller->GetPuzzleSuccessCount() : 0;
  if (eng::Text* t = progessNum.get())
    t->SetText(std::to_string(placed) + " / " + std::to_string(all));
  if (eng::UiImage* img = progessImg.get()) img->SetFillAmount(FillFor(placed, all));
}
