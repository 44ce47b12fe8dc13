#pragma once
// A line of speech over a walker's head: a background sprite (the bubble) behind a world text,
// the bubble grown to fit the line. The component sits on the bubble's root object and shows and
// hides that object; the background and the text are children (found by type when not set):
//
//   Bubble (SpeechBubble)
//     Background (SpriteRenderer: the bubble art at the size of a short line)
//     Line (WorldText, wrapWidth for long lines)
//
// The background never shrinks below the art's own size, so short lines keep its shape; a longer
// line stretches it to the text plus `padding` on each side. The text sits at the background's
// centre moved by `textOffset` (the art's tail usually takes the bottom).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class SpriteRenderer;
class WorldText;

class SpeechBubble : public Component {
 public:
  Ref<SpriteRenderer> background;
  Ref<WorldText> text;
  Vec2 padding{0.15f, 0.1f};  // world units between the text and the bubble's edge
  Vec2 textOffset{};          // from the background's centre, world units

  // Shows the line now (the object becomes active).
  void Show(const std::string& line);
  // Shows it and hides the bubble again `seconds` later (a later Show or Hide cancels that).
  void ShowFor(const std::string& line, float seconds);
  void Hide();
  bool shown() const;

 protected:
  void Awake() override;

 private:
  void FindParts();
  void Fit();
};

}  // namespace eng
