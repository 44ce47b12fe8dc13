#pragma once
// The draw orders a doorway gives an NPC: one while it is inside the room, one outside.
struct OrderLayerData {
  int enterOrderLayer = 0;
  int exitOrderLayer = 0;
};
