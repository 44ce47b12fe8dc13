/*
 * Recycles scene objects through one queue per name. Take reuses the oldest parked object that
 * still exists and otherwise builds a copy from the template, if there is one. Objects come back
 * through PutObject, which chooses between parking and destroying, and the ParkLater coroutine
 * carries that out after the delay. The way back is keyed by the object's own name, so an object
 * must not be renamed while in use. Start preloads from `preloads`, which has to be filled before
 * then.
 */
#include "game/util/scene_object_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"

void SceneObjectPool::Awake() {
  Instance = this;
  pool.clear();
}

void SceneObjectPool::Start() {
  for (const ObjectTemplate& prefab : preloads) Preload(prefab, kPreloadCopies);
}

// Counts live objects only, so the result can be smaller than the queue when parked objects were
// destroyed elsewhere.
int SceneObjectPool::Parked(const std::string& name) const {
  auto it = pool.find(name);
  if (it == pool.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const eng::Ref<eng::GameObject>& r) { return r; }));
}

const ObjectTemplate* SceneObjectPool::FindPreload(const std::string& name) const {
  for (const ObjectTemplate& prefab : preloads)
    if (prefab.name == name) return &prefab;
  return nullptr;
}

// Sets the template's name whatever the builder called the object, because PutObject and Park find
// the queue by that name.
eng::GameObject* SceneObjectPool::MakeCopy(const ObjectTemplate& prefab, eng::Transform* parent) {
  if (!prefab.build) return nullptr;
  eng::GameObject* copy = prefab.build(parent ? parent : transform());
  if (copy) copy->SetName(prefab.name);
  return copy;
}

// Adds to what is already parked and does not look at `maxCount`. The first failed build ends the
// loop.
void SceneObjectPool::Preload(const ObjectTemplate& prefab, int number) {
  auto& queue = pool[prefab.name];
  for (int i = 0; i < number; ++i) {
    eng::GameObject* copy = MakeCopy(prefab, transform());
    if (!copy) return;
    copy->SetActive(false);
    queue.push_back(copy);
  }
}

eng::GameObject* SceneObjectPool::GetObject(const std::string& name, eng::Transform* parent,
                                            float lifePeriod) {
  return Take(name, FindPreload(name), parent, lifePeriod);
}

eng::GameObject* SceneObjectPool::GetObject(const ObjectTemplate& prefab, eng::Transform* parent,
                                            float lifePeriod) {
  pool.try_emplace(prefab.name);
  return Take(prefab.name, &prefab, parent, lifePeriod);
}

eng::GameObject* SceneObjectPool::Take(const std::string& name, const ObjectTemplate* prefab,
                                       eng::Transform* parent, float lifePeriod) {
  eng::Transform* under = parent ? parent : transform();
  eng::GameObject* obj = nullptr;
  if (auto it = pool.find(name); it != pool.end()) {
    auto& queue = it->second;
    while (!queue.empty() && !obj) {
      obj = queue.front().get();  // a parked object destroyed meanwhile reads as empty
      queue.pop_front();
    }
  }
  if (obj) {
    obj->transform()->SetParent(under, false);
    obj->SetActive(true);
  } else if (prefab) {
    obj = MakeCopy(*prefab, under);
  }
  if (!obj) {
    eng::LogError("SceneObjectPool: no object or template named " + name);
    return nullptr;
  }
  if (lifePeriod > 0) PutObject(obj, lifePeriod);
  return obj;
}

void SceneObjectPool::PutObject(eng::GameObject* obj, float delay) {
  if (!obj) return;
  // Decided now, before the delay, from the queue's present length; entries whose object is gone
  // count too. With a maximum of 0 nothing is kept.
  const bool keep = static_cast<int>(pool[obj->name()].size()) < maxCount;
  StartCoroutine(ParkLater(obj, delay, keep));
}

// Holds a Ref across the wait, so an object destroyed meanwhile reads as null and is left alone.
eng::Routine SceneObjectPool::ParkLater(eng::Ref<eng::GameObject> obj, float delay, bool keep) {
  if (delay > 0) co_await eng::WaitForSeconds(delay);
  eng::GameObject* go = obj.get();
  if (!go) co_return;
  if (keep)
    Park(go);
  else
    eng::GameObject::Destroy(go);
}

void SceneObjectPool::Park(eng::GameObject* obj) {
  auto& queue = pool[obj->name()];
  // Handing the same object back twice must not queue it twice, or two users would get it.
  for (const auto& parked : queue)
    if (parked.get() == obj) return;
  obj->SetActive(false);
  obj->transform()->SetParent(transform(), false);
  queue.push_back(obj);
}
