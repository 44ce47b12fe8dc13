/*
 * Animates a tap mark from the moment it starts: a quick pop-in, then, with a positive life, a
 * fade and its own removal.
 */
#include "game/levels/find/tap_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_image.h"

void TapEffect::Start() {
  eng::Transform* t = transform();
  t->SetLocalScale({0.4f, 0.4f, 1});
  eng::Tweens::Scale(t, {1, 1, 1}, 0.2f).SetEase(eng::Ease::OutBack);
  if (lifeSeconds <= 0) return;
  // Opaque for the first half of the life, fading over the second: a life of 1 s fades from 0.5 s
  // to 1 s, just as the object is destroyed.
  if (auto* image = GetComponent<eng::UiImage>()) {
    eng::Ref<eng::UiImage> ref(image);
    eng::Tweens::Float(
        1, 0, lifeSeconds * 0.5f,
        [ref](float a) {
          if (eng::UiImage* img = ref.get()) img->SetAlpha(a);
        },
        image)
        .SetDelay(lifeSeconds * 0.5f);
  }
  eng::GameObject::Destroy(gameObject(), lifeSeconds);
}
