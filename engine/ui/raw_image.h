#pragma once
// A texture drawn in a UI rect without a sprite (captured photos, downloaded pictures): `uvRect`
// picks the part of the texture shown, in 0..1 with (0, 0) at the lower-left.
#include <memory>

#include "engine/ui/graphic.h"

namespace eng {

class Texture;

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t);
  Rect uvRect() const { return uvRect_; }
  void SetUVRect(Rect r);
  void SetNativeSize();
  Vec2 preferredSize() const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace eng
