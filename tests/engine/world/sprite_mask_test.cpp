// Sprites shown only inside a lens: what is drawn is the part of the picture inside the lens's
// circle, with the picture's own texture coordinates, and nothing while the lens is away.
#include "engine/world/sprite_mask.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "world_fixtures.h"

using namespace eng;
using eng::testing::SolidSprite;
using eng::testing::SpriteObject;

namespace {

// Each quad is drawn as the triangles (0, 1, 2) and (0, 2, 3).
float LensFanArea(const std::vector<WorldQuad>& quads) {
  float area = 0;
  for (const WorldQuad& q : quads)
    for (int k : {1, 2})
      area +=
          std::fabs(Vec2::Cross(q.position[k] - q.position[0], q.position[k + 1] - q.position[0])) /
          2;
  return area;
}

// The texture coordinate drawn at a point, from the triangle that covers it; nullopt if none.
std::optional<Vec2> LensUvAt(const std::vector<WorldQuad>& quads, Vec2 p) {
  for (const WorldQuad& q : quads)
    for (int k : {1, 2}) {
      Vec2 a = q.position[0], b = q.position[k], c = q.position[k + 1];
      float d = Vec2::Cross(b - a, c - a);
      if (std::fabs(d) < 1e-9f) continue;
      float u = Vec2::Cross(p - a, c - a) / d, v = Vec2::Cross(b - a, p - a) / d;
      if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
      return q.uv[0] + (q.uv[k] - q.uv[0]) * u + (q.uv[k + 1] - q.uv[0]) * v;
    }
  return std::nullopt;
}

TEST(SpriteMask, ShowsOnlyThePartInsideTheLens) {
  Harness h;
  // A 4 x 2 unit picture centred on (1, 0); the lens of radius 0.5 sits on its right edge.
  GameObject* item = SpriteObject("Item", SolidSprite(400, 200), {1, 0, 0});
  auto* sr = item->GetComponent<SpriteRenderer>();
  GameObject* lens = GameObject::Create("Lens");
  auto* mask = lens->AddComponent<SpriteMask>();
  mask->radius = 0.5f;
  mask->segments = 96;  // the circles area within a tenth of a percent
  sr->SetMaskInside(mask);

  struct Case {
    const char* what;
    Vec3 lensAt;
    Vec3 lensScale;
    float area;  // of the part drawn
  } cases[] = {
      {"wholly over the picture", {0, 0, 0}, {1, 1, 1}, kPi * 0.25f},
      {"half off its right edge", {3, 0, 0}, {1, 1, 1}, kPi * 0.125f},
      {"off the picture", {4, 3, 0}, {1, 1, 1}, 0},
      {"squashed to an ellipse", {1, 0, 0}, {2, 0.5f, 1}, kPi * 0.25f},
      {"over a corner", {3, 1, 0}, {1, 1, 1}, kPi * 0.0625f},
      {"over the bottom edge, stretched", {0.5f, -1, 0}, {1.5f, 1, 1}, kPi * 0.375f / 2},
  };
  for (const Case& c : cases) {
    lens->transform()->SetPosition(c.lensAt);
    lens->transform()->SetLocalScale(c.lensScale);
    std::vector<WorldQuad> quads;
    sr->AppendQuads(quads);
    EXPECT_NEAR(LensFanArea(quads), c.area, 0.01f) << c.what;
  }

  // The picture keeps its place in the texture: under the lens the same texel shows as without it.
  std::vector<WorldQuad> whole;
  sr->SetMaskInside(nullptr);
  sr->AppendQuads(whole);
  ASSERT_EQ(whole.size(), 1u);
  const Vec2 probe{2.2f, 0.6f};
  auto expected = LensUvAt(whole, probe);
  ASSERT_TRUE(expected);
  sr->SetMaskInside(mask);
  lens->transform()->SetPosition({2, 0.5f, 0});
  lens->transform()->SetLocalScale({1, 1, 1});
  std::vector<WorldQuad> quads;
  sr->AppendQuads(quads);
  auto uv = LensUvAt(quads, probe);
  ASSERT_TRUE(uv);
  EXPECT_NEAR(uv->x, expected->x, 1e-3f);
  EXPECT_NEAR(uv->y, expected->y, 1e-3f);
  EXPECT_FALSE(LensUvAt(quads, {2, -0.3f})) << "outside the lens";
  EXPECT_TRUE(mask->ContainsWorldPoint({2.3f, 0.7f}));
  EXPECT_FALSE(mask->ContainsWorldPoint({2.4f, 0.9f}));

  // Without the lens nothing of the picture shows; unmasked, all of it does.
  lens->SetActive(false);
  quads.clear();
  sr->AppendQuads(quads);
  EXPECT_TRUE(quads.empty());
  lens->SetActive(true);
  GameObject::Destroy(lens);
  h.Step();
  quads.clear();
  sr->AppendQuads(quads);
  EXPECT_TRUE(quads.empty());
  sr->SetMaskInside(nullptr);
  sr->AppendQuads(quads);
  EXPECT_NEAR(LensFanArea(quads), 8, 1e-4f);
}

}  // namespace
