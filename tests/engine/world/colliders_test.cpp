#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/physics2d.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/sprite_outline.h"
#include "world_fixtures.h"

using namespace eng;
using eng::testing::MaskSprite;

namespace {

TEST(BoxCollider2D, HitTestFollowsPositionRotationScaleAndParents) {
  Harness h;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 1, 1});
  GameObject* go = GameObject::Create("box", parent->transform());
  go->transform()->SetLocalPosition({0, 5, 0});
  go->transform()->SetLocalRotation(90);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({4, 1});    // local: 4 wide, 1 tall
  box->SetOffset({1, 0});  // shifted along its own x

  // The box turns a quarter: its 4-unit side runs along world y, offset up by one; the
  // parent's x scale of 2 then widens the 1-unit side to 2 units.
  struct Case {
    Vec2 p;
    bool hit;
  } cases[] = {
      {{10, 6}, true},                          // centre after offset
      {{10, 7.9f}, true}, {{10, 8.1f}, false},  // far end of the long side
      {{10, 4.1f}, true}, {{10, 3.9f}, false},  // near end
      {{10.9f, 6}, true}, {{11.1f, 6}, false},  // widened short side
      {{9.1f, 6}, true},  {{8.9f, 6}, false},  {{0, 6}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(box->OverlapPoint(c.p), c.hit);
    EXPECT_EQ(Physics2D::OverlapPoint(c.p) == box, c.hit);
  }
  // Moving the parent moves the shape without any call on the collider.
  parent->transform()->SetPosition({0, 0, 0});
  EXPECT_TRUE(box->OverlapPoint({0, 6}));
  EXPECT_FALSE(box->OverlapPoint({10, 6}));
}

TEST(CircleCollider2D, UsesTheLargerScaleAndSeesOverlapQueries) {
  Harness h;
  GameObject* go = GameObject::Create("ball");
  go->transform()->SetPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 3, 1});
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(1);
  EXPECT_TRUE(circle->OverlapPoint({2.9f, 0}));
  EXPECT_FALSE(circle->OverlapPoint({3.1f, 0}));
  EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 1.05f), circle);
  EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 0.95f), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({4.4f, 0}, {3, 0.5f}, 0), circle);
  EXPECT_EQ(Physics2D::OverlapBox({4.4f, 0}, {3, 0.5f}, 90), nullptr);  // turned away
  // Layers: a mask without the object's layer sees nothing.
  go->SetLayer(8);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1u << 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1u << 8), circle);
  go->SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // the default mask leaves it out
}

// An L: a 2-pixel-wide bar down the left side and a 2-pixel-tall foot along the bottom of a
// 10 x 10 picture, with a clear 8 x 8 notch at the top right.
bool LShape(int x, int y) {
  return x < 2 || y >= 8;
}

TEST(PolygonCollider2D, ShapedFromAlphaHitsOnlyTheOpaquePixels) {
  Harness h;
  auto sprite = MaskSprite(10, 10, LShape, 10);  // 1 unit = 10 pixels, pivot at the centre
  GameObject* go = eng::testing::SpriteObject("L", sprite, {0, 0, 0});
  auto* poly = go->AddComponent<PolygonCollider2D>();  // shaped from the renderer's sprite
  ASSERT_EQ(poly->pathCount(), 1);
  EXPECT_EQ(poly->GetPath(0).size(), 6u);  // the L's six corners, nothing more

  // Local units: the picture spans -0.5..0.5; its top row (y = 0 in pixels) is at +0.5.
  struct Case {
    Vec2 p;
    bool hit;
  } cases[] = {
      {{-0.45f, 0.45f}, true},   // top of the bar
      {{-0.35f, 0.0f}, true},    // bar, just inside its right edge (x = 2 px)
      {{-0.25f, 0.0f}, false},   // just right of the bar: the notch
      {{0.45f, -0.45f}, true},   // far end of the foot
      {{0.45f, -0.25f}, false},  // above the foot
      {{0.2f, 0.2f}, false},     // middle of the notch, inside the picture's rectangle
      {{0.55f, -0.45f}, false},  // outside the picture
  };
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(poly->OverlapPoint(c.p), c.hit);
  }
  // The outline turns and scales with the object like any collider.
  go->transform()->SetLocalRotation(180);
  go->transform()->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(poly->OverlapPoint({0.9f, -0.9f}));    // the bar's top, now bottom right
  EXPECT_FALSE(poly->OverlapPoint({-0.4f, -0.4f}));  // the notch, now lower left
}

TEST(PolygonCollider2D, ShapeFromASpriteMirrorsWithTheRendererFlips) {
  Harness h;
  auto sprite = MaskSprite(10, 10, LShape, 10);
  GameObject* go = eng::testing::SpriteObject("L", sprite, {0, 0, 0});
  auto* sr = go->GetComponent<SpriteRenderer>();
  auto* poly = go->AddComponent<PolygonCollider2D>();
  const Vec2 bar{-0.45f, 0.0f}, mirroredBar{0.45f, 0.0f}, foot{0.0f, -0.45f}, top{0.0f, 0.45f};
  struct Case {
    bool flipX, flipY;
    bool bar, mirroredBar, foot, top;
  } cases[] = {
      {false, false, true, false, true, false},
      {true, false, false, true, true, false},  // facing the other way: the bar on the right
      {false, true, true, false, false, true},  // upside down: the foot on top
      {true, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
    sr->SetFlipX(c.flipX);
    sr->SetFlipY(c.flipY);
    // What a tap sees (the physics query) and what the picture shows agree.
    EXPECT_EQ(Physics2D::OverlapPoint(bar) == poly, c.bar);
    EXPECT_EQ(Physics2D::OverlapPoint(mirroredBar) == poly, c.mirroredBar);
    EXPECT_EQ(Physics2D::OverlapPoint(foot) == poly, c.foot);
    EXPECT_EQ(Physics2D::OverlapPoint(top) == poly, c.top);
    EXPECT_EQ(sr->ContainsWorldPoint(bar), true);  // the rectangle is the same either way
  }
  // Paths given by hand are the maker's own shape: flips leave them alone.
  sr->SetFlipX(false);
  sr->SetFlipY(false);
  poly->SetPoints({{-0.5f, -0.5f}, {0, -0.5f}, {0, 0.5f}, {-0.5f, 0.5f}});
  EXPECT_FALSE(poly->followsSpriteFlip());
  sr->SetFlipX(true);
  EXPECT_TRUE(poly->OverlapPoint(bar));
  EXPECT_FALSE(poly->OverlapPoint(mirroredBar));
}

TEST(SpriteOutline, FindsHolesSeparateIslandsAndIgnoresFaintPixels) {
  // A 12 x 6 picture: a ring (6 x 6 with a 2 x 2 hole) on the left, a 3 x 3 block on the right,
  // and a faint pixel that stays below the threshold.
  Image img;
  img.width = 12;
  img.height = 6;
  img.rgba.assign(12 * 6 * 4, 0);
  auto set = [&](int x, int y, uint8_t a) {
    img.rgba[static_cast<size_t>(y * 12 + x) * 4 + 3] = a;
  };
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      if (!(x >= 2 && x < 4 && y >= 2 && y < 4)) set(x, y, 255);
  for (int y = 1; y < 4; ++y)
    for (int x = 8; x < 11; ++x) set(x, y, 200);
  set(7, 5, 10);
  auto paths = TraceAlphaOutline(img, {0, 0, 12, 6});
  EXPECT_EQ(paths.size(), 3u);  // outer ring edge, hole, block
  EXPECT_TRUE(PathsContain(paths, {1, 1}));
  EXPECT_FALSE(PathsContain(paths, {3, 3}));  // the hole
  EXPECT_TRUE(PathsContain(paths, {9.5f, 2.5f}));
  EXPECT_FALSE(PathsContain(paths, {7.5f, 5.5f}));  // faint pixel
  // A sub-rectangle traces only its own pixels, in its own coordinates.
  auto right = TraceAlphaOutline(img, {7, 0, 5, 6});
  ASSERT_EQ(right.size(), 1u);
  EXPECT_TRUE(PathsContain(right, {2.5f, 2.5f}));
  EXPECT_FALSE(PathsContain(right, {0.5f, 5.5f}));
}

TEST(Physics2D, RaycastReturnsHitsNearestFirstWithPointsAndNormals) {
  Harness h;
  auto makeBox = [](const char* name, Vec2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<BoxCollider2D>();
  };
  auto* far = makeBox("far", {8, 0});
  auto* near = makeBox("near", {3, 0});
  auto* around = makeBox("around", {0, 0});  // the ray starts inside it
  auto* off = makeBox("off", {5, 3});

  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, around);
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider, near);
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4);
  EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-4);
  EXPECT_EQ(hits[2].collider, far);
  EXPECT_NEAR(hits[2].fraction, 7.5f / 20, 1e-4);

  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5).size(), 2u);  // the distance cuts "far"
  EXPECT_EQ(Physics2D::Raycast({5, -5}, {0, 2}).collider, off);    // direction is normalised
  EXPECT_NEAR(Physics2D::Raycast({5, -5}, {0, 2}).distance, 7.5f, 1e-4);
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {1, 0}));

  near->SetIsTrigger(true);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20).size(), 2u);
  near->SetEnabled(false);
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20).size(), 2u);
}

}  // namespace
