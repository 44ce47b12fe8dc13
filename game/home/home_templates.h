#pragma once
// The objects the home is made of, as the scene places them: a furniture slot, an area with its
// lock sign, and the pooled "FurnitureChild" and "EventItem" pieces.
#include "game/util/object_template.h"

namespace home_templates {

constexpr const char* kMarkerSprite = "Assets/ProjectRes/Home/area_marker.png";
// The lock sign draws above every piece of furniture.
constexpr int kMarkerOrder = 1000;

// Object layers of the home for the path-finding scan: furniture blocks walkers, a locked area's
// floor is not ground until the area opens (then it moves to layer 0, the walkable ground).
constexpr int kFurnitureLayer = 8;
constexpr const char* kFurnitureLayerName = "Furniture";
constexpr int kLockedFloorLayer = 9;
// Furniture walkers step over (rugs, mats): neither ground nor obstacle.
constexpr int kFlatFurnitureLayer = 10;
// Names the layers (the scene calls it once).
void DeclareLayers();

ObjectTemplate Slot();
ObjectTemplate Area();
ObjectTemplate FurnitureChildPiece();
ObjectTemplate EventItem();

}  // namespace home_templates
