/*
 * Creates game objects, keeps their active state consistent down the hierarchy and hands them over
 * for destruction. The App owns the objects, while scenes and transforms link them by plain
 * pointers: a root is listed in its scene's roots_, a child in its parent's children_. activeSelf_
 * is the object's own switch, and activeInHierarchy_ caches the result of combining it with the
 * parent's state. Creating, finding and destroying objects all need a current App.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

// The transform goes straight into components_ instead of through Attach, so creation runs no
// hooks. The active state can therefore be copied from the parent without calling PropagateActive.
GameObject* GameObject::CreateInternal(std::string name, Transform* parent,
                                       std::unique_ptr<Transform> transform) {
  App* app = App::Current();
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  transform->gameObject_ = go;
  transform->awoken_ = true;  // a transform has no hooks of its own
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  app->Register(std::move(owned));
  if (parent) {
    go->scene_ = parent->gameObject()->scene_;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    go->scene_ = app->scenes().targetScene();
    if (go->scene_) go->scene_->roots_.push_back(go);
  }
  return go;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // The back pointer and the list entry are set first, so hooks can already reach the object and
  // its other components. On an inactive object activation waits for PropagateActive.
  if (activeInHierarchy_) raw->Activate();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  // A root counts as having an active parent. Under an inactive parent, SetActive(true) only
  // records activeSelf_, and the object comes on when the parent does.
  bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
  PropagateActive(parentActive);
}

void GameObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged result means nothing below is affected, so the walk stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Hooks may add or remove components and children; walk copies.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& c : comps) {
    if (!c || c->destroyed_) continue;
    // A hook may switch this object off again during the walk. The nested call has then already
    // deactivated the components, so the remaining ones must not be activated.
    if (now && activeInHierarchy_)
      c->Activate();
    else if (!now)
      c->Deactivate();
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
  // Skips children that a hook destroyed or moved to another parent, and passes on the state as it
  // is now, not as it was when the walk began.
  for (auto& k : kids)
    if (k && k->transform_->parent() == transform_) k->PropagateActive(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* t : transform_->children()) t->gameObject()->SetSceneRecursive(scene);
}

void GameObject::Destroy(GameObject* go) {
  if (!go || go->destroyQueued_) return;
  App::Current()->QueueDestroy(go);
}

void GameObject::Destroy(Component* c) {
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    LogError("A Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  App::Current()->QueueDestroy(c);
}

namespace {
// Holds a delayed destruction as an invoke on a hidden helper component.
class DelayedDestroy : public Component {};
}  // namespace

void GameObject::Destroy(GameObject* go, float delaySeconds) {
  if (!go) return;
  if (delaySeconds <= 0) return Destroy(go);
  auto* helper = go->AddComponent<DelayedDestroy>();
  Ref<GameObject> ref(go);
  helper->Invoke("Destroy", delaySeconds, [ref] {
    // The object may have been destroyed by other means before the delay ends, so the reference is
    // tested first.
    if (ref) Destroy(ref.get());
  });
}

namespace {
GameObject* FindIn(GameObject* go, std::string_view name) {
  // An inactive or queued object hides its whole subtree from the search.
  if (!go->activeInHierarchy() || go->destroyQueued()) return nullptr;
  if (go->name() == name) return go;
  for (Transform* t : go->transform()->children())
    if (GameObject* f = FindIn(t->gameObject(), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  SceneManager& sm = App::Current()->scenes();
  std::vector<Scene*> scenes = sm.loadedScenes();
  // Searched last, so a match in a loaded scene wins over a persistent object of the same name.
  scenes.push_back(sm.dontDestroyScene());
  for (Scene* s : scenes)
    for (GameObject* root : s->GetRootGameObjects())
      if (GameObject* f = FindIn(root, name)) return f;
  return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->transform_->parent()) {
    LogWarning("DontDestroyOnLoad only works for root objects: " + go->name_);
    return;
  }
  Scene* target = App::Current()->scenes().dontDestroyScene();
  if (go->scene_ == target) return;
  // Only roots appear in roots_, so the children need just their scene_ pointer changed.
  if (go->scene_) std::erase(go->scene_->roots_, go);
  target->roots_.push_back(go);
  go->SetSceneRecursive(target);
}

}  // namespace eng
