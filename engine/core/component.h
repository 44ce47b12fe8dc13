#pragma once
// A behaviour attached to a GameObject. Lifecycle hooks are called by the App in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first update
// after creation), then every frame FixedUpdate (per fixed step), Update, LateUpdate; OnDisable
// when the component or its object stops being active; OnDestroy once, at the end of the frame in
// which it was destroyed. Hooks are never called on a component whose Awake has not run. Once an
// object is queued for destruction, it and its children get no further updates, invokes or
// routine steps.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class App;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // The component's own switch (a Behaviour's "enabled").
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Delayed work by name (seconds of game time). A cancelled invoke never runs. Invokes die with
  // the component; disabling does not stop them.
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Routines run until they finish, are stopped, or the component is disabled or destroyed.
  // The routine runs at once up to its first wait.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class App;
  friend class Transform;

  void Activate();    // called when the component becomes active: Awake if needed, OnEnable
  void Deactivate();  // OnDisable if it was live
  bool ShouldBeLive() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;
  int liveIndex_ = -1;  // slot in the App's live list
};

}  // namespace eng
