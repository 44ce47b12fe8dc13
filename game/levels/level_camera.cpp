/*
 * Creates the camera shared by level scenes, limited to the level layer.
 */
#include "game/levels/level_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/layers.h"

namespace level_camera {

eng::Camera* Create(eng::Color background) {
  eng::LayerMask::SetLayerName(kLevelLayer, kLevelLayerName);
  eng::GameObject* go = eng::GameObject::Create("Main Camera");
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = go->AddComponent<eng::Camera>();
  camera->SetBackgroundColor(background);
  // The mask has one bit per layer: layer 12 gives 1 << 12, or 4096, and every other layer stays
  // undrawn.
  camera->SetCullingMask(1u << kLevelLayer);
  return camera;
}

}  // namespace level_camera
