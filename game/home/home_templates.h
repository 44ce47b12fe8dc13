#pragma once
// The objects the home is made of, as the scene places them: a furniture slot, an area with its
// lock sign, and the pooled "FurnitureChild" and "EventItem" pieces.
#include "game/util/object_template.h"

namespace home_templates {

constexpr const char* kMarkerSprite = "Assets/ProjectRes/Home/area_marker.png";
// The lock sign draws above every piece of furniture.
constexpr int kMarkerOrder = 1000;

ObjectTemplate Slot();
ObjectTemplate Area();
ObjectTemplate FurnitureChildPiece();
ObjectTemplate EventItem();

}  // namespace home_templates
