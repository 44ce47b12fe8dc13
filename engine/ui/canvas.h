#pragma once
// The root of a UI tree. A root canvas sizes its rect transform to the screen: with
// ScaleWithScreenSize one canvas unit is `scaleFactor()` screen pixels, interpolating (in log
// space) between matching the reference width (match 0) and the reference height (match 1); our
// canvases match height, so a taller or narrower phone than 9:16 shows a narrower canvas.
// Render modes: ScreenSpaceOverlay draws on top of every camera, in sortingOrder; ScreenSpaceCamera
// places the canvas in front of `worldCamera` and sorts with that camera's sprites by sorting layer
// and order (without a camera it behaves as an overlay).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) {
    renderMode_ = m;
    Refit();
  }
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Value of the sorting layer (higher draws later) for camera-mode canvases.
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int value) { sortingLayer_ = value; }
  // A nested canvas with its own sorting draws separately from its parent canvas.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode m) {
    scaleMode_ = m;
    Refit();
  }
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 r) {
    referenceResolution_ = r;
    Refit();
  }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) {
    match_ = m;
    Refit();
  }

  // Screen pixels per canvas unit (of the root canvas).
  float scaleFactor() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform() const;
  // The camera that maps this canvas to the screen; nullptr for an overlay.
  Camera* eventCamera() const;
  // Draw order among root canvases, assigned each frame by the renderer (higher is later).
  int renderOrder() const { return renderOrder_; }
  void SetRenderOrder(int order) { renderOrder_ = order; }

  // Fits the root rect transform to a screen of `screenSize` pixels. Called by the UI system
  // before ray casts and before drawing.
  void UpdateRoot(Vec2 screenSize);
  // UpdateRoot for the current screen (settings take effect at once).
  void Refit();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> camera_;
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  bool overrideSorting_ = false;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1080, 1920};
  float match_ = 1.0f;
  float scale_ = 1.0f;
  int renderOrder_ = 0;
};

}  // namespace eng
