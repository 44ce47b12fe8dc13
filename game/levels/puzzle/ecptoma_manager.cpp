/*
 * Turns each press of the supply button into one draw from the controller and sends the drawn
 * piece out from this object's own position.
 */
#include "game/levels/puzzle/ecptoma_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/levels/puzzle/puzzle_item.h"

void EcptomaManager::Awake() {
  if (!button) button = GetComponent<eng::Button>();
  if (!rectTransform) rectTransform = eng::RectOf(this);
  if (eng::Button* b = button.get())
    b->onClick.Add(this, eng::WeakBind(this, &EcptomaManager::Ecptoma));
}

void EcptomaManager::Ecptoma() {
  GamePuzzelController* controller = GamePuzzelController::Instance.get();
  // Checked before the draw, because GetEcptomaItem moves centerIndex on and does not offer the
  // same piece twice.
  if (!controller || controller->LevelOver()) return;
  PuzzleItem* piece = controller->GetEcptomaItem();
  if (!piece) return;
  piece->Ecptoma(transform()->position());
}
