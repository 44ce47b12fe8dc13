/*
 * Checks how a UI image cuts its mesh to a partial fill and to sliced borders. The first test
 * calls the outline helper directly. The others configure an image through its setters and then
 * read back GetMesh, so each check sees the geometry for the settings just made. One image often
 * serves several checks in a row, and a setting left by one stays in force for the next, so the
 * order of the setter calls matters.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

class FillTest : public UiTest {};

bool Near(Vec2 a, Vec2 b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

// Origins 0 to 3 are bottom, right, top and left. The list holds the centre, the start point, each
// corner passed and the end point, so a full turn gives 1 + 1 + 4 + 1 = 7. The sweep uses true
// angles, not ones stretched to the rect: an eighth turn down from the left is 45 degrees, which
// passes the corner (-100, -50) and meets the bottom edge at (-50, -50).
TEST_F(FillTest, RadialOutlineRunsFromTheOriginRoundTheSweep) {
  const eng::Rect r{-100, -50, 200, 100};
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    Vec2 first, last;
    size_t points;  // centre + outline
  };
  const Case cases[] = {
      {0.25f, 2, true, {0, 50}, {100, 0}, 4},        // top → right, through the top-right corner
      {0.5f, 0, true, {0, -50}, {0, 50}, 5},         // bottom → left corners → top
      {0.5f, 0, false, {0, -50}, {0, 50}, 5},        // bottom → right corners → top
      {1.0f, 1, true, {100, 0}, {100, 0}, 7},        // full turn: back to the start
      {0.125f, 3, false, {-100, 0}, {-50, -50}, 4},  // left, down past the bottom-left corner
  };
  for (const Case& k : cases) {
    auto pts = RadialFillOutline(r, k.amount, k.origin, k.clockwise);
    // ASSERT rather than EXPECT, because the lines below index pts[1] and would read past the end
    // of a short list.
    ASSERT_EQ(pts.size(), k.points) << k.amount << " " << k.origin;
    EXPECT_TRUE(Near(pts[0], {0, 0}));
    EXPECT_TRUE(Near(pts[1], k.first)) << pts[1].x << "," << pts[1].y;
    EXPECT_TRUE(Near(pts.back(), k.last)) << pts.back().x << "," << pts.back().y;
    // Every outline point lies on the rect's edge.
    for (size_t i = 1; i < pts.size(); ++i) {
      bool onEdge = std::fabs(std::fabs(pts[i].x) - 100) < 1e-3f ||
                    std::fabs(std::fabs(pts[i].y) - 50) < 1e-3f;
      EXPECT_TRUE(onEdge);
    }
  }
  // A zero amount gives no points at all, not a lone centre.
  EXPECT_TRUE(RadialFillOutline(r, 0, 0, true).empty());
}

TEST_F(FillTest, FilledImageMeshAndHitsMatchTheFill) {
  Canvas* c = MakeCanvas();
  UiImage* img = Img(c->transform(), "Bar", {0, 0}, {200, 100});
  img->SetType(ImageType::Filled);
  img->SetFillMethod(FillMethod::Horizontal);
  img->SetFillAmount(0.25f);
  // Fetches the mesh anew on each call, so the range reflects the latest setters. With no vertices
  // it would return the starting pair {1e9, -1e9}, which fails the comparisons below.
  auto xs = [&] {
    const UiMesh& m = img->GetMesh(1);
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : m.vertices) {
      lo = std::min(lo, v.pos.x);
      hi = std::max(hi, v.pos.x);
    }
    return std::pair{lo, hi};
  };
  // The image spans x -100 to 100, so a quarter fill is 50 wide: -100 to -50 from origin 0, and 50
  // to 100 from origin 1.
  EXPECT_EQ(xs(), (std::pair{-100.0f, -50.0f}));
  img->SetFillOrigin(1);
  EXPECT_EQ(xs(), (std::pair{50.0f, 100.0f}));
  // Hits follow the visible part: 75 lies inside the filled 50 to 100, while the image's own
  // centre does not.
  EXPECT_TRUE(img->IsRaycastLocationValid({75, 0}));
  EXPECT_FALSE(img->IsRaycastLocationValid({0, 0}));

  img->SetFillMethod(FillMethod::Vertical);
  // The origin is still 1 from the horizontal check and has to be put back. Half of the 100
  // height, filled from the bottom edge at -50, then ends at y 0.
  img->SetFillOrigin(0);
  img->SetFillAmount(0.5f);
  const UiMesh& m = img->GetMesh(1);
  float top = -1e9f;
  for (auto& v : m.vertices) top = std::max(top, v.pos.y);
  EXPECT_FLOAT_EQ(top, 0);

  img->SetFillMethod(FillMethod::Radial360);
  img->SetFillOrigin(2);
  img->SetFillAmount(0.25f);
  EXPECT_TRUE(img->IsRaycastLocationValid({60, 30}));    // top-right quarter
  EXPECT_FALSE(img->IsRaycastLocationValid({-60, 30}));  // top-left: not yet filled
  // The outline has four points (centre, top middle, corner, right middle), and a fan over them
  // needs 4 - 2 = 2 triangles.
  EXPECT_EQ(img->GetMesh(1).indices.size(), 2u * 3);     // a fan of two triangles

  img->SetFillAmount(0);
  EXPECT_TRUE(img->GetMesh(1).indices.empty());
  // An amount above 1 is clamped, and the getter returns the clamped value.
  img->SetFillAmount(7);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

TEST_F(FillTest, RadialFillTextureCoordinatesNeverLeaveThePicture) {
  // A renderer refuses a whole draw with a coordinate even a hair outside 0..1.
  Canvas* c = MakeCanvas();
  struct Case {
    // The fractional and far-off-centre rects make it likelier that rounding pushes a coordinate
    // past 0 or 1, which a rect centred on the origin could hide.
    Vec2 centre, size;
  } cases[] = {{{0, 0}, {120, 120}}, {{13.3f, -7.7f}, {117.1f, 83.9f}}, {{401.5f, 77}, {96, 96}}};
  for (const Case& k : cases) {
    UiImage* img = Img(c->transform(), "CoolDown", k.centre, k.size);
    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Radial360);
    for (int origin = 0; origin < 4; ++origin)
      for (bool clockwise : {true, false}) {
        img->SetFillOrigin(origin);
        img->SetFillClockwise(clockwise);
        // Counted rather than expected per vertex, so a bad origin and direction gives one failure
        // line instead of thousands. The limits are compared without any tolerance on purpose.
        int outside = 0;
        for (int step = 1; step < 600; ++step) {
          img->SetFillAmount(static_cast<float>(step) / 600);
          for (const UiVertex& v : img->GetMesh(1).vertices)
            if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) ++outside;
        }
        EXPECT_EQ(outside, 0) << "origin " << origin << (clockwise ? " clockwise" : "");
      }
  }
}

TEST_F(FillTest, SlicedBordersKeepCornersAndNeverTurnInsideOut) {
  Image pixels;
  pixels.width = pixels.height = 48;
  pixels.rgba.assign(48 * 48 * 4, 255);
  auto sprite = Sprite::FromImage(std::move(pixels), "frame");
  Canvas* c = MakeCanvas();
  UiImage* img = Img(c->transform(), "Frame", {0, 0}, {400, 200});
  img->SetSprite(sprite);
  img->SetType(ImageType::Sliced);
  struct Case {
    float border;
    float cornerWidth;  // UI units of the left column
    float cornerU;      // texture coordinate where the left column ends
  };
  // Two borders may not take more than the 48-pixel picture. At 16 the left column ends at u
  // 16/48. At 30 the pair would need 60, so each is cut to 24 and both meet at u 0.5.
  const Case cases[] = {{16, 16, 16 / 48.0f}, {30, 24, 0.5f}, {0, 0, 0}};
  for (const Case& k : cases) {
    img->SetBorder({k.border, k.border, k.border, k.border});
    const UiMesh& m = img->GetMesh(1);
    float minX = 1e9f, maxX = -1e9f, firstColumnEnd = 1e9f, firstColumnU = 1e9f;
    for (auto& v : m.vertices) {
      minX = std::min(minX, v.pos.x);
      maxX = std::max(maxX, v.pos.x);
      // Finds the nearest column to the right of the left edge at x -200. The small margin keeps
      // vertices on the edge itself from counting.
      if (v.pos.x > -200 + 1e-3f && v.pos.x < firstColumnEnd) {
        firstColumnEnd = v.pos.x;
        firstColumnU = v.uv.x;
      }
    }
    EXPECT_FLOAT_EQ(minX, -200);
    EXPECT_FLOAT_EQ(maxX, 200);
    // Without a border there is no corner column, so the next x found says nothing about corners.
    if (k.border > 0) {
      EXPECT_FLOAT_EQ(firstColumnEnd + 200, k.cornerWidth) << k.border;
      EXPECT_FLOAT_EQ(firstColumnU, k.cornerU) << k.border;
    }
    // Along x, texture coordinates only grow: no column samples backwards.
    std::vector<std::pair<float, float>> xu;
    for (auto& v : m.vertices) xu.push_back({v.pos.x, v.uv.x});
    std::sort(xu.begin(), xu.end());
    // Uncut borders of 30 would end the left column at u 30/48 and start the right one at 18/48,
    // which this catches. Pairs with equal x are sorted by u, so vertices in the same column
    // cannot fail it.
    for (size_t i = 1; i < xu.size(); ++i) EXPECT_GE(xu[i].second + 1e-6f, xu[i - 1].second);
  }
}

}  // namespace
}  // namespace eng::testing
