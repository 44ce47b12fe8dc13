// Radial fills of world sprites (the waiting ring) and speech bubbles that fit their line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/world_text.h"
#include "world_fixtures.h"

using namespace eng;
using eng::testing::SolidSprite;
using eng::testing::SpriteObject;

namespace {

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
  return std::fabs(Vec2::Cross(b - a, c - a)) / 2;
}

// Whether the drawn quads (fans of triangles: corners 0, 1, 2) cover a point.
bool Covers(const std::vector<WorldQuad>& quads, Vec2 p) {
  for (const WorldQuad& q : quads) {
    Vec2 a = q.position[0], b = q.position[1], c = q.position[2];
    float whole = TriangleArea(a, b, c);
    if (whole <= 0) continue;
    if (std::fabs(TriangleArea(p, b, c) + TriangleArea(a, p, c) + TriangleArea(a, b, p) - whole) <
        1e-4f)
      return true;
  }
  return false;
}

TEST(WaitingRing, RadialFillShowsTheSweptPartOfTheSprite) {
  Harness h;
  GameObject* go = SpriteObject("Ring", SolidSprite(100, 100), {2, 1, 0});  // 1 x 1 unit
  auto* ring = go->GetComponent<SpriteRenderer>();
  struct Case {
    float fill;
    bool flipX;
    Vec2 in, out;  // points (from the centre) shown and not shown
    float area;    // of the square unit: the sweep's angle share only at multiples of 45 degrees
  } cases[] = {
      {0.25f, false, {0.25f, 0.25f}, {-0.25f, 0.25f}, 0.25f},  // from the top clockwise: top right
      {0.25f, true, {-0.25f, 0.25f}, {0.25f, 0.25f}, 0.25f},   // mirrored: top left
      {0.5f, false, {0.2f, -0.4f}, {-0.2f, -0.4f}, 0.5f},      // the right half
      // All but the 36 degrees left of the top: a triangle of 0.5 x 0.5 tan 36 / 2 is missing.
      {0.9f, false, {-0.2f, -0.3f}, {-0.05f, 0.45f}, 1 - 0.25f * 0.7265425f / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fill << (c.flipX ? " flipped" : ""));
    ring->SetRadialFill(c.fill);
    ring->SetFlipX(c.flipX);
    std::vector<WorldQuad> quads;
    ring->AppendQuads(quads);
    float area = 0;
    for (const WorldQuad& q : quads)
      area += TriangleArea(q.position[0], q.position[1], q.position[2]);
    EXPECT_NEAR(area, c.area, 1e-3);
    EXPECT_TRUE(Covers(quads, Vec2{2, 1} + c.in));
    EXPECT_FALSE(Covers(quads, Vec2{2, 1} + c.out));
  }
  // The picture stays where it was: a corner's texture coordinate goes with its position.
  ring->SetFlipX(false);
  ring->SetRadialFill(0.25f);
  std::vector<WorldQuad> quads;
  ring->AppendQuads(quads);
  bool sawCorner = false;
  for (const WorldQuad& q : quads)
    for (int k = 0; k < 4; ++k)
      if (Vec2::Distance(q.position[k], {2.5f, 1.5f}) < 1e-4f) {
        sawCorner = true;
        EXPECT_NEAR(q.uv[k].x, 1, 1e-4);  // top right of the image
        EXPECT_NEAR(q.uv[k].y, 0, 1e-4);
      }
  EXPECT_TRUE(sawCorner);
  ring->SetRadialFill(0);
  quads.clear();
  ring->AppendQuads(quads);
  EXPECT_TRUE(quads.empty());
  ring->SetRadialFill(1);
  ring->AppendQuads(quads);
  EXPECT_EQ(quads.size(), 1u);  // whole again: one quad
}

struct Bubble {
  explicit Bubble() {
    root = GameObject::Create("Bubble");
    root->transform()->SetPosition({1, 2, 0});
    background = SpriteObject("Background", SolidSprite(100, 50), {0, 0, 0}, 1, root->transform())
                     ->GetComponent<SpriteRenderer>();  // 1 x 0.5 units
    GameObject* line = GameObject::Create("Line", root->transform());
    text = line->AddComponent<WorldText>();
    text->SetFontSize(0.25f);
    text->SetSortingOrder(2);
    bubble = root->AddComponent<SpeechBubble>();
    bubble->Hide();
  }
  GameObject* root;
  SpriteRenderer* background;
  WorldText* text;
  SpeechBubble* bubble;
};

TEST(SpeechBubble, GrowsToItsLineKeepsTheWordsCentredAndHidesOnTime) {
  Harness h;
  Bubble b;
  EXPECT_FALSE(b.bubble->shown());
  b.bubble->Show("好");
  EXPECT_TRUE(b.bubble->shown());
  EXPECT_EQ(b.text->displayText(), "好");
  EXPECT_EQ(b.background->transform()->localScale(), (Vec3{1, 1, 1}));  // a short line fits
  // A long line stretches the bubble to the words plus the padding, and no more.
  b.bubble->ShowFor("今天的咖啡真香，我还想再来一杯！", 3.3f);
  Rect words = b.text->bounds(), bubble = b.background->bounds();
  EXPECT_GT(bubble.width, 1.5f);
  EXPECT_NEAR(bubble.width, words.width + 2 * b.bubble->padding.x, 1e-3);
  EXPECT_NEAR(words.center().x, bubble.center().x, 1e-3);
  EXPECT_NEAR(words.center().y, bubble.center().y, 1e-3);
  h.Advance(3.0);
  EXPECT_TRUE(b.bubble->shown());
  h.Advance(0.5);
  EXPECT_FALSE(b.bubble->shown());
  // A new line before the time is up keeps the bubble for as long as that one says.
  b.bubble->ShowFor("你好", 1);
  h.Advance(0.8);
  b.bubble->Show("等一下");
  h.Advance(1);
  EXPECT_TRUE(b.bubble->shown());
}

}  // namespace

// The renderer refuses a triangle whose texture coordinates leave the picture even by a rounding
// error, so a ring somewhere in the world, mid-sweep, must keep every corner inside it.
TEST(WaitingRing, SweptCornersKeepTheirTextureCoordinatesInsideThePicture) {
  Harness h;
  GameObject* go = SpriteObject("Ring", SolidSprite(80, 80), {0.35f, -4.13f, 0});
  go->transform()->SetLocalScale({0.37f, 0.37f, 1});
  auto* ring = go->GetComponent<SpriteRenderer>();
  int outside = 0;
  for (int step = 1; step < 400; ++step) {
    ring->SetRadialFill(step / 400.f);
    std::vector<WorldQuad> quads;
    ring->AppendQuads(quads);
    for (const WorldQuad& q : quads)
      for (int k = 0; k < 4; ++k)
        outside += q.uv[k].x < 0 || q.uv[k].x > 1 || q.uv[k].y < 0 || q.uv[k].y > 1;
  }
  EXPECT_EQ(outside, 0);
}
