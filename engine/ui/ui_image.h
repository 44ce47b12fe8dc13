#pragma once
// A sprite drawn in a UI rect, tinted by the graphic colour (the UI "image"; eng::Image is the
// pixel buffer).
//   Simple: the sprite stretched over the rect (or fitted inside it with preserveAspect).
//   Sliced: nine-patch; `border` (left, bottom, right, top in sprite pixels) keeps the corners
//           unscaled.
//   Filled: only `fillAmount` (0..1) of the picture shows, growing from `fillOrigin`:
//     Horizontal  origin 0 left, 1 right;   Vertical  origin 0 bottom, 1 top;
//     Radial360   origin 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise unless told
//     otherwise.
#include <memory>

#include "engine/render/radial_fill.h"
#include "engine/ui/graphic.h"

namespace eng {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class UiImage : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  ImageType type() const { return type_; }
  void SetType(ImageType t);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  SliceBorder border() const { return border_; }
  void SetBorder(SliceBorder b);

  // Sizes the rect to the sprite's pixel size (in UI units: sprite pixels at one unit each).
  void SetNativeSize();
  Vec2 preferredSize() const override;
  // A hit must land on the visible part of a filled image.
  bool IsRaycastLocationValid(Vec2 localPoint) const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

 private:
  Rect DrawRect(const Rect& rect) const;
  void Simple(UiMesh& m, const Rect& r);
  void Sliced(UiMesh& m, const Rect& r, float pixelsPerUnit);
  void Filled(UiMesh& m, const Rect& r);

  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  SliceBorder border_;
};

}  // namespace eng
