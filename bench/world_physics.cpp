// 2D physics costs: a point query among many colliders (a tap on a busy level picture) and the
// fixed-step trigger check with many moving bodies (NPCs walking through doorway triggers).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/physics2d.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/sprite_outline.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/trigger_world.h"
#include "engine/world/world_system.h"

using namespace eng;

namespace {

// An item picture with a rounded blob of opaque pixels, as the level items are.
std::shared_ptr<Sprite> BlobSprite(int side) {
  Image img;
  img.width = img.height = side;
  img.rgba.assign(static_cast<size_t>(side) * side * 4, 255);
  float r = side * 0.45f, c = side / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float dx = x + 0.5f - c, dy = (y + 0.5f - c) * 1.3f;
      img.rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] = dx * dx + dy * dy < r * r ? 255 : 0;
    }
  return Sprite::FromImage(std::move(img), "blob");
}

// 1,000 colliders over a 40 x 40 unit picture: a third boxes, a third circles, a third polygons
// shaped from a sprite's alpha; some turned and scaled.
void MakeColliders(int n) {
  auto sprite = BlobSprite(96);
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("item");
    go->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f), 0});
    go->transform()->SetLocalRotation(Random::Range(0.0f, 360.0f));
    go->transform()->SetLocalScale({Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), 1});
    switch (i % 3) {
      case 0:
        go->AddComponent<BoxCollider2D>();
        break;
      case 1:
        go->AddComponent<CircleCollider2D>();
        break;
      default:
        go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        go->AddComponent<PolygonCollider2D>();
        break;
    }
  }
}

void BM_OverlapPoint_1000Colliders(benchmark::State& state) {
  Harness h;
  Random::InitState(7);
  MakeColliders(1000);
  h.Step();
  Physics2D::OverlapPoint({0, 0});  // shapes built once, as after the first frame
  int hits = 0, i = 0;
  for (auto _ : state) {
    Vec2 p{static_cast<float>((i * 37) % 40 - 20), static_cast<float>((i * 53) % 40 - 20)};
    ++i;
    hits += Physics2D::OverlapPoint(p) != nullptr;
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapPoint_1000Colliders)->Unit(benchmark::kMicrosecond);

// 200 kinematic bodies walking back and forth across 20 doorway triggers and 300 static
// colliders (furniture). One iteration is one fixed step: bodies move, then triggers are checked.
void BM_TriggerStep_200Bodies(benchmark::State& state) {
  Harness h;
  Random::InitState(11);
  for (int i = 0; i < 20; ++i) {
    GameObject* door = GameObject::Create("door");
    door->transform()->SetPosition({-18.0f + i * 1.9f, 0, 0});
    auto* box = door->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 30});
    box->SetIsTrigger(true);
  }
  for (int i = 0; i < 300; ++i) {
    GameObject* f = GameObject::Create("furniture");
    f->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-15.0f, 15.0f), 0});
    f->AddComponent<BoxCollider2D>()->SetSize({1.2f, 0.8f});
  }
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 200; ++i) {
    GameObject* npc = GameObject::Create("npc");
    npc->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-15.0f, 15.0f), 0});
    auto* rb = npc->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({Random::Range(-2.0f, 2.0f), Random::Range(-0.5f, 0.5f)});
    bodies.push_back(rb);
    npc->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  }
  h.Step(2);
  WorldSystem* world = WorldSystem::Find();
  size_t contacts = 0;
  for (auto _ : state) {
    // Move every body as its fixed step would (turning back at the walls), then check triggers.
    for (Rigidbody2D* rb : bodies) {
      Vec3 p = rb->transform()->position();
      Vec2 v = rb->velocity();
      if (std::fabs(p.x) > 20) rb->SetVelocity({-v.x, v.y});
      rb->transform()->SetPosition(p + Vec3(rb->velocity() * 0.02f));
    }
    world->OnFixedUpdate();
    contacts += world->triggers().contactCount();
  }
  state.counters["contacts"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerStep_200Bodies)->Unit(benchmark::kMicrosecond);

// Shaping a tappable item's collider from its picture, as a level does for every clickable item.
void BM_TraceOutline_512Sprite(benchmark::State& state) {
  auto sprite = BlobSprite(512);
  size_t points = 0;
  for (auto _ : state) {
    auto paths = TraceSpriteOutline(*sprite);
    points = paths ? paths->front().size() : 0;
    benchmark::DoNotOptimize(paths);
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TraceOutline_512Sprite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
