#pragma once
// Base of everything a canvas draws (images, raw images, texts). A graphic builds its mesh in its
// own rect's local space when something it depends on changes; the canvas renderer transforms and
// tints it each frame. The graphic's colour is applied at draw time, so colour and alpha tweens do
// not rebuild meshes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  // A second multiplier owned by widgets (a button's pressed tint), kept apart from the colour
  // that game code sets.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  // Whether the graphic ray caster can hit it. Transparent graphics are hit too.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;
  // The nearest canvas up the hierarchy (this object included).
  Canvas* canvas() const;

  // Current geometry for a canvas that maps one UI unit to `pixelsPerUnit` screen pixels.
  const UiMesh& GetMesh(float pixelsPerUnit);
  void SetVerticesDirty() { dirty_ = true; }

  // A further hit test in local space after the rectangle test (e.g. a fill's shape).
  virtual bool IsRaycastLocationValid(Vec2 /*localPoint*/) const { return true; }
  // Size the content would like (UI units); layout groups and fitters read it.
  virtual Vec2 preferredSize() const { return {0, 0}; }
  // Text shown by the graphic, for the automation dump; empty for pictures.
  virtual std::string displayText() const { return {}; }

 protected:
  virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) = 0;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  bool dirty_ = true;
  Rect builtRect_{};
  float builtScale_ = 0;
  UiMesh mesh_;
};

}  // namespace eng
