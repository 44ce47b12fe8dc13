#pragma once
// One stray on the pet-cat panel's carousel: its picture and its capture progress. Stroking it
// raises the progress and saves it; a full bar adopts the cat, anything less sends every stray
// away until the next attraction.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng
class CatItemData;

class PetCatItem : public eng::Component {
 public:
  // Shows `cat` (none leaves the place empty).
  void Init(std::shared_ptr<CatItemData> cat);
  // Strokes the cat by `c`, saves, adopts or sends the strays away, then closes the panel.
  void Fondle(int c);
  void Refresh();

  std::shared_ptr<CatItemData> catItemData;
  eng::Ref<eng::UiImage> icon;
  eng::Ref<eng::UiImage> bar;
  eng::Ref<eng::Text> bar_text;
  eng::Ref<eng::Button> button;
};
