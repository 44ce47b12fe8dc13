#include "engine/world/speech_bubble.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"

namespace eng {

namespace {
constexpr const char* kHideInvoke = "SpeechBubble.Hide";
}

void SpeechBubble::Awake() {
  FindParts();
}

void SpeechBubble::FindParts() {
  if (!background) background = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
  if (!text) text = gameObject()->GetComponentInChildren<WorldText>(true);
}

void SpeechBubble::Show(const std::string& line) {
  CancelInvoke(kHideInvoke);
  FindParts();  // parts made after the component (a prefab's children) are found here
  if (text) text->SetText(line);
  gameObject()->SetActive(true);
  Fit();
}

void SpeechBubble::ShowFor(const std::string& line, float seconds) {
  Show(line);
  Invoke(kHideInvoke, seconds, [this] { Hide(); });
}

void SpeechBubble::Hide() {
  CancelInvoke(kHideInvoke);
  gameObject()->SetActive(false);
}

bool SpeechBubble::shown() const {
  return gameObject()->activeSelf();
}

void SpeechBubble::Fit() {
  SpriteRenderer* bg = background.get();
  WorldText* t = text.get();
  if (!bg || !t || !bg->sprite()) return;
  Transform* bt = bg->transform();
  // Scaling the bubble must not scale the words: only a background beside the text is stretched.
  for (Transform* p = t->transform(); p; p = p->parent())
    if (p == bt) return;
  Rect words = t->localBounds();
  Vec2 art = bg->sprite()->size();
  if (art.x <= 0 || art.y <= 0) return;
  Vec2 need{words.width + 2 * padding.x, words.height + 2 * padding.y};
  Vec3 scale = bt->localScale();
  bt->SetLocalScale({std::max(1.0f, need.x / art.x), std::max(1.0f, need.y / art.y), scale.z});
  // Centre the words on the bubble (whatever the art's pivot): undo the text box's own offset
  // from its anchor.
  Vec2 centre = bg->bounds().center(), box = words.center();
  Vec3 at = t->transform()->position();
  t->transform()->SetPosition(
      {centre.x + textOffset.x - box.x, centre.y + textOffset.y - box.y, at.z});
}

}  // namespace eng
