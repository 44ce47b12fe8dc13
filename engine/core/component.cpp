/*
 * Carries a component between idle and live, and forwards its delayed work to the App's scheduler.
 * Activate and Deactivate do the switching and register the change with the App; SetEnabled calls
 * them when the component's own flag changes. Hooks run user code that may switch the component
 * again, so flags are set before each hook and tested again after it.
 */
#include "engine/core/component.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

bool Component::ShouldBeLive() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Enabling under an inactive object changes just the flag, since ShouldBeLive is still false.
void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on && ShouldBeLive())
    Activate();
  else if (!on)
    Deactivate();
}

void Component::Activate() {
  App* app = App::Current();
  if (!awoken_) {
    // Set before the call, so a nested Activate from inside Awake cannot run Awake twice.
    awoken_ = true;
    Awake();
    // Awake may have disabled or destroyed us, or deactivated the object.
    if (!ShouldBeLive()) return;
  }
  // Awake may have toggled the component off and on, in which case a nested Activate already made
  // it live.
  if (live_ || !enabled_) return;
  live_ = true;
  app->MakeLive(this);
  OnEnable();
  // OnEnable may have disabled the component again, so live_ is read once more.
  if (!started_ && live_) app->QueueStart(this);
}

void Component::Deactivate() {
  if (!live_) return;
  // Cleared first: a nested Deactivate returns at once, and a coroutine started in OnDisable is
  // refused.
  live_ = false;
  App::Current()->MakeNotLive(this);
  App::Current()->scheduler().StopRoutines(this);
  OnDisable();
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  App* app = App::Current();
  app->scheduler().AddInvoke(this, name, app->time().time + seconds, 0, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> fn) {
  App* app = App::Current();
  if (rate <= 0) {
    LogError("InvokeRepeating: rate must be above zero (" + name + ")");
    return;
  }
  app->scheduler().AddInvoke(this, name, app->time().time + delay, rate, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
  App::Current()->scheduler().CancelInvokes(this, &name);
}
void Component::CancelInvoke() {
  App::Current()->scheduler().CancelInvokes(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
  return App::Current()->scheduler().HasInvoke(this, &name);
}
bool Component::IsInvoking() const {
  return App::Current()->scheduler().HasInvoke(this, nullptr);
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!live_) {
    LogWarning("StartCoroutine on an inactive component of " + gameObject_->name() + " is ignored");
    return {};
  }
  return App::Current()->scheduler().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
  App::Current()->scheduler().StopRoutine(this, id);
}
void Component::StopAllCoroutines() {
  App::Current()->scheduler().StopRoutines(this);
}

}  // namespace eng
