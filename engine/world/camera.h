#pragma once
// An orthographic 2D camera. It looks down +z from its transform's position (rotation and scale of
// the transform are ignored: world cameras here never roll). `orthographicSize` is half the height
// of its view in world units; the width follows the aspect of its viewport on the screen.
// Screen points are pixels of the game screen (eng::Screen), origin bottom-left, y up.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Nothing };

// A ray from the camera through a screen point: in 2D it starts at the picked world point on the
// camera's plane and runs along +z.
struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  // The first enabled camera tagged "MainCamera" (lowest depth first); nullptr when none.
  static Camera* main();
  // Every enabled camera, lowest depth first (ties in the order they were enabled).
  static std::vector<Camera*> allCameras();

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Cameras draw from low to high depth; a higher one is on top and gets input first.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  // Bit i set: objects on layer i are drawn (and picked by this camera's ray caster).
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask_ & (1u << layer)) != 0;
  }
  // Normalised viewport (0..1 of the screen, origin bottom-left).
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }

  // The viewport in screen pixels for the current screen size, or a given one.
  Rect pixelRect() const;
  Rect PixelRectFor(Vec2 screenSize) const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height of the viewport

  // World units per screen pixel.
  float WorldUnitsPerPixel() const;
  // The part of the world the camera sees (world units).
  Rect WorldViewRect() const;

  // z of the result is the distance in front of the camera (world z minus camera z).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // z of the input is the distance in front of the camera; the result lies at camera z plus it.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  // Affine maps between world xy and screen pixels for a screen of `screenSize` pixels.
  Matrix2D WorldToScreenMatrix(Vec2 screenSize) const;
  Matrix2D ScreenToWorldMatrix(Vec2 screenSize) const {
    return WorldToScreenMatrix(screenSize).Inverse();
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  float depth_ = 0;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_ = Color::Rgba8(49, 77, 121);
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  Rect rect_{0, 0, 1, 1};
};

}  // namespace eng
