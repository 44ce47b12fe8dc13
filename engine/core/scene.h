#pragma once
// Scenes: built by registered builder functions keyed by address, loaded whole or additively on a
// later frame, unloaded with all their objects and the resources they hold.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/callbacks.h"

namespace eng {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Handle of a load or unload. Completed callbacks run on the frame the operation finishes (at
// once if it has already finished).
class SceneOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Scene the load produced; nullptr before completion and once the scene has been unloaded.
  Scene* scene() const { return scene_; }
  // False once released (the scene it loaded has been unloaded, or Release was called).
  bool valid() const { return valid_; }
  bool failed() const { return failed_; }
  const std::string& address() const { return address_; }
  // With false, a load stops at 0.9 until switched back on.
  bool allowSceneActivation = true;
  void OnCompleted(std::function<void(SceneOperation&)> fn);
  void Release();

 private:
  friend class SceneManager;
  std::string address_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  bool unload_ = false;
  bool done_ = false;
  bool failed_ = false;
  bool valid_ = true;
  float progress_ = 0;
  uint64_t requestFrame_ = 0;
  Scene* scene_ = nullptr;
  Scene* unloadTarget_ = nullptr;
  std::vector<std::function<void(SceneOperation&)>> completed_;
};
using SceneHandle = std::shared_ptr<SceneOperation>;

class Scene {
 public:
  const std::string& name() const { return name_; }
  const std::string& address() const { return address_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // Work to do when the scene is unloaded (release downloaded packages, cached assets ...).
  void AddUnloadAction(std::function<void()> fn) { unloadActions_.push_back(std::move(fn)); }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::string address_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
  std::vector<std::function<void()>> unloadActions_;
  std::weak_ptr<SceneOperation> loadOp_;
};

using SceneBuilder = std::function<void(Scene&)>;

// Owned by the App; reached through the static facade below.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // "Assets/Scenes/<short name>.scene"
  static std::string AddressOf(const std::string& shortName);
  void Register(const std::string& address, SceneBuilder builder);
  bool IsRegistered(const std::string& address) const;

  SceneHandle LoadAsync(const std::string& addressOrName, LoadSceneMode mode);
  SceneHandle UnloadAsync(Scene* scene);
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;
  std::vector<Scene*> loadedScenes() const;
  Scene* dontDestroyScene() const { return dontDestroy_.get(); }
  // The scene new root objects go to (the one being built, else the active one).
  Scene* targetScene() const { return building_ ? building_ : active_; }

  Callbacks<Scene*, LoadSceneMode> sceneLoaded;
  Callbacks<Scene*> sceneUnloaded;

  // Frame phase, called by the App.
  void ProcessOperations(uint64_t frame);
  // After deferred destruction: drop scenes whose unload finished.
  void FinishUnloads();
  void DestroyAll();

  // Static facade over the current App's manager.
  static SceneHandle LoadSceneAsync(const std::string& addressOrName,
                                    LoadSceneMode mode = LoadSceneMode::Single);
  static SceneHandle UnloadSceneAsync(Scene* scene);
  static Scene* GetActiveScene();

 private:
  void Build(const SceneHandle& op);
  void BeginUnload(Scene* scene);
  static void Complete(SceneOperation& op);
  std::string Resolve(const std::string& addressOrName) const;

  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroy_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<SceneHandle> pending_;
  std::vector<std::pair<Scene*, SceneHandle>> unloading_;
};

}  // namespace eng
