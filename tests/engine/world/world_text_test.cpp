// Text in the world: where it stands about its anchor, how it sorts among sprites, its colours.
#include "engine/world/world_text.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_device.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "engine/world/render_order.h"
#include "engine/world/sorting_group.h"
#include "world_fixtures.h"

using namespace eng;
using eng::testing::SolidSprite;
using eng::testing::SpriteObject;

namespace {

WorldText* TextObject(const std::string& name, const std::string& text, Vec3 pos,
                      Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* t = go->AddComponent<WorldText>();
  t->SetText(text);
  return t;
}

TEST(WorldText, AlignmentPutsTheChosenPointOfTheTextOnTheAnchor) {
  Harness h;
  WorldText* t = TextObject("Price", "x120", {2, 1, 0});
  t->SetFontSize(0.5f);
  struct Case {
    TextAnchor anchor;
    int col, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {{TextAnchor::MiddleCenter, 1, 1},
                        {TextAnchor::LowerLeft, 0, 2},
                        {TextAnchor::UpperRight, 2, 0},
                        {TextAnchor::MiddleLeft, 0, 1}};
  for (const Case& c : cases) {
    t->SetAlignment(c.anchor);
    Rect r = t->localBounds();
    SCOPED_TRACE(kTextAnchorNames.Name(c.anchor));
    ASSERT_GT(r.width, 0.5f);  // four glyphs of half a unit's em
    ASSERT_GT(r.height, 0.2f);
    const float ink = 0.12f;  // glyph ink stops short of the line box by a little
    float x = c.col == 0 ? r.xMin() : c.col == 1 ? r.center().x : r.xMax();
    float y = c.row == 0 ? r.yMax() : c.row == 1 ? r.center().y : r.yMin();
    EXPECT_NEAR(x, 0, ink);
    EXPECT_NEAR(y, 0, 0.5f * 0.5f);  // the ink sits inside the line, not on its edges
    // The world box is the local one moved to the object.
    EXPECT_NEAR(t->bounds().x, r.x + 2, 1e-4);
    EXPECT_NEAR(t->bounds().y, r.y + 1, 1e-4);
  }
  // A wrap width breaks the line and keeps the box on the anchor's side.
  t->SetAlignment(TextAnchor::UpperLeft);
  float oneLine = t->localBounds().height;
  t->SetWrapWidth(0.6f);
  EXPECT_GT(t->localBounds().height, oneLine * 1.5f);
  EXPECT_LE(t->localBounds().xMax(), 0.6f + 0.05f);
}

TEST(WorldText, SortsAmongSpritesByOrderAndGroups) {
  Harness h;
  GameObject* cam = GameObject::Create("Cam");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  auto sprite = SolidSprite(100, 100);
  SpriteObject("floor", sprite, {0, 0, 0}, 0);
  SpriteObject("roof", sprite, {0, 0, 0}, 2);
  WorldText* price = TextObject("price", "x5", {0, 0, 0});
  price->SetSortingOrder(1);
  std::vector<std::string> names;
  for (Renderer2D* r : GatherVisibleRenderers(*camera)) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"floor", "price", "roof"}));
  // Inside a group the text goes with its group, whatever its own order.
  GameObject* marker = GameObject::Create("marker");
  marker->AddComponent<SortingGroup>()->SetSortingOrder(3);
  price->transform()->SetParent(marker->transform());
  price->SetSortingOrder(-100);
  names.clear();
  for (Renderer2D* r : GatherVisibleRenderers(*camera)) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"floor", "roof", "price"}));
  // Off the camera's view it is culled like a sprite.
  marker->transform()->SetPosition({40, 0, 0});
  EXPECT_EQ(GatherVisibleRenderers(*camera).size(), 2u);
}

TEST(WorldText, GlyphQuadsCarryTheTextColourAndMarkedParts) {
  Harness h;
  WorldText* t = TextObject("Price", "x<color=#FF0000>25</color>", {0, 0, 0});
  t->SetColor({1, 1, 1, 0.5f});
  EXPECT_EQ(t->displayText(), "x25");
  std::vector<WorldQuad> quads;
  t->AppendQuads(quads);
  ASSERT_EQ(quads.size(), 3u);
  for (const WorldQuad& q : quads) {
    ASSERT_NE(q.texture, nullptr);  // drawn from a glyph page, not a sprite
    EXPECT_NE(q.texture->image(), nullptr);
  }
  EXPECT_EQ(quads[0].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(quads[1].color, (Color{1, 0, 0, 0.5f}));  // marked: its colour, the text's alpha
  EXPECT_EQ(quads[2].color, (Color{1, 0, 0, 0.5f}));
  // Left to right, and moved with the object.
  EXPECT_LT(quads[0].position[0].x, quads[1].position[0].x);
  float x0 = quads[0].position[0].x;
  t->transform()->SetPosition({3, 0, 0});
  quads.clear();
  t->AppendQuads(quads);
  EXPECT_NEAR(quads[0].position[0].x, x0 + 3, 1e-4);
  t->SetText("");
  quads.clear();
  t->AppendQuads(quads);
  EXPECT_TRUE(quads.empty());
  EXPECT_EQ(t->bounds().width, 0);
}

}  // namespace
