/*
 * Plays one burst of twelve particles before a camera and follows it from before Play until the
 * last one dies, checking quads, motion, fading, visibility and the finished notice.
 */
#include "engine/world/particle_burst.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "engine/world/render_order.h"
#include "world_fixtures.h"

using namespace eng;

namespace {

TEST(ParticleBurst, ThrowsFallsFadesAndDiesWithinItsLifetimeDrawnAsQuads) {
  Harness h;
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  GameObject* go = GameObject::Create("confetti");
  go->transform()->SetPosition({1, 2, 0});
  auto* burst = go->AddComponent<ParticleBurst>();
  burst->sprite = eng::testing::SolidSprite(20, 10);  // 2:1, so a quad is half as tall as wide
  burst->count = 12;
  burst->lifetime = {0.5f, 1.0f};
  // Equal ends pin a range to one value, so only lifetime varies between particles.
  burst->speed = {1, 1};
  burst->direction = {90, 90};  // straight up
  burst->size = {0.4f, 0.4f};
  burst->startRotation = {0, 0};
  burst->angularVelocity = {0, 0};
  burst->gravity = {0, -10};
  int finished = 0;
  burst->finished.Add([&] { ++finished; });

  std::vector<WorldQuad> quads;
  GatherWorldQuads(*cam, quads);
  EXPECT_TRUE(quads.empty());  // nothing to draw before it plays
  burst->Play();
  EXPECT_EQ(burst->aliveCount(), 12);
  GatherWorldQuads(*cam, quads);
  ASSERT_EQ(quads.size(), 12u);
  EXPECT_NEAR(quads[0].position[2].x - quads[0].position[0].x, 0.4f, 1e-5);
  EXPECT_NEAR(quads[0].position[2].y - quads[0].position[0].y, 0.2f, 1e-5);
  EXPECT_NEAR(quads[0].position[0].x, 0.8f, 1e-5);  // centred on the burst

  // Gravity takes about 10 * 0.1 = 1 off the starting speed of 1, so the particles are near their
  // peak; by about 0.2 s they would be back at y = 2.
  h.Advance(0.1);
  for (auto& p : burst->particles()) {
    EXPECT_GT(p.position.y, 2.0f);  // thrown up...
    EXPECT_LT(p.velocity.y, 1.0f);  // ...and slowing under gravity
    EXPECT_LT(burst->ColorOf(p).a, 1.0f);
  }
  go->transform()->SetPosition({-5, 0, 0});  // world-space particles stay behind
  EXPECT_GT(burst->particles()[0].position.x, 0.9f);
  auto visible = GatherVisibleRenderers(*cam);
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_GT(visible[0]->bounds().width, 0);

  // 1.1 s in total outlasts the longest lifetime of 1; finished fires once for the burst, not per
  // particle.
  h.Advance(1.0);
  EXPECT_EQ(burst->aliveCount(), 0);
  EXPECT_EQ(finished, 1);
  // The vector still holds the twelve quads gathered earlier, and AppendQuads only adds.
  quads.clear();
  burst->AppendQuads(quads);
  EXPECT_TRUE(quads.empty());
}

}  // namespace
