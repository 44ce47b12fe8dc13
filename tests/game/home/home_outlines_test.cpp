// Where a home piece's collider shape comes from: the outlines shipped with the content when they
// fit the picture, the tracer otherwise. Whatever the file holds, a tap keeps finding the piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/testing/harness.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/sprite_outline.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/home_sprites.h"
#include "tests/engine/assets/png_fixture.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

// One string serves as the picture's path below assets and as its key in the outline file.
constexpr const char* kOutlinePiece = "Assets/ProjectRes/Home/stool_oak.png";

// A 12 x 10 picture, clear but for a 6 x 4 block from (3, 2).
eng::Image OutlineBlockPicture() {
  eng::Image img;
  img.width = 12;
  img.height = 10;
  img.rgba.resize(size_t(12 * 10 * 4));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      uint8_t* p = &img.rgba[size_t((y * 12 + x) * 4)];
      const bool in = x >= 3 && x < 9 && y >= 2 && y < 6;
      // Clear and solid pixels share one colour, so only the alpha can give the block its outline.
      p[0] = p[1] = p[2] = 200;
      p[3] = in ? 255 : 0;
    }
  return img;
}

std::vector<std::vector<eng::Vec2>> ColliderPathsOf(const eng::PolygonCollider2D& c) {
  std::vector<std::vector<eng::Vec2>> out;
  for (int i = 0; i < c.pathCount(); ++i) out.push_back(c.GetPath(i));
  return out;
}

// One state of the outline file and what must come of it. In `file`, K stands for the piece's
// address and T for the triangle's paths; the test puts both in before writing.
struct OutlineCase {
  const char* name;
  const char* file;  // nullptr: no outline file at all
  bool fromFile;     // the collider is the file's shape (a triangle) rather than the traced block
  bool warns;
};

TEST(HomeOutlines, ShippedOutlinesFitThePictureOrTheTracerShapesIt) {
  // One path of x, y pairs: (0,0), (12,0), (0,10). A triangle cannot be confused with the traced
  // rectangle, so the collider's shape tells which source was used.
  const std::string triangle = "[[0,0,12,0,0,10]]";
  // Text that does not parse and a path with an odd count of numbers both warn. A missing file,
  // another picture size or an entry for another picture falls back to the tracer silently.
  const OutlineCase cases[] = {
      {"shipped", "{\"K\":{\"size\":[12,10],\"paths\":T}}", true, false},
      {"no file", nullptr, false, false},
      {"not json", "{\"K\":", false, true},
      {"damaged entry", "{\"K\":{\"size\":[12,10],\"paths\":[[0,0,12]]}}", false, true},
      {"other picture size", "{\"K\":{\"size\":[24,20],\"paths\":T}}", false, false},
      {"other picture only", "{\"other.png\":{\"size\":[12,10],\"paths\":T}}", false, false},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::testutil::TempDir dir;
    eng::Harness h;
    auto put = [&](const std::string& address, const std::vector<uint8_t>& bytes) {
      const std::string path = dir.path() + "/assets/" + address;
      ASSERT_TRUE(eng::MakeFolders(path.substr(0, path.find_last_of('/'))));
      ASSERT_TRUE(eng::WriteFileAtomic(path, std::string(bytes.begin(), bytes.end())));
    };
    put(kOutlinePiece, eng::testutil::EncodePng(OutlineBlockPicture()));
    if (c.file) {
      std::string text = c.file;
      // Only the first K is replaced, and the address put in its place holds no capital T that the
      // next search could hit.
      if (auto k = text.find('K'); k != std::string::npos) text.replace(k, 1, kOutlinePiece);
      if (auto t = text.find('T'); t != std::string::npos) text.replace(t, 1, triangle);
      put(home_sprites::kOutlineFile, std::vector<uint8_t>(text.begin(), text.end()));
    }
    h.app().AddSystem(std::make_unique<eng::Addressables>(dir.path()));
    // The sprite helpers are cleared before and after each case, so that nothing loaded from one
    // temporary folder answers for the next.
    home_sprites::Clear();
    // Capturing starts before the first sprite is fetched, so a warning counts at whichever step
    // the outline file is read.
    eng::LogCapture log;
    auto* go = eng::GameObject::Create("piece");
    auto* renderer = go->AddComponent<eng::SpriteRenderer>();
    renderer->SetSprite(home_sprites::Get(kOutlinePiece));
    ASSERT_TRUE(renderer->sprite());
    auto* collider = home_sprites::AddOutlineCollider(*renderer, kOutlinePiece);
    ASSERT_TRUE(collider);
    const auto traced = eng::TraceSpriteOutline(*renderer->sprite());
    ASSERT_TRUE(traced);
    // The file counts in pixels and the collider in sprite units, so the triangle is converted for
    // this sprite before the two are compared.
    const auto shipped =
        eng::PixelPathsToSpriteUnits({{{0, 0}, {12, 0}, {0, 10}}}, *renderer->sprite());
    EXPECT_EQ(ColliderPathsOf(*collider), c.fromFile ? shipped : *traced);
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, home_sprites::kOutlineFile), c.warns);
    eng::GameObject::Destroy(go);
    home_sprites::Clear();
  }
}

}  // namespace
