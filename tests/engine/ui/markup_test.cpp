// Colour markup in texts: what is shown, and in which colours it reaches the screen.
#include "engine/text/markup.h"

#include <gtest/gtest.h>

#include "engine/render/frame_renderer.h"
#include "engine/text/font.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

TEST(Markup, TagsColourTheirPartAndAnythingElseStaysText) {
  const Color red = Color::Rgba8(255, 0, 0), green = Color::Rgba8(0, 255, 0);
  // Taken from the name table rather than written as numbers, so the test checks the lookup by tag
  // and not the shade itself. The name must be known, since the result is dereferenced at once.
  const Color yellow = *NamedMarkupColor("yellow");
  // A half-open range counted in characters of the shown text, not bytes of the input. In the "10"
  // case two characters come first, so the span is 2 to 4.
  struct Span {
    size_t begin, end;
    Color color;
  };
  struct Case {
    const char* in;
    const char* shown;
    std::vector<Span> spans;
  };
  // Nested spans are listed outer first. An unclosed tag colours to the end, and a pair around
  // nothing leaves no span. When an opening tag cannot be read, its closing tag stays as text as
  // well.
  const Case cases[] = {
      {"没有标记", "没有标记", {}},
      {"<color=#FF0000>红</color>字", "红字", {{0, 1, red}}},
      {"得到<color=yellow>10</color>颗星", "得到10颗星", {{2, 4, yellow}}},
      {"<color=YELLOW>亮</color>", "亮", {{0, 1, yellow}}},
      {"<color=#ff0000>外<color=#00FF00>内</color>外</color>",
       "外内外",
       {{0, 3, red}, {1, 2, green}}},
      {"<color=#FF000080>半</color>", "半", {{0, 1, Color::Rgba8(255, 0, 0, 128)}}},
      {"<color=#FF0000>到最后", "到最后", {{0, 3, red}}},
      {"<color=#GG0000>坏</color>", "<color=#GG0000>坏</color>", {}},
      {"<color=purple>未知</color>", "<color=purple>未知</color>", {}},
      {"<color=#FF0000 没有结尾", "<color=#FF0000 没有结尾", {}},
      {"1 < 2 </color>", "1 < 2 </color>", {}},
      {"<color=#FF0000></color>空", "空", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    MarkedText m = ParseMarkup(DecodeUtf8(c.in));
    EXPECT_EQ(EncodeUtf8(m.text), c.shown);
    // Must stop here on a mismatch, because the loop indexes both lists by the parsed count.
    ASSERT_EQ(m.spans.size(), c.spans.size());
    for (size_t i = 0; i < m.spans.size(); ++i) {
      EXPECT_EQ(m.spans[i].begin, c.spans[i].begin);
      EXPECT_EQ(m.spans[i].end, c.spans[i].end);
      EXPECT_EQ(m.spans[i].color, c.spans[i].color);
    }
  }
  MarkedText nested = ParseMarkup(U"<color=#FF0000>a<color=#00FF00>b</color>c</color>");
  EXPECT_EQ(nested.ColorAt(1), green);  // the inner tag wins
  // Once the inner span 1 to 2 ends, the outer one, 0 to 3, shows again at index 2.
  EXPECT_EQ(nested.ColorAt(2), red);
}

class MarkupDrawTest : public UiTest {};

TEST_F(MarkupDrawTest, MarkedGlyphsShowTheirColourOverTheTextColour) {
  ASSERT_NE(Font::Default(), nullptr) << "fonts-wqy-microhei is missing";
  Canvas* c = MakeCanvas();
  auto* t = Node(c->transform(), "Text", {0, 0}, {800, 100})->gameObject()->AddComponent<Text>();
  // The half alpha matters: it shows that a tag without alpha digits takes over the colour but
  // keeps the text's transparency.
  t->SetColor(Color::Rgba8(92, 58, 33, 128));
  t->SetText("星<color=#FFEB04>十</color>颗");
  EXPECT_EQ(t->displayText(), "星十颗");
  FrameRenderer::Get()->textAsPictures = true;  // marked texts draw as glyphs all the same
  FrameRenderer::Get()->Render();
  auto& calls = FrameRenderer::Get()->nullDevice().calls();
  // calls.back() needs at least one recorded draw, so an empty list ends the test here.
  ASSERT_FALSE(calls.empty());
  const auto& v = calls.back().vertices;
  ASSERT_EQ(v.size(), 12u);  // three glyphs, the tags drew nothing
  std::vector<std::array<int, 4>> colours;
  // Each glyph is a quad of four vertices, so a step of 4 takes one corner per glyph: 0, 4 and 8
  // of the 12.
  for (size_t i = 0; i < v.size(); i += 4) colours.push_back({v[i].r, v[i].g, v[i].b, v[i].a});
  EXPECT_EQ(colours[0], (std::array<int, 4>{92, 58, 33, 128}));
  EXPECT_EQ(colours[1], (std::array<int, 4>{255, 235, 4, 128}));  // its own colour, text's alpha
  EXPECT_EQ(colours[2], (std::array<int, 4>{92, 58, 33, 128}));

  t->SetRichText(false);
  // Markup was on without being asked for. Turned off, the same stored string shows its tags as
  // plain characters, with no second SetText.
  EXPECT_EQ(t->displayText(), "星<color=#FFEB04>十</color>颗");
}

}  // namespace
}  // namespace eng::testing
