/*
 * Holds the find level's small visual helpers. Tap marks and the spin animate their own object,
 * the loading notice polls the shared loader, and the ring is drawn pixel by pixel into a sprite.
 */
#include "game/levels/find/find_scene_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/load_level_data.h"

void TapEffect::Start() {
  eng::Transform* t = transform();
  t->SetLocalScale({0.4f, 0.4f, 1});
  eng::Tweens::Scale(t, {1, 1, 1}, 0.2f).SetEase(eng::Ease::OutBack);
  if (lifeSeconds <= 0) return;
  // The fade waits for half the life and fills the other half: with a life of 1 second the mark is
  // opaque until 0.5 and reaches zero alpha at 1, when the object is destroyed. A mark without an
  // image skips the fade but is still removed.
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

void FindLoadingView::Update() {
  LoadLevelData* loader = LoadLevelData::instance.get();
  if (!loader) return;
  switch (loader->state()) {
    case LoadLevelData::LoadState::Parsed:
      gameObject()->SetActive(false);
      return;
    case LoadLevelData::LoadState::Failed:
      if (eng::Text* t = label.get()) t->SetText("关卡加载失败");
      if (eng::UiImage* s = spinner.get()) s->gameObject()->SetActive(false);
      return;
    default: {
      int percent = static_cast<int>(std::lround(loader->progress() * 100));
      if (eng::Text* t = label.get()) t->SetText("关卡加载中… " + std::to_string(percent) + "%");
      return;
    }
  }
}

void Spin::Update() {
  eng::Transform* t = transform();
  // Scaling by the frame time keeps the speed independent of the frame rate; 30 degrees per second
  // makes a full turn in 12 seconds.
  t->SetLocalRotation(t->localRotation() - degreesPerSecond * eng::Time::deltaTime());
}

std::shared_ptr<eng::Sprite> MakeHighlightRing(int size) {
  eng::Image image;
  image.width = image.height = size;
  image.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const float c = (size - 1) / 2.0f;
  // For size 192 the outer radius is 92 and the band 13.44 wide, so its middle lies at radius
  // 85.28.
  const float outer = size / 2.0f - 4, width = size * 0.07f, glow = size * 0.12f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - c, y - c);
      float fromRing = std::fabs(d - (outer - width / 2));
      float ring = std::clamp(1 - (fromRing - width / 2) / 1.5f, 0.0f, 1.0f);
      // The glow is cut off at the outer radius, so it spreads only inward.
      float halo = d < outer ? std::clamp(1 - fromRing / glow, 0.0f, 1.0f) * 0.45f : 0.0f;
      float a = std::max(ring, halo);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = 255;
      p[1] = static_cast<uint8_t>(200 + 40 * (1 - ring));
      p[2] = static_cast<uint8_t>(60 + 120 * (1 - ring));
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return eng::Sprite::FromImage(std::move(image), "highlight_ring");
}
