#pragma once
// Fingers on the home as a player puts them there: down on an object's picture, held, moved
// and lifted, through the engine's input.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/world/camera.h"
#include "engine/world/collider2d.h"
#include "engine/world/physics2d_raycaster.h"
#include "game/startup/panel_manager.h"
#include "tests/game/player/game_test_env.h"

namespace home_touch {

// A screen point where the home camera's ray meets `go` first: the middle of its outline when
// that is on the picture, else the first such point of a grid over it (a table's middle may be
// the gap between its legs).
inline eng::Vec2 ScreenPointOf(eng::GameObject* go) {
  eng::Camera* camera = PanelManager::Instance->mainCamera.get();
  auto* caster = camera->GetComponent<eng::Physics2DRaycaster>();
  const eng::Rect box = go->GetComponent<eng::Collider2D>()->bounds();
  auto screen = [&](float fx, float fy) {
    const eng::Vec3 at =
        camera->WorldToScreenPoint({box.x + box.width * fx, box.y + box.height * fy, 0});
    return eng::Vec2{at.x, at.y};
  };
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      const float fx = 0.5f + ((i % 2) ? 1 : -1) * (i / 2) * 0.1f;
      const float fy = 0.5f + ((j % 2) ? 1 : -1) * (j / 2) * 0.1f;
      std::vector<eng::RaycastResult> hits;
      caster->Raycast(screen(fx, fy), hits);
      if (!hits.empty() && hits[0].gameObject == go) return screen(fx, fy);
    }
  return screen(0.5f, 0.5f);
}

inline void Down(int finger, eng::Vec2 at) {
  eng::Input::Get()->PushFinger(finger, eng::TouchPhase::Began, at);
}
inline void Move(int finger, eng::Vec2 to) {
  eng::Input::Get()->PushFinger(finger, eng::TouchPhase::Moved, to);
}
inline void Up(int finger, eng::Vec2 at) {
  eng::Input::Get()->PushFinger(finger, eng::TouchPhase::Ended, at);
}

// A finger held still on `go` for `seconds`, then lifted.
inline void Hold(game_test::GameTestEnv& env, eng::GameObject* go, double seconds, int finger = 1) {
  const eng::Vec2 at = ScreenPointOf(go);
  Down(finger, at);
  env.h().Advance(seconds);
  Up(finger, at);
  env.h().Step(2);
}

}  // namespace home_touch
