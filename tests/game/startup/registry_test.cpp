/*
 * Exercises the ways a component can claim a static slot: the first live one keeps it, the latest
 * takes it over, or the first keeps it and later objects are destroyed. Claims show directly after
 * AddComponent, while destruction needs a Step to take effect. The last test applies the
 * keep-the-first rule to an object that outlives scene loads.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "game/base/ya_single_mono.h"
#include "game/startup/dont_destory_load.h"

namespace {

class FirstManager : public YaSingleMono<FirstManager> {};

class LatestManager : public eng::Component {
 public:
  static inline eng::Ref<LatestManager> Instance;

 protected:
  void Awake() override { ClaimLatest(Instance, this); }
};

class OnlyManager : public eng::Component {
 public:
  static inline eng::Ref<OnlyManager> instance;

 protected:
  void Awake() override { ClaimOrDestroy(instance, this); }
};

template <class T>
T* Make(const char* name) {
  return eng::GameObject::Create(name)->AddComponent<T>();
}

TEST(SingletonRegistry, TheFirstLiveOneWinsAndADestroyedOneCountsAsNone) {
  eng::Harness h;
  auto* first = Make<FirstManager>("A");
  auto* second = Make<FirstManager>("B");
  EXPECT_EQ(FirstManager::Instance.get(), first);
  h.Step();
  EXPECT_FALSE(second->gameObject()->destroyQueued());  // the newcomer stays, unregistered
  // Nothing here clears the slot by hand: once the step has carried out the destruction, the
  // reference reads as empty and the next manager can claim it.
  eng::GameObject::Destroy(first->gameObject());
  h.Step();
  EXPECT_FALSE(FirstManager::Instance);
  auto* third = Make<FirstManager>("C");  // e.g. a level scene's manager on the next visit
  EXPECT_EQ(FirstManager::Instance.get(), third);
}

TEST(SingletonRegistry, LatestWinsAndSelfDestroyingSlots) {
  eng::Harness h;
  Make<LatestManager>("A");
  auto* newest = Make<LatestManager>("B");
  EXPECT_EQ(LatestManager::Instance.get(), newest);

  auto* only = Make<OnlyManager>("A");
  auto* copy = Make<OnlyManager>("B");
  // Taken before the step because the raw copy pointer must not be used once its object is gone.
  eng::Ref<eng::GameObject> copyObject(copy->gameObject());
  EXPECT_EQ(OnlyManager::instance.get(), only);
  h.Step();
  EXPECT_FALSE(copyObject);
  EXPECT_EQ(OnlyManager::instance.get(), only);
}

TEST(SingletonRegistry, OnlyTheFirstKeptObjectSurvivesSceneLoads) {
  eng::Harness h;
  h.app().scenes().Register("Assets/Scenes/a.scene", [](eng::Scene&) {
    eng::GameObject::Create("Keeper")->AddComponent<DontDestoryLoad>();
  });
  h.app().scenes().Register("Assets/Scenes/b.scene", [](eng::Scene&) {});
  eng::SceneManager::LoadSceneAsync("a");
  h.Step(2);
  eng::SceneManager::LoadSceneAsync("b");
  h.Step(2);
  eng::SceneManager::LoadSceneAsync("a");  // brings a second keeper, which goes
  h.Step(2);
  // Both counts matter: one kept root alone would not show whether the second keeper was destroyed
  // or merely left behind in scene a.
  auto kept = h.app().scenes().dontDestroyScene()->GetRootGameObjects();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->name(), "Keeper");
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->rootCount(), 0);
  EXPECT_TRUE(DontDestoryLoad::isDontDestroyOnLoad);
}

}  // namespace
