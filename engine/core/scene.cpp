/*
 * Queues scene loads and unloads and carries them out on a later frame. LoadAsync and UnloadAsync
 * append an operation to pending_; ProcessOperations then builds the requested scene or starts
 * tearing one down. Unloading has two stages: BeginUnload clears loaded_ and queues the root
 * objects for destruction, and FinishUnloads drops the scene once its root list is empty.
 * FinishUnloads therefore has to run after deferred destruction, or the scene stays until its next
 * call.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> fn) {
  if (done_)
    fn(*this);
  else
    completed_.push_back(std::move(fn));
}

void SceneOperation::Release() {
  valid_ = false;
  scene_ = nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (GameObject* g : roots_)
    if (!g->destroyQueued()) out.push_back(g);
  return out;
}

// The DontDestroyOnLoad scene is kept outside scenes_, so a Single load, which unloads the scenes
// it finds there, passes it by.
SceneManager::SceneManager() {
  dontDestroy_ = std::make_unique<Scene>();
  dontDestroy_->name_ = "DontDestroyOnLoad";
  dontDestroy_->loaded_ = true;
  auto initial = std::make_unique<Scene>();
  initial->name_ = "Untitled";
  initial->loaded_ = true;
  active_ = initial.get();
  scenes_.push_back(std::move(initial));
}

SceneManager::~SceneManager() = default;

std::string SceneManager::AddressOf(const std::string& shortName) {
  return "Assets/Scenes/" + shortName + ".scene";
}

void SceneManager::Register(const std::string& address, SceneBuilder builder) {
  builders_[address] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& address) const {
  return builders_.count(Resolve(address)) > 0;
}

// A registered full address wins; otherwise the input is taken as a short name, so Main becomes
// Assets/Scenes/Main.scene, whether or not that is registered.
std::string SceneManager::Resolve(const std::string& addressOrName) const {
  if (builders_.count(addressOrName)) return addressOrName;
  return AddressOf(addressOrName);
}

SceneHandle SceneManager::LoadAsync(const std::string& addressOrName, LoadSceneMode mode) {
  auto op = std::make_shared<SceneOperation>();
  op->address_ = Resolve(addressOrName);
  op->mode_ = mode;
  op->requestFrame_ = App::Current()->time().frameCount;
  if (!builders_.count(op->address_)) {
    LogError("Scene not found: " + addressOrName);
    op->failed_ = true;
    op->valid_ = false;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  pending_.push_back(op);
  return op;
}

SceneHandle SceneManager::UnloadAsync(Scene* scene) {
  auto op = std::make_shared<SceneOperation>();
  op->unload_ = true;
  op->requestFrame_ = App::Current()->time().frameCount;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (!scene || it == scenes_.end() || !scene->loaded_) {
    LogError("UnloadSceneAsync: the scene is not loaded");
    op->failed_ = true;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  op->address_ = scene->address_;
  op->unloadTarget_ = scene;
  pending_.push_back(op);
  return op;
}

void SceneManager::SetActiveScene(Scene* scene) {
  if (scene && scene->loaded_ && scene != dontDestroy_.get()) active_ = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->loaded_ && (s->name_ == name || s->address_ == name)) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  return out;
}

void SceneManager::Complete(SceneOperation& op) {
  op.done_ = true;
  op.progress_ = 1;
  // The list is moved out so the callbacks, with whatever they capture, are freed on return; one
  // that captures its own handle would otherwise keep the operation alive.
  auto callbacks = std::move(op.completed_);
  op.completed_.clear();
  for (auto& fn : callbacks) fn(op);
}

void SceneManager::ProcessOperations(uint64_t frame) {
  // Operations complete on a frame after the one that asked for them, in request order.
  std::vector<SceneHandle> ready;
  std::vector<SceneHandle> waiting;
  for (auto& op : pending_) {
    // Requested on frame 10, an operation is held while frame is 10 and can be ready from 11.
    if (op->requestFrame_ >= frame) {
      waiting.push_back(op);
      continue;
    }
    if (!op->unload_ && !op->allowSceneActivation) {
      op->progress_ = 0.9f;
      waiting.push_back(op);
      continue;
    }
    ready.push_back(op);
  }
  // pending_ is replaced before anything is built, so requests made by builders or callbacks join
  // the queue for a later call.
  pending_ = std::move(waiting);
  for (auto& op : ready) {
    if (op->unload_) {
      Scene* s = op->unloadTarget_;
      // Two unloads of one scene can be queued together; the second finds it no longer loaded and
      // just waits for the same teardown.
      bool stillLoaded = std::any_of(scenes_.begin(), scenes_.end(),
                                     [&](auto& p) { return p.get() == s && s->loaded_; });
      if (stillLoaded) BeginUnload(s);
      unloading_.push_back({s, op});
    } else {
      Build(op);
    }
  }
}

void SceneManager::Build(const SceneHandle& handle) {
  SceneOperation& op = *handle;
  if (op.mode_ == LoadSceneMode::Single) {
    // The old scenes are unloaded before the new one joins scenes_, or this loop would unload it
    // too.
    for (auto& s : scenes_)
      if (s->loaded_) BeginUnload(s.get());
  }
  auto scene = std::make_unique<Scene>();
  Scene* raw = scene.get();
  raw->address_ = op.address_;
  std::string name = op.address_;
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  // Assets/Scenes/Main.scene gives Main; a bare .scene has exactly 6 characters and is kept whole.
  if (name.size() > 6 && name.ends_with(".scene")) name.resize(name.size() - 6);
  raw->name_ = name;
  raw->loaded_ = true;
  raw->loadOp_ = handle;
  scenes_.push_back(std::move(scene));
  Scene* previousBuilding = building_;
  // targetScene() prefers building_, so root objects made by the builder land in this scene
  // although it is not active yet.
  building_ = raw;
  builders_[op.address_](*raw);
  building_ = previousBuilding;
  if (op.mode_ == LoadSceneMode::Single || !active_ || !active_->loaded_) active_ = raw;
  op.scene_ = raw;
  sceneLoaded.Invoke(raw, op.mode_);
  Complete(op);
}

void SceneManager::BeginUnload(Scene* scene) {
  if (!scene->loaded_) return;
  scene->loaded_ = false;
  for (GameObject* g : scene->roots_) GameObject::Destroy(g);
  if (active_ == scene) active_ = nullptr;
}

void SceneManager::FinishUnloads() {
  // Scenes that are no longer loaded and whose objects are gone are dropped.
  for (auto it = scenes_.begin(); it != scenes_.end();) {
    Scene* s = it->get();
    if (!s->loaded_ && s->roots_.empty()) {
      auto actions = std::move(s->unloadActions_);
      for (auto& fn : actions) fn();
      sceneUnloaded.Invoke(s);
      if (auto op = s->loadOp_.lock()) op->Release();
      // The scene is freed just below, and a later one could be allocated at the same address, so
      // waiting operations must not keep the pointer.
      for (auto& [target, op] : unloading_)
        if (target == s) target = nullptr;
      it = scenes_.erase(it);
    } else {
      ++it;
    }
  }
  // The replacement, the earliest scene in the list that is still loaded, is chosen before the
  // completion callbacks run, so they already see it as active.
  if (!active_) {
    for (auto& s : scenes_)
      if (s->loaded_) {
        active_ = s.get();
        break;
      }
  }
  for (auto it = unloading_.begin(); it != unloading_.end();) {
    if (it->first == nullptr || std::none_of(scenes_.begin(), scenes_.end(),
                                             [&](auto& s) { return s.get() == it->first; })) {
      Complete(*it->second);
      it = unloading_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneManager::DestroyAll() {
  for (auto& s : scenes_) BeginUnload(s.get());
  for (GameObject* g : dontDestroy_->roots_) GameObject::Destroy(g);
}

SceneHandle SceneManager::LoadSceneAsync(const std::string& addressOrName, LoadSceneMode mode) {
  return App::Current()->scenes().LoadAsync(addressOrName, mode);
}
SceneHandle SceneManager::UnloadSceneAsync(Scene* scene) {
  return App::Current()->scenes().UnloadAsync(scene);
}
Scene* SceneManager::GetActiveScene() {
  return App::Current()->scenes().activeScene();
}

}  // namespace eng
