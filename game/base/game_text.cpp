/*
 * Looks the key up afresh on each call and returns a copy; an entry that exists but is empty is
 * returned empty.
 */
#include "game/base/game_text.h"

#include "engine/core/app.h"
#include "engine/prefab/prefabs.h"

std::string GameText(std::string_view key, std::string_view fallback) {
  eng::App* app = eng::App::Current();
  eng::Prefabs* prefabs = app ? app->GetSystem<eng::Prefabs>() : nullptr;
  const std::string* text = prefabs ? prefabs->texts().Find(key) : nullptr;
  return text ? *text : std::string(fallback);
}
