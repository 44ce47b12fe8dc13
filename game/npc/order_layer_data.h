#pragma once
// The draw orders a doorway gives an NPC: one while it is inside the room, one outside.
struct OrderLayerData {
  int enterOrderLayer = 0;
  int exitOrderLayer = 0;
  // Inside, the order also falls by this much per world unit the NPC's feet stand higher, the
  // same rule the furniture's orders follow, so a guest passes behind a counter and in front of
  // a table by where it stands. 0 keeps one flat inside order.
  float depthPerUnit = 0;
};
