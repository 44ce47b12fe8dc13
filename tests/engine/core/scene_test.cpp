/*
 * Follows scenes from an asynchronous load to their removal. The fixture registers two builders by
 * address, and the tests load them by name, step the harness and check the operation, the active
 * scene and the live objects. Two counters, raised by destroyed markers and by an unload action,
 * show that unloading cleans up exactly what belongs to the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

// Counts its own destruction into an int of the fixture, which outlives the object.
struct Marker : Component {
  int* destroyed;
  explicit Marker(int* d) : destroyed(d) {}
  void OnDestroy() override { ++*destroyed; }
};

class SceneTest : public ::testing::Test {
 protected:
  Harness h;
  int destroyed = 0;
  int released = 0;
  void SetUp() override {
    // The builder does not run here but when a load is carried out; what it creates becomes part
    // of that scene.
    h.app().scenes().Register(SceneManager::AddressOf("main"), [this](Scene&) {
      GameObject::Create("MainRoot")->AddComponent<Marker>(&destroyed);
    });
    h.app().scenes().Register(SceneManager::AddressOf("level"), [this](Scene& s) {
      auto* root = GameObject::Create("LevelRoot");
      root->AddComponent<Marker>(&destroyed);
      // Piece hangs under LevelRoot, so the level adds two objects but only one root.
      GameObject::Create("Piece", root->transform())->AddComponent<Marker>(&destroyed);
      s.AddUnloadAction([this] { ++released; });
    });
  }
};

TEST_F(SceneTest, LoadsCompleteOnALaterFrame) {
  auto op = SceneManager::LoadSceneAsync("main");
  bool called = false;
  // The callback already sees the finished scene, not a null one.
  op->OnCompleted([&](SceneOperation& o) { called = o.scene() != nullptr; });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("MainRoot"), nullptr);
  h.Step();
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(called);
  EXPECT_EQ(SceneManager::GetActiveScene(), op->scene());
  EXPECT_EQ(op->scene()->name(), "main");
  EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadAndUnloadLeavesNothingAndReleasesTheHandle) {
  SceneManager::LoadSceneAsync("main");
  h.Step();
  size_t before = h.app().objectCount();
  auto level = SceneManager::LoadSceneAsync("level", LoadSceneMode::Additive);
  h.Step();
  ASSERT_TRUE(level->isDone());
  Scene* scene = level->scene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(h.app().objectCount(), before + 2);
  EXPECT_NE(SceneManager::GetActiveScene(), scene);  // additive does not take over
  EXPECT_EQ(scene->rootCount(), 1);

  auto unload = SceneManager::UnloadSceneAsync(scene);
  h.Step(2);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(h.app().objectCount(), before);
  // Only the level's two markers; the one in "main" is still alive.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(released, 1);
  // The operation is still held here, but it must no longer hand out the unloaded scene.
  EXPECT_FALSE(level->valid());
  EXPECT_EQ(level->scene(), nullptr);
  EXPECT_EQ(h.app().scenes().GetSceneByName("level"), nullptr);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
  SceneManager::LoadSceneAsync("main");
  h.Step();
  auto* keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  // Without a mode the load replaces the loaded scenes.
  SceneManager::LoadSceneAsync("level");
  h.Step(2);
  EXPECT_EQ(GameObject::Find("MainRoot"), nullptr);
  EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  // MainRoot's marker alone; Keeper carries none.
  EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
  auto op = SceneManager::LoadSceneAsync("main");
  // Must be set before the first step, which would otherwise complete the load.
  op->allowSceneActivation = false;
  h.Step(3);
  EXPECT_FALSE(op->isDone());
  // A held load stops at 0.9 however many frames pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, UnknownSceneFailsCleanly) {
  // Has to exist before the load, because the error is logged during the call.
  LogCapture cap;
  auto op = SceneManager::LoadSceneAsync("nowhere");
  // An unknown name fails at once, without a frame.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "nowhere"));
}

}  // namespace
