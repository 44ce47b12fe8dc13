#include "engine/world/hierarchy_tint.h"

#include "engine/core/game_object.h"
#include "engine/world/color_target.h"

namespace eng {

namespace {

template <class Fn>
void ForEachTarget(GameObject& root, Fn&& fn) {
  for (Component* c : root.GetComponentsInChildren<Component>(true))
    if (auto* t = dynamic_cast<ColorTarget*>(c)) fn(*c, *t);
}

}  // namespace

int SetHierarchyColor(GameObject& root, Color color) {
  int n = 0;
  ForEachTarget(root, [&](Component&, ColorTarget& t) {
    t.SetColor(color);
    ++n;
  });
  return n;
}

void HierarchyTint::Apply(GameObject& root, Color tint) {
  // Re-applying starts from the colours remembered the first time.
  std::vector<Entry> known = std::move(entries_);
  entries_.clear();
  ForEachTarget(root, [&](Component& c, ColorTarget& t) {
    Color original = t.color();
    for (const Entry& e : known)
      if (e.owner.get() == &c) original = e.original;
    entries_.push_back({Ref<Component>(&c), &t, original});
    t.SetColor(original * tint);
  });
  // Targets that left the tree since the first Apply get their colour back now.
  for (const Entry& e : known) {
    bool still = false;
    for (const Entry& n : entries_) still = still || n.owner.get() == e.owner.get();
    if (!still && e.owner) e.target->SetColor(e.original);
  }
}

void HierarchyTint::Restore() {
  for (const Entry& e : entries_)
    if (e.owner) e.target->SetColor(e.original);
  entries_.clear();
}

}  // namespace eng
