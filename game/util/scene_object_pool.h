#pragma once
// One pool of reusable scene objects, keyed by name (the name of the template a copy was made
// from). Taking an object reparents and activates it; handing it back deactivates it and parks it
// under the pool, after an optional delay during which it stays visible. A handed-back object
// keeps whatever state its user left on it, so users set an object up fully each time.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/util/object_template.h"

class SceneObjectPool : public eng::Component {
 public:
  // The newest pool created.
  static inline eng::Ref<SceneObjectPool> Instance;
  static constexpr int kPreloadCopies = 10;
  static constexpr int kDefaultMaxCount = 50;

  // Templates preloaded when the scene starts (set by the scene).
  std::vector<ObjectTemplate> preloads;
  // Parked objects per name, oldest first.
  std::map<std::string, std::deque<eng::Ref<eng::GameObject>>> pool;

  int MaxCount() const { return maxCount; }
  void SetMaxCount(int count) { maxCount = count < 0 ? 0 : count; }

  // A parked object of that name, or a new copy of the preload template of that name; nullptr
  // (and a log line) when there is neither. Placed under `parent` (the pool when null). With
  // `lifePeriod` > 0 it comes back to the pool by itself after that many seconds.
  eng::GameObject* GetObject(const std::string& name, eng::Transform* parent = nullptr,
                             float lifePeriod = 0);
  // The same keyed by the template's name; a fresh copy comes from `prefab` itself.
  eng::GameObject* GetObject(const ObjectTemplate& prefab, eng::Transform* parent = nullptr,
                             float lifePeriod = 0);
  // Parks `obj` after `delay` seconds, or destroys it then when its queue is already full.
  void PutObject(eng::GameObject* obj, float delay = 0);
  // Makes `number` parked copies of the template.
  void Preload(const ObjectTemplate& prefab, int number);

  // Number of parked objects of that name.
  int Parked(const std::string& name) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::GameObject* Take(const std::string& name, const ObjectTemplate* prefab,
                        eng::Transform* parent, float lifePeriod);
  const ObjectTemplate* FindPreload(const std::string& name) const;
  eng::GameObject* MakeCopy(const ObjectTemplate& prefab, eng::Transform* parent);
  void Park(eng::GameObject* obj);
  eng::Routine ParkLater(eng::Ref<eng::GameObject> obj, float delay, bool keep);

  int maxCount = kDefaultMaxCount;
};
