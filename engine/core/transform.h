#pragma once
// Position, rotation (degrees about z) and scale relative to the parent; parent/child links in
// sibling order. World values are derived through the parent chain and cached until a change.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Transform : public Component {
 public:
  Transform() = default;

  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* root();

  // Re-parents (nullptr = scene root). With worldPositionStays the world position, rotation and
  // scale are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Direct child by name, or a '/'-separated path of child names ("Bottom/slider/Image").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // Virtual so that a UI rect transform can keep its anchored position as the truth.
  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  void SetPosition(Vec3 p);
  float rotation() const;  // world degrees about z
  void SetRotation(float degrees);
  Vec3 lossyScale() const;

  const Matrix2D& localToWorld() const;
  Matrix2D worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  void Translate(Vec3 delta) { SetPosition(position() + delta); }

 protected:
  // Called when this transform's world matrix may have changed (UI layout listens).
  virtual void OnTransformChanged() {}
  virtual Matrix2D LocalMatrix() const;
  void MarkDirty();

 private:
  friend class GameObject;
  friend class App;
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Matrix2D world_{};
  mutable float worldZ_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace eng
