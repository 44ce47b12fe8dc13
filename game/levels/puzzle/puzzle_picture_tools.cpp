/*
 * Plays appearance effects on a picture element through the opacity of its canvas group, which is
 * added when missing. The form without positions handles effects 0 and 1, the other handles 2 to
 * 4, and both report the end through an optional callback.
 */
#include "game/levels/puzzle/puzzle_picture_tools.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

eng::CanvasGroup* GroupOf(eng::RectTransform* element) {
  return element ? element->gameObject()->GetOrAddComponent<eng::CanvasGroup>() : nullptr;
}

void Finish(const PuzzlePictureTools::Complete& complete) {
  if (complete) complete();
}

void ShowAtOnce(eng::CanvasGroup* group, const PuzzlePictureTools::Complete& complete) {
  group->SetAlpha(1);
  Finish(complete);
}

}  // namespace

void PuzzlePictureTools::SpecialItemEffec(eng::RectTransform* element, int effectType,
                                          Complete complete) {
  eng::CanvasGroup* group = GroupOf(element);
  // A null element ends the call here, without the completion callback.
  if (!group) return;
  group->SetAlpha(0);
  switch (effectType) {
    case 0:
      // The callback is captured by value because the tween outlives this call.
      eng::UiTweens::Fade(group, 1, 1.65f).OnComplete([complete] { Finish(complete); });
      return;
    case 1: {
      auto seq = eng::Tweens::Sequence();
      // The five fades add up to 2.4 seconds and pass through 0 before the last one brings full
      // opacity.
      seq.Append(eng::UiTweens::Fade(group, 0.7f, 0.25f))
          .Append(eng::UiTweens::Fade(group, 0.4f, 0.5f))
          .Append(eng::UiTweens::Fade(group, 0.85f, 0.3f))
          .Append(eng::UiTweens::Fade(group, 0, 0.6f))
          .Append(eng::UiTweens::Fade(group, 1, 0.75f))
          .OnComplete([complete] { Finish(complete); });
      return;
    }
    default:
      ShowAtOnce(group, complete);
      return;
  }
}

void PuzzlePictureTools::SpecialItemEffec(eng::RectTransform* element, int effectType,
                                          eng::Vec2 start, eng::Vec2 target, Complete complete) {
  eng::CanvasGroup* group = GroupOf(element);
  if (!group) return;
  // Handled before the position and opacity are set, since this effect leaves the element where it
  // is and starts from its present opacity.
  if (effectType == 4) {
    eng::UiTweens::Fade(group, 1, 1.65f).OnComplete([complete] { Finish(complete); });
    return;
  }
  if (effectType != 2 && effectType != 3) {
    ShowAtOnce(group, complete);
    return;
  }
  // A start of (0, 800) becomes (0, 400); x is unchanged.
  if (effectType == 3) start.y /= 2;
  element->SetAnchoredPosition(start);
  group->SetAlpha(0);
  auto seq = eng::Tweens::Sequence();
  // The fade is joined to the slide, so the element is opaque after 0.1 seconds, while completion
  // waits for the full 2.5.
  seq.Append(eng::UiTweens::AnchorPos(element, target, 2.5f))
      .Join(eng::UiTweens::Fade(group, 1, 0.1f))
      .OnComplete([complete] { Finish(complete); });
}
