// The lens of an imagination level over 20 masked sprites (each 160 px, seen only through it),
// on a background and with the lens ring, on a 540 x 960 screen drawn by SDL's software
// renderer: a whole App frame (update, render list, the cut of every masked sprite, batching,
// present) while the lens moves every frame. Target: at most 1.5 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_mask.h"
#include "engine/world/sprite_renderer.h"

using namespace eng;

namespace {

constexpr int kW = 540, kH = 960, kMasked = 20;

std::shared_ptr<Sprite> LensBenchPicture(int w, int h, uint8_t shade, bool round) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t k = (static_cast<size_t>(y) * w + x) * 4;
      float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
      img.rgba[k] = shade;
      img.rgba[k + 1] = static_cast<uint8_t>(255 - shade);
      img.rgba[k + 2] = 120;
      img.rgba[k + 3] = !round || dx * dx + dy * dy < w * w / 4.0f ? 255 : 0;
    }
  return Sprite::FromImage(std::move(img), "pic");
}

// range(0): 1 with the 20 masked sprites, 0 without them (the same background and lens alone,
// for what the masked sprites add).
void BM_LensOverTwentyMaskedSprites_Software(benchmark::State& state) {
  const bool masked = state.range(0) != 0;
  SetLogToStderr(false);
  WindowOptions o;
  o.headless = true;
  o.width = kW;
  o.height = kH;
  auto backend = SdlBackend::Create(o);
  SdlBackend* sdl = backend.get();
  Harness h(std::move(backend));
  sdl->Attach(h.app());
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->SetOrthographicSize(kH / 200.0f);  // 100 px per unit
  GameObject* bg = GameObject::Create("Background");
  bg->AddComponent<SpriteRenderer>()->SetSprite(LensBenchPicture(kW, kH, 200, false));
  GameObject* lens = GameObject::Create("Lens");
  auto* ring = lens->AddComponent<SpriteRenderer>();
  ring->SetSprite(LensBenchPicture(240, 240, 250, true));
  ring->SetSortingOrder(100);
  auto* mask = lens->AddComponent<SpriteMask>();
  mask->radius = 1.1f;
  for (int i = 0; masked && i < kMasked; ++i) {
    GameObject* go = GameObject::Create("Hidden");
    go->transform()->SetPosition({-1.6f + (i % 5) * 0.8f, -2.4f + (i / 5) * 1.6f, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(LensBenchPicture(160, 160, static_cast<uint8_t>(i * 12), true));
    sr->SetSortingOrder(10 + i);
    sr->SetMaskInside(mask);
  }
  h.Step(3);
  float t = 0;
  for (auto _ : state) {
    // Round and round over the hidden sprites, as a player sweeps the lens.
    t += 0.05f;
    lens->transform()->SetPosition({1.2f * std::cos(t), 1.8f * std::sin(t), 0});
    h.Step();
  }
}
BENCHMARK(BM_LensOverTwentyMaskedSprites_Software)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
