// The vector emoji artwork as the content generator draws it: named emoji (skin tones and
// facing-right sequences included) at the asked size, with real transparency and the same bytes
// every time, and the icon-set rules (aliases, flips, turns) on a small hand-made set.
#include "emoji_art.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "canvas.h"
#include "icon_set.h"
#include "svg_raster.h"

namespace {

using cg::Canvas;
using cg::EmojiArt;

const EmojiArt& Art() {
  static std::unique_ptr<EmojiArt> art = EmojiArt::Open(MOSSGATE_EMOJI_ART);
  return *art;
}

struct AlphaCount {
  long opaque = 0, soft = 0, clear = 0;
};

AlphaCount CountAlpha(const Canvas& c) {
  AlphaCount n;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      uint8_t a = c.AlphaAt(x, y);
      (a == 255 ? n.opaque : a == 0 ? n.clear : n.soft)++;
    }
  return n;
}

TEST(EmojiArt, FindsEmojiByNameAndByCodePoints) {
  ASSERT_TRUE(Art().icons().size() > 3000);
  struct Case {
    const char* key;
    const char* name;
  } cases[] = {
      {"cat-face", "cat-face"},
      {"1F431", "cat-face"},
      {"2764 FE0F", "red-heart"},  // the variation selector does not matter
      {"2764", "red-heart"},
      {"1F44B 1F3FD", "waving-hand-medium-skin-tone"},
      {"1F3C3-200D-27A1", "person-running-facing-right"},
      {"U+1F3C3", "person-running"},
      {"adult", "adult"},  // an alias of another icon
      {"no-such-emoji", ""},
      {"E000", ""},
      {"1F43G", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Art().Find(c.key), c.name) << c.key;
}

TEST(EmojiArt, DrawsNamedEmojiAtTheAskedSizeWithTransparencyAndStableBytes) {
  for (const char* name : {"cat-face", "red-heart", "waving-hand-medium-skin-tone",
                           "person-running-facing-right", "adult"}) {
    SCOPED_TRACE(name);
    for (int size : {48, 256}) {
      Canvas c = Art().Draw(name, size);
      ASSERT_EQ(c.width(), size);
      ASSERT_EQ(c.height(), size);
      AlphaCount n = CountAlpha(c);
      // A solid picture on a clear ground with anti-aliased edges between the two.
      EXPECT_GT(n.opaque, long(size) * size / 12);
      EXPECT_GT(n.clear, long(size) * size / 20);
      EXPECT_GT(n.soft, size);
      EXPECT_EQ(c.AlphaAt(0, 0), 0);
      EXPECT_EQ(Art().Draw(name, size).pixels(), c.pixels());
    }
    // Trimmed: the visible part touches the picture's edges and has the asked longest side.
    Canvas t = Art().DrawTrimmed(name, 200);
    ASSERT_EQ(std::max(t.width(), t.height()), 200);
    cg::RectI b = cg::OpaqueBounds(t, 8);
    EXPECT_LE(std::max(t.width() - b.w, t.height() - b.h), 3);
  }
  // Sequences are their own pictures, not the base emoji again.
  EXPECT_NE(Art().Draw("waving-hand", 64).pixels(),
            Art().Draw("waving-hand-medium-skin-tone", 64).pixels());
  EXPECT_NE(Art().Draw("person-running", 64).pixels(),
            Art().Draw("person-running-facing-right", 64).pixels());
  EXPECT_EQ(Art().Draw("no-such-emoji", 64).width(), 0);
}

TEST(EmojiArt, TurnedPicturesAreDrawnTurned) {
  // The cucumber is wider than tall; a quarter turn stands it up, a mirror keeps the size.
  Canvas flat = Art().DrawTurned("cucumber", 180, 0, false);
  Canvas up = Art().DrawTurned("cucumber", 180, 90, false);
  cg::RectI f = cg::OpaqueBounds(flat, 8), u = cg::OpaqueBounds(up, 8);
  EXPECT_NEAR(f.w, u.h, 3);
  EXPECT_NEAR(f.h, u.w, 3);
  Canvas mirrored = Art().DrawTurned("cucumber", 180, 0, true);
  ASSERT_EQ(mirrored.width(), flat.width());
  // Mirrored left to right: column x of one is column w-1-x of the other.
  long differ = 0;
  for (int y = 0; y < flat.height(); ++y)
    for (int x = 0; x < flat.width(); ++x)
      differ += std::abs(flat.AlphaAt(x, y) - mirrored.AlphaAt(flat.width() - 1 - x, y)) > 40;
  EXPECT_LT(differ, long(flat.width()) * flat.height() / 100);
  EXPECT_NE(flat.pixels(), mirrored.pixels());
}

TEST(SvgRaster, GivesPremultipliedRgbaInTheCanvasLayout) {
  const std::string doc =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 2' preserveAspectRatio='none'>"
      "<rect width='2' height='2' fill='#ff8000'/>"
      "<rect x='2' width='2' height='2' fill='#0000ff' fill-opacity='0.5'/></svg>";
  Canvas c = cg::RasteriseSvg(doc, 40, 10);
  ASSERT_EQ(c.width(), 40);
  ASSERT_EQ(c.height(), 10);
  const uint8_t* left = c.Row(5) + 5 * 4;
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(left[1], 128);
  EXPECT_EQ(left[2], 0);
  EXPECT_EQ(left[3], 255);
  const uint8_t* right = c.Row(5) + 35 * 4;
  EXPECT_EQ(right[0], 0);
  EXPECT_EQ(right[1], 0);
  EXPECT_NEAR(right[2], 128, 1);
  EXPECT_NEAR(right[3], 128, 1);
  auto straight = cg::ToStraightRgba(c);
  EXPECT_EQ(straight[(5 * 40 + 35) * 4 + 2], 255);

  std::string error;
  EXPECT_EQ(cg::RasteriseSvg("<svg", 8, 8, &error).width(), 0);
  EXPECT_FALSE(error.empty());
}

// A bar along the left edge of a 16x8 box, and aliases that flip and turn it.
const char* kIconSet = R"({
  "prefix": "t", "width": 16, "height": 8,
  "icons": {
    "bar": {"body": "<rect width='4' height='8' fill='#000'/>"},
    "tall": {"body": "<rect width='8' height='2' fill='#000'/>", "width": 8, "height": 16}
  },
  "aliases": {
    "bar-right": {"parent": "bar", "hFlip": true},
    "bar-back": {"parent": "bar-right", "hFlip": true},
    "bar-turned": {"parent": "bar", "rotate": 1},
    "loop-a": {"parent": "loop-b"},
    "loop-b": {"parent": "loop-a"},
    "orphan": {"parent": "nothing"}
  }
})";

TEST(IconSet, ResolvesAliasesWithTheirFlipsAndTurns) {
  std::string error;
  auto set = cg::IconSet::Parse(kIconSet, R"({"1f600": "bar", "2764-fe0f": "bar-right"})", &error);
  ASSERT_NE(set, nullptr) << error;
  EmojiArt art(std::move(set));
  // Where the bar's pixels lie, in the icon's units.
  struct Case {
    const char* name;
    float left, top, width, height;
  } cases[] = {
      {"bar", 0, 0, 4, 8},         {"bar-right", 12, 0, 4, 8}, {"bar-back", 0, 0, 4, 8},
      {"bar-turned", 4, -4, 8, 4},  // turned clockwise about the box centre: along the top
      {"tall", 0, 0, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = art.Visible(c.name);
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(v->left, c.left, 0.1f);
    EXPECT_NEAR(v->top, c.top, 0.1f);
    EXPECT_NEAR(v->width, c.width, 0.1f);
    EXPECT_NEAR(v->height, c.height, 0.1f);
  }
  auto turnedBox = art.icons().Box("bar-turned");
  ASSERT_TRUE(turnedBox.has_value());
  EXPECT_EQ(turnedBox->width, 8);
  EXPECT_EQ(turnedBox->height, 16);
  for (const char* broken : {"loop-a", "orphan", "nothing"}) {
    EXPECT_FALSE(art.icons().Has(broken)) << broken;
    EXPECT_EQ(art.Draw(broken, 16).width(), 0) << broken;
  }
  EXPECT_EQ(art.Find("1F600"), "bar");
  EXPECT_EQ(art.Find("2764"), "bar-right");
}

TEST(IconSet, RefusesDataThatIsNotAnIconSet) {
  std::string error;
  EXPECT_EQ(cg::IconSet::Parse("[1, 2]", "", &error), nullptr);
  EXPECT_NE(error.find("icons"), std::string::npos);
  EXPECT_EQ(cg::IconSet::Parse(R"({"icons": {"a": {"width": 3}}})", "", &error), nullptr);
  EXPECT_NE(error.find("body"), std::string::npos);
  EXPECT_EQ(cg::IconSet::Parse(R"({"icons": {}})", "[]", &error), nullptr);
  EXPECT_EQ(EmojiArt::Open("/nonexistent/emoji-art"), nullptr);
}

}  // namespace
