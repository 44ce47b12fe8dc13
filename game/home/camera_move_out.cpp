/*
 * Connects a level's finger panning to a follower through a callback that does nothing once the
 * follower is gone.
 */
#include "game/home/camera_move_out.h"

#include "engine/core/object.h"
#include "game/levels/find/game_camera_move.h"

void CameraMoveOut::Follow(GameCameraMove& mover, CameraMoveOut& follower) {
  mover.follower = &follower;
  eng::Ref<CameraMoveOut> ref(&follower);
  mover.cameraMove = [ref](eng::Vec3 by) {
    if (CameraMoveOut* f = ref.get()) f->CameraMove(by);
  };
}
