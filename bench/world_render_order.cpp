// The world half of a frame: gathering the sprites a camera sees in draw order and making their
// quads, for a busy home (2,000 sprites, a tenth of them NPC parts under sorting groups).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "engine/world/render_order.h"
#include "engine/world/sorting_group.h"
#include "engine/world/sprite_renderer.h"

using namespace eng;

namespace {

void BM_GatherWorldQuads_2000Sprites(benchmark::State& state) {
  Harness h;
  Random::InitState(3);
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(12);
  Image img;
  img.width = img.height = 64;
  img.rgba.assign(64 * 64 * 4, 255);
  auto sprite = Sprite::FromImage(std::move(img), "s");
  GameObject* npc = nullptr;
  for (int i = 0; i < 2000; ++i) {
    Transform* parent = nullptr;
    if (i % 10 == 0) {  // every tenth starts an NPC of four parts
      npc = GameObject::Create("npc");
      npc->transform()->SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(-12.0f, 12.0f), 0});
      npc->AddComponent<SortingGroup>()->SetSortingOrder(Random::Range(0, 20));
    }
    if (i % 10 < 4) parent = npc->transform();
    GameObject* go = GameObject::Create("sprite", parent);
    go->transform()->SetLocalPosition(
        parent ? Vec3{0, 0.1f * (i % 10), 0}
               : Vec3{Random::Range(-8.0f, 8.0f), Random::Range(-12.0f, 12.0f), 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingOrder(Random::Range(0, 20));
  }
  h.Step();
  std::vector<WorldQuad> quads;
  for (auto _ : state) {
    quads.clear();
    GatherWorldQuads(*cam, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_GatherWorldQuads_2000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
