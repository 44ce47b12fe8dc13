/*
 * Keeps the parent and child links of a transform tree and turns local position, rotation and
 * scale into world values. Writes go through the local setters, which mark the cached world matrix
 * stale down the tree; the next read of localToWorld rebuilds it from the parent chain. A
 * transform without a parent is listed among the roots of its scene instead, so re-parenting also
 * passes scene and active state on to the game object.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Counts the transform as its own child, which lets SetParent refuse the transform itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  GameObject* go = gameObject();
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  } else if (go->scene_) {
    std::erase(go->scene_->roots_, go);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    LogError("SetParent would make " + gameObject()->name() + " its own ancestor");
    return;
  }
  // World values are read before the links change, since afterwards they would be derived from the
  // new parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  GameObject* go = gameObject();
  DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    if (go->scene_ != parent->gameObject()->scene_)
      go->SetSceneRecursive(parent->gameObject()->scene_);
  } else if (go->scene_) {
    go->scene_->roots_.push_back(go);
  }
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // A zero parent scale cannot be divided out, so the world scale is then taken as the local
    // one. World 2 under parent 4 gives local 0.5.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
  go->PropagateActive(parentActive);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  GameObject* go = gameObject();
  if (!go->scene_) return 0;
  auto& roots = go->scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), go) - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T>& v, T item, int index) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it == v.end()) return;
  v.erase(it);
  // Clamped after the erase, so the index counts positions without the item: moving A to 1 in A,
  // B, C gives B, A, C, and a huge index means the end.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveTo(parent_->children_, this, index);
  } else if (gameObject()->scene_) {
    MoveTo(gameObject()->scene_->roots_, gameObject(), index);
  }
  OnTransformChanged();
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

// Empty parts are skipped, so a//b finds the same as a/b. The first child with a matching name is
// followed without trying later ones of that name; an empty path or a missing part gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

void Transform::MarkDirty() {
  // A dirty transform has only dirty descendants, because localToWorld cleans the parent before
  // the child. The walk can therefore stop here; a clean child under a dirty parent would keep an
  // outdated matrix.
  if (!dirty_) {
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
  }
  OnTransformChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Matrix2D Transform::LocalMatrix() const {
  return Matrix2D::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
}

const Matrix2D& Transform::localToWorld() const {
  if (dirty_) {
    Matrix2D local = LocalMatrix();
    if (parent_) {
      // Must come before the next line: this call also refreshes the parent's worldZ_.
      world_ = parent_->localToWorld() * local;
      worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
      world_ = local;
      worldZ_ = localPosition_.z;
    }
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Matrix2D& m = localToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
  if (parent_) {
    Vec2 local = parent_->localToWorld().Inverse().MultiplyPoint(p.xy());
    SetLocalPosition({local.x, local.y, p.z - parent_->position().z});
  } else {
    SetLocalPosition(p);
  }
}

// Sums the angles up the chain without wrapping: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale_);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec2 w = localToWorld().MultiplyPoint(local.xy());
  return {w.x, w.y, worldZ_ + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec2 l = localToWorld().Inverse().MultiplyPoint(world.xy());
  return {l.x, l.y, world.z - position().z};
}

}  // namespace eng
