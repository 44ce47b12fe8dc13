#include "game/startup/dont_destory_load.h"

#include "engine/core/game_object.h"

void DontDestoryLoad::Awake() {
  if (isDontDestroyOnLoad) {
    eng::GameObject::Destroy(gameObject());
    return;
  }
  isDontDestroyOnLoad = true;
  kept_ = true;
  eng::GameObject::DontDestroyOnLoad(gameObject());
}

void DontDestoryLoad::OnDestroy() {
  // The kept object only goes when the application ends; clearing the flag then lets a new
  // application (a test, a restart in the same process) keep its own.
  if (kept_) isDontDestroyOnLoad = false;
}
