#pragma once
// The second piece of a furniture item, drawn just above the first (the back of a chair). It is
// a pooled object named "FurnitureChild" that lives under its slot.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/furniture_item_data.h"

namespace eng {
class SpriteRenderer;
class PolygonCollider2D;
}  // namespace eng

class FurnitureChild : public eng::Component {
 public:
  static constexpr const char* kPoolName = "FurnitureChild";

  void Init(std::shared_ptr<FurnitureItemData> item, int order);

  std::shared_ptr<FurnitureItemData> furniture;
  int defaultOrder = 0;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Ref<eng::PolygonCollider2D> polygonCollider2D;

 protected:
  void Awake() override;
};
