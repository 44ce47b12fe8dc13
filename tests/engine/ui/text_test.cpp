#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/render/frame_renderer.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

class TextTest : public UiTest {
 protected:
  Text* MakeText(const std::string& s, Vec2 size, int fontSize = 40) {
    Canvas* c = MakeCanvas();
    auto* t = Node(c->transform(), "Text", {0, 0}, size)->gameObject()->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
  }
  void Frame() { FrameRenderer::Get()->Render(); }
};

TEST_F(TextTest, SteadyFramesRasteriseNothing) {
  ASSERT_NE(Font::Default(), nullptr) << "fonts-wqy-microhei is missing";
  Text* t = MakeText("滚动列表与输入框：稳定帧", {800, 100});
  Frame();
  uint64_t after = GlyphAtlas::rasterizations();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(GlyphAtlas::rasterizations(), after);
  // Glyph quads reach the device, textured by an atlas page.
  auto& calls = FrameRenderer::Get()->nullDevice().calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls.back().textureId, 0u);
  EXPECT_EQ(calls.back().indices.size(), 12u * 6);  // one quad per visible character

  t->SetText("新的字：鹦鹉");
  Frame();
  uint64_t grown = GlyphAtlas::rasterizations();
  EXPECT_GT(grown, after);
  t->SetText("滚动列表与输入框：稳定帧");  // all glyphs known
  Frame();
  EXPECT_EQ(GlyphAtlas::rasterizations(), grown);
}

TEST_F(TextTest, AsPicturesATextIsOneQuadRebuiltOnlyWhenItChanges) {
  FrameRenderer::Get()->textAsPictures = true;
  Text* t = MakeText("一张图的文字", {800, 100});
  Frame();
  const UiMesh& m = t->GetMesh(1);
  ASSERT_EQ(m.parts.size(), 1u);
  EXPECT_EQ(m.indices.size(), 6u);
  uint32_t version = m.parts[0].texture.version();
  const Image* pic = m.parts[0].texture.image();
  ASSERT_NE(pic, nullptr);
  // The picture holds the ink: some pixels are covered, the colour is left to the vertices.
  int inked = 0;
  for (size_t i = 3; i < pic->rgba.size(); i += 4) inked += pic->rgba[i] > 128;
  EXPECT_GT(inked, 100);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(t->GetMesh(1).parts[0].texture.version(), version);
  t->SetText("换了");
  Frame();
  EXPECT_NE(t->GetMesh(1).parts[0].texture.version(), version);
}

TEST_F(TextTest, WrapsChineseAnywhereAndLatinAtSpaces) {
  Font* f = Font::Default().get();
  ASSERT_NE(f, nullptr);
  TextSettings s;
  s.font = f;
  s.pixelSize = 40;
  float w = static_cast<float>(f->atlas().Advance(U'字', 40));
  s.width = w * 4 + 1;  // four CJK characters per line
  TextLayout cjk = LayoutText(DecodeUtf8("一二三四五六七八九"), s);
  EXPECT_EQ(cjk.lineCount, 3);
  // Closing punctuation stays with the character before it.
  TextLayout punct = LayoutText(DecodeUtf8("一二三四，五"), s);
  EXPECT_EQ(punct.lineCount, 2);
  EXPECT_GT(punct.carets[4].y, punct.carets[2].y);  // "四" moved down with the comma
  EXPECT_EQ(punct.carets[4].y, punct.carets[5].y);

  s.width = static_cast<float>(f->atlas().Advance('m', 40)) * 6;
  TextLayout latin = LayoutText(DecodeUtf8("moss gate garden"), s);
  ASSERT_EQ(latin.lineCount, 2);
  // "moss gate" fits six m-widths; "garden" starts the second line whole.
  EXPECT_EQ(latin.carets[10].x, 0);
  EXPECT_GT(latin.carets[10].y, 0);

  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(LayoutText(DecodeUtf8("一二三四五六七八九"), s).lineCount, 1);
  EXPECT_EQ(LayoutText(DecodeUtf8("一\n二"), s).lineCount, 2);
}

TEST_F(TextTest, BestFitShrinksToTheBoxAndAlignmentPlacesLines) {
  Text* t = MakeText("自适应字号的一段比较长的中文文本，放不下就缩小", {300, 100});
  t->SetResizeTextForBestFit(true);
  t->SetBestFitRange(10, 80);
  t->GetMesh(1);
  const TextLayout& l = t->layout();
  EXPECT_LT(l.pixelSize, 80);
  EXPECT_GE(l.pixelSize, 10);
  EXPECT_LE(l.height, 100.5f);
  EXPECT_LE(l.width, 300.5f);

  t->SetResizeTextForBestFit(false);
  t->SetText("中");
  t->SetAlignment(TextAnchor::LowerRight);
  t->GetMesh(1);
  const PlacedGlyph& g = t->layout().glyphs.at(0);
  EXPECT_NEAR(g.x + g.w, 300, 8);  // right edge, give or take the glyph's side bearing
  EXPECT_GT(g.y, 40);              // pushed to the bottom of the 100-tall box
}

TEST_F(TextTest, FontCanBeSwappedAtRunTime) {
  Text* t = MakeText("字体", {400, 100});
  t->GetMesh(1);
  uint64_t before = t->GetMesh(1).parts.at(0).texture.id();
  auto mono = Font::Load(kDefaultFontPath, 1);  // the collection's second face
  ASSERT_NE(mono, nullptr);
  t->SetFont(mono);
  uint64_t after = t->GetMesh(1).parts.at(0).texture.id();
  EXPECT_NE(before, after);
  EXPECT_EQ(t->font(), mono);
  t->SetFont(nullptr);
  EXPECT_EQ(t->font(), Font::Default());
  EXPECT_GT(t->preferredWidth(), 0);
}

}  // namespace
}  // namespace eng::testing
