/*
 * Turns pointer drags into world movement of the item. The start of a drag records the item's
 * screen depth and its offset from the pointer; each later drag event converts the pointer at that
 * depth and adds the offset back. GameCameraMove::IsMove is false while the drag lasts and true
 * again on release or disable.
 */
#include "game/levels/imagination/drag_move.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/world/camera.h"
#include "game/levels/find/game_camera_move.h"
#include "game/startup/panel_manager.h"

namespace {

eng::Camera* DragCamera(const eng::PointerEventData& e) {
  if (eng::Camera* c = e.pressEventCamera()) return c;
  PanelManager* panels = PanelManager::Instance.get();
  return panels ? panels->GetCurrentCamera() : eng::Camera::main();
}

}  // namespace

eng::Vec3 DragMove::PointerWorld(const eng::PointerEventData& e) const {
  eng::Camera* cam = DragCamera(e);
  if (!cam) return transform()->position();
  eng::Vec3 world = cam->ScreenToWorldPoint({e.position.x, e.position.y, vector.z});
  world.z = transform()->position().z;
  return world;
}

void DragMove::OnBeginDrag(eng::PointerEventData& e) {
  eng::LogInfo("OnDragBeing");
  defaultPos = transform()->localPosition();
  if (eng::Camera* cam = DragCamera(e)) vector = cam->WorldToScreenPoint(transform()->position());
  // Needs vector set first, since PointerWorld takes its depth from there. An item at x 5 grabbed
  // at 4.2 keeps 0.8.
  m_Offset = transform()->position() - PointerWorld(e);
  dragging_ = true;
  GameCameraMove::IsMove = false;
}

void DragMove::OnDrag(eng::PointerEventData& e) {
  if (!dragging_) return;
  eng::LogInfo("OnDrag");
  transform()->SetPosition(PointerWorld(e) + m_Offset);
}

void DragMove::OnEndDrag(eng::PointerEventData&) {
  eng::LogInfo("EndDrag");
  dragging_ = false;
  GameCameraMove::IsMove = true;
}

void DragMove::OnDisable() {
  // A key hidden by its own combine mid-drag gets no end event: give the camera back.
  if (dragging_) GameCameraMove::IsMove = true;
  dragging_ = false;
}
