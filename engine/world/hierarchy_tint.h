#pragma once
// Colouring a whole object tree at once: a greyed-out locked room with its furniture, a held item
// flashing. Reaches every colour target (sprite renderers, world texts) on the root and below,
// inactive objects included, so a piece shown later carries the colour too.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Component;
class ColorTarget;
class GameObject;

// Sets the colour of every target in the tree; returns how many were set.
int SetHierarchyColor(GameObject& root, Color color);

// A tint that can be taken back. Apply remembers each target's own colour and shows it multiplied
// by the tint; applying again while tinted tints the remembered colours (tints never compound);
// Restore gives the remembered colours back. Targets destroyed in between are skipped; targets
// added to the tree after Apply are left alone.
class HierarchyTint {
 public:
  void Apply(GameObject& root, Color tint);
  void Restore();
  bool tinted() const { return !entries_.empty(); }

 private:
  struct Entry {
    Ref<Component> owner;
    ColorTarget* target = nullptr;
    Color original;
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
