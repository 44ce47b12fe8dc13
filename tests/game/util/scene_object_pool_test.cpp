// The scene object pool: names, reuse, the size cap, delays and self-returning objects.
#include "game/util/scene_object_pool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

namespace {

// Checks how SceneObjectPool hands out, takes back and destroys objects, each test starting from
// the Pool fixture below. The fixture brings up a live pool with two templates and counts in built
// each object those templates make, so a test can tell a reused object from a fresh one. Tests
// then call GetObject and PutObject, read the queue length through Parked, and step or advance the
// harness where a result needs a frame or some time to pass.
struct Pool {
  Pool() {
    eng::GameObject* go = eng::GameObject::Create("SceneObjectPool");
    // The object stays inactive while the component goes on, so preloads is filled before the pool
    // starts up in the step below.
    go->SetActive(false);
    pool = go->AddComponent<SceneObjectPool>();
    pool->preloads = {Template("EventItem"), Template("DropReward")};
    go->SetActive(true);
    h.Step();  // Start preloads
  }
  ObjectTemplate Template(const std::string& name) {
    // The function captures this and counts into this very fixture, so a Pool must stay where it
    // was built. The " (copy)" suffix lets a test see that the pool renames what it hands out.
    return {name, [this, name](eng::Transform* parent) {
              ++built;
              return eng::GameObject::Create(name + " (copy)", parent);
            }};
  }
  eng::Harness h;
  SceneObjectPool* pool = nullptr;
  int built = 0;
};

TEST(SceneObjectPool, PreloadsTenOfEachAndReusesThemFirstInFirstOut) {
  Pool s;
  // Two templates with ten copies each: 2 x 10 = 20.
  EXPECT_EQ(s.built, 20);
  EXPECT_EQ(s.pool->Parked("EventItem"), 10);
  eng::GameObject* parent = eng::GameObject::Create("Home");
  eng::GameObject* first = s.pool->GetObject("EventItem", parent->transform(), 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "EventItem");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform()->parent(), parent->transform());
  EXPECT_EQ(s.built, 20);  // taken from the queue, not built
  // A delay of 0 parks the object within the call, so the checks below need no step.
  s.pool->PutObject(first, 0);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->transform()->parent(), s.pool->transform());
  // The returned object queues behind the nine still parked.
  for (int i = 0; i < 9; ++i) EXPECT_NE(s.pool->GetObject("EventItem"), first);
  EXPECT_EQ(s.pool->GetObject("EventItem"), first);
}

TEST(SceneObjectPool, AnEmptyQueueBuildsANewCopyWithTheTemplatesName) {
  Pool s;
  // Ten calls drain the preloaded queue; the next one has to build, taking the count from 20 to
  // 21.
  for (int i = 0; i < 10; ++i) s.pool->GetObject("EventItem");
  eng::GameObject* fresh = s.pool->GetObject("EventItem");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->name(), "EventItem");
  EXPECT_EQ(s.built, 21);
  EXPECT_EQ(fresh->transform()->parent(), s.pool->transform());  // no parent given

  // The template form keys by the template's name and builds from the template given.
  int ownBuilt = 0;
  // Counts in its own variable and names its object "x", so the name check below proves the
  // rename.
  ObjectTemplate own{"Bubble", [&](eng::Transform* parent) {
                       ++ownBuilt;
                       return eng::GameObject::Create("x", parent);
                     }};
  eng::GameObject* bubble = s.pool->GetObject(own, nullptr, 0);
  EXPECT_EQ(bubble->name(), "Bubble");
  s.pool->PutObject(bubble, 0);
  EXPECT_EQ(s.pool->GetObject(own, nullptr, 0), bubble);
  EXPECT_EQ(ownBuilt, 1);
  EXPECT_EQ(s.pool->GetObject("Nothing"), nullptr);
}

TEST(SceneObjectPool, AFullQueueDestroysWhatIsHandedBack) {
  Pool s;
  std::vector<eng::GameObject*> taken;
  // One more than the 50 the queue holds: ten come from the preload and 41 are built.
  for (int i = 0; i < 51; ++i) taken.push_back(s.pool->GetObject("DropReward"));
  for (int i = 0; i < 50; ++i) s.pool->PutObject(taken[i], 0);
  EXPECT_EQ(s.pool->Parked("DropReward"), 50);
  // The Ref turns false once its object is destroyed; the raw pointer in taken must not be read
  // after that.
  eng::Ref<eng::GameObject> last(taken[50]);
  s.pool->PutObject(taken[50], 0);
  s.h.Step();
  EXPECT_FALSE(last);
  EXPECT_EQ(s.pool->Parked("DropReward"), 50);

  s.pool->SetMaxCount(-4);
  EXPECT_EQ(s.pool->MaxCount(), 0);
}

TEST(SceneObjectPool, ADelayedReturnStaysVisibleUntilTheDelayHasPassed) {
  Pool s;
  eng::GameObject* go = s.pool->GetObject("DropReward");
  s.pool->PutObject(go, 1.0f);
  // 0.9 s falls short of the 1 s delay; the later 0.2 s brings the total to 1.1 s.
  s.h.Advance(0.9);
  EXPECT_TRUE(go->activeInHierarchy());
  s.h.Advance(0.2);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(s.pool->Parked("DropReward"), 10);
}

TEST(SceneObjectPool, OnlyAPositiveLifePeriodReturnsAnObjectByItself) {
  Pool s;
  eng::GameObject* zero = s.pool->GetObject("EventItem", nullptr, 0);
  eng::GameObject* negative = s.pool->GetObject("EventItem", nullptr, -1);
  eng::GameObject* timed = s.pool->GetObject("EventItem", nullptr, 0.5f);
  s.h.Advance(5);
  EXPECT_TRUE(zero->activeSelf());
  EXPECT_TRUE(negative->activeSelf());
  EXPECT_FALSE(timed->activeSelf());
  // Ten parked, three taken, one returned: 10 - 3 + 1 = 8.
  EXPECT_EQ(s.pool->Parked("EventItem"), 8);
}

TEST(SceneObjectPool, HandingTheSameObjectBackTwiceQueuesItOnce) {
  Pool s;
  eng::GameObject* go = s.pool->GetObject("EventItem");
  s.pool->PutObject(go, 0);
  // The object is already parked, so this call must change nothing: a second entry would make
  // Parked 11.
  s.pool->PutObject(go, 0);
  EXPECT_EQ(s.pool->Parked("EventItem"), 10);
  std::set<eng::GameObject*> handedOut;
  for (int i = 0; i < 10; ++i) handedOut.insert(s.pool->GetObject("EventItem"));
  EXPECT_EQ(handedOut.size(), 10u);  // no object went to two users
  EXPECT_EQ(s.built, 20);
}

TEST(SceneObjectPool, TheNewestPoolTakesTheSlot) {
  Pool s;
  eng::GameObject* second = eng::GameObject::Create("SecondPool");
  auto* newer = second->AddComponent<SceneObjectPool>();
  // No step runs in between, so the slot changes hands as the component is added.
  EXPECT_EQ(SceneObjectPool::Instance.get(), newer);
}

}  // namespace
