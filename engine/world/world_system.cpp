/*
 * Looks up or creates the current App's registry, and passes each fixed step on to the trigger
 * pairs it owns.
 */
#include "engine/world/world_system.h"

#include "engine/world/trigger_world.h"

namespace eng {

namespace {
// The position is the layer number, so "UI" is 5; slot 3 and slots 6 to 31 stay empty.
const char* const kBuiltinLayers[] = {"Default", "TransparentFX", "Ignore Raycast",
                                      "",        "Water",         "UI"};
}

WorldSystem::WorldSystem() : triggers_(std::make_unique<TriggerWorld>()) {
  for (size_t i = 0; i < std::size(kBuiltinLayers); ++i) layerNames[i] = kBuiltinLayers[i];
}

WorldSystem::~WorldSystem() = default;

WorldSystem* WorldSystem::Find() {
  App* app = App::Current();
  return app ? app->GetSystem<WorldSystem>() : nullptr;
}

WorldSystem* WorldSystem::Get() {
  App* app = App::Current();
  if (!app) return nullptr;
  if (auto* w = app->GetSystem<WorldSystem>()) return w;
  return app->AddSystem(std::make_unique<WorldSystem>());
}

void WorldSystem::OnFixedUpdate() {
  triggers_->Step(*this);
}

}  // namespace eng
