/*
 * Keeps one countdown per chest id on the manager's object: a second start under the same id hands
 * back the running timer, and the length passed with it is ignored.
 */
#include "game/treasures/hatch_timer.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"

namespace hatch_timer {

CountDown* Start(const std::string& id, eng::TimeSpan length) {
  CountDownManager* manager = CountDownManager::Instance.get();
  if (!manager) return nullptr;
  if (CountDown* running = manager->GetCountDown(id)) return running;
  auto* timer = manager->gameObject()->AddComponent<CountDown>();
  timer->ActivateCountDown(id, length,
                           eng::WeakBind(timer, [](CountDown& self) { self.PauseCountDown(); }));
  return timer;
}

// Null is accepted and does nothing.
void Stop(CountDown* timer) {
  if (!timer) return;
  timer->StopCountDown();
  eng::GameObject::Destroy(timer);
}

}  // namespace hatch_timer
