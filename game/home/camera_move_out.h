#pragma once
// The home camera's follower: the engine's follower (smooth follow of a target plus an offset,
// kept inside the scene bounds, eased zoom), with the scene's bounds box as the home's own
// outline components hand it over. A level camera pans through the same follower operation.
#include "engine/world/camera_follower.h"

class GameCameraMove;

class CameraMoveOut : public eng::CameraFollower {
 public:
  // The bounds box the scene's outline gives (world units); an empty box clamps nothing.
  void SetLevelBounds(eng::Rect bounds) { SetSceneBounds(bounds); }

  // Lets a level's finger panning move the camera through this follower: the mover enables it
  // when it starts and hands each finger step to CameraMove.
  static void Follow(GameCameraMove& mover, CameraMoveOut& follower);
};
