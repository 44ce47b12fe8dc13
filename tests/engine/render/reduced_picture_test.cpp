// A package's big JPEG decoded reduced for the first frame and at full size afterwards, drawn by
// the software renderer on an offscreen surface: what the screen shows before and after, and
// what happens when the package goes away while the full decode is still running.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/picture_refiner.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/frame_renderer.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "tests/engine/assets/jpeg_fixture.h"

namespace eng {
namespace {

constexpr PixelSize kReducedTestScreen{180, 320};

class ReducedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.headless = true;
    o.width = kReducedTestScreen.width;
    o.height = kReducedTestScreen.height;
    auto b = SdlBackend::Create(o);
    ASSERT_TRUE(b);
    SdlBackend* backend = b.get();
    h = std::make_unique<Harness>(std::move(b));
    backend->Attach(h->app());
  }
  // A camera at one texture pixel per screen pixel (100 per unit) on the picture's centre:
  // close enough that a quarter-size stand-in shows blocky.
  SpriteRenderer* CloseLook(std::shared_ptr<Sprite> sprite) {
    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->SetOrthographicSize(1.6f);
    auto* sr = GameObject::Create("Backdrop")->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    return sr;
  }
  static Image Shot() { return *FrameRenderer::Get()->RenderAndCapture(); }
  // Frames until `done` holds, with real time between them for the worker.
  bool StepUntilTrue(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      h->Step();
    }
    return done();
  }
  PictureRefiner* refiner() { return PictureRefiner::Find(&h->app()); }
  std::unique_ptr<Harness> h;
};

std::unique_ptr<AssetBundle> BundleOf(const std::vector<uint8_t>& picture) {
  auto bytes = WriteBundle({{"Assets/Level/backdrop.png", picture}});
  return bytes ? AssetBundle::FromBytes(*bytes, "level") : nullptr;
}

TEST_F(ReducedPictureTest, FirstDrawnFromAQuarterThenTheFullPictureArrives) {
  const std::vector<uint8_t> jpeg = testutil::EncodeJpeg(720, 1280, 1, false);
  auto bundle = BundleOf(jpeg);
  ASSERT_TRUE(bundle);
  bundle->PreloadSprites({"Assets/Level/backdrop.png"}, kReducedTestScreen);
  std::shared_ptr<Sprite> sprite = bundle->LoadSprite("backdrop");
  ASSERT_TRUE(sprite);
  const std::shared_ptr<Texture> texture = sprite->texture;
  // A quarter of the pixels, at the picture's own size and place.
  ASSERT_TRUE(texture->image());
  EXPECT_EQ(texture->image()->width, 180);
  EXPECT_EQ(texture->image()->height, 320);
  EXPECT_TRUE(texture->reduced());
  EXPECT_EQ(texture->width(), 720);
  EXPECT_EQ(texture->height(), 1280);
  EXPECT_EQ(sprite->rect, (RectInt{0, 0, 720, 1280}));
  EXPECT_EQ(sprite->size(), (Vec2{7.2f, 12.8f}));
  SpriteRenderer* shown = CloseLook(sprite);
  EXPECT_EQ(shown->bounds(), (Rect{-3.6f, -6.4f, 7.2f, 12.8f}));
  const Image first = Shot();

  // What a plain full decode shows at that zoom.
  auto full = DecodeImage(jpeg);
  ASSERT_TRUE(full);
  auto plain = Sprite::FromImage(*full, "plain");
  shown->SetSprite(plain);
  const Image expected = Shot();
  EXPECT_FALSE(first.rgba == expected.rgba) << "the stand-in should be softer than the picture";
  shown->SetSprite(sprite);

  const uint32_t version = texture->version();
  ASSERT_TRUE(StepUntilTrue([&] { return !texture->reduced(); }));
  EXPECT_GT(texture->version(), version) << "the device uploads it again";
  EXPECT_EQ(texture->image()->width, 720);
  EXPECT_EQ(sprite->rect, (RectInt{0, 0, 720, 1280}));
  EXPECT_EQ(shown->bounds(), (Rect{-3.6f, -6.4f, 7.2f, 12.8f}));
  const Image after = Shot();
  EXPECT_TRUE(after.rgba == expected.rgba);
  EXPECT_EQ(refiner()->pending(), 0u);
}

// One picture asked for as a canvas scaled down draws it: halved when half is enough, whole when
// it is not, and whole in the end either way.
TEST_F(ReducedPictureTest, ALoadedPictureDrawnSmallerComesReducedThenWhole) {
  const std::vector<uint8_t> jpeg = testutil::EncodeJpeg(720, 1280, 1, false);
  const auto whole = DecodeImage(jpeg);
  ASSERT_TRUE(whole);
  struct Case {
    float scale;
    int firstWidth;
  } cases[] = {{0.5f, 360}, {0.25f, 180}, {0.6f, 720}, {1.0f, 720}};
  for (const Case& c : cases) {
    auto bundle = BundleOf(jpeg);
    ASSERT_TRUE(bundle);
    std::shared_ptr<Sprite> sprite = bundle->LoadSprite("backdrop", c.scale);
    ASSERT_TRUE(sprite) << c.scale;
    const std::shared_ptr<Texture> texture = sprite->texture;
    EXPECT_EQ(texture->image()->width, c.firstWidth) << c.scale;
    EXPECT_EQ(sprite->rect, (RectInt{0, 0, 720, 1280})) << c.scale;
    ASSERT_TRUE(StepUntilTrue([&] { return !texture->reduced(); })) << c.scale;
    EXPECT_TRUE(texture->image()->rgba == whole->rgba) << c.scale;
  }
}

// The package goes away (or the game ends) while its full decodes wait or run: nothing reaches a
// released texture, nothing is left running, and the worker's memory goes with it.
TEST_F(ReducedPictureTest, LeavingWhileTheFullDecodeRunsIsSafe) {
  enum class Leave { Unload, DropBundle, EndGame };
  struct Case {
    const char* what;
    Leave leave;
  } cases[] = {{"package unloaded", Leave::Unload},
               {"package dropped", Leave::DropBundle},
               {"game ended", Leave::EndGame}};
  const std::vector<uint8_t> big = testutil::EncodeJpeg(2048, 2048, 1, false);
  for (const Case& c : cases) {
    if (!h) SetUp();
    auto bytes =
        WriteBundle({{"Assets/Level/backdrop.png", big}, {"Assets/Level/second.png", big}});
    ASSERT_TRUE(bytes);
    auto bundle = AssetBundle::FromBytes(*bytes, "level");
    bundle->PreloadSprites({"Assets/Level/backdrop.png", "Assets/Level/second.png"},
                           kReducedTestScreen);
    std::shared_ptr<Sprite> sprite = bundle->LoadSprite("backdrop");
    ASSERT_TRUE(sprite && sprite->texture->reduced()) << c.what;
    // The next frame starts the worker on the first picture; the second waits behind it.
    h->Step();
    ASSERT_TRUE(refiner()->busy()) << c.what;
    const std::shared_ptr<Texture> texture = sprite->texture;
    switch (c.leave) {
      case Leave::Unload:
        bundle->Unload();
        EXPECT_FALSE(texture->image()) << c.what;
        break;
      case Leave::DropBundle:
        bundle.reset();
        break;
      case Leave::EndGame:
        h.reset();  // the worker is stopped and joined with the App
        EXPECT_TRUE(texture->reduced()) << c.what;
        continue;
    }
    EXPECT_EQ(refiner()->pending(), 0u) << c.what << ": cancelled at once";
    h->Step(3);
    if (c.leave == Leave::Unload)
      EXPECT_FALSE(texture->image()) << c.what << ": a released picture stays empty";
    else
      EXPECT_TRUE(texture->reduced()) << c.what << ": the stand-in stays";
  }
}

// A JPEG whose stream turns out damaged halfway is refused as a full decode refuses it: logged,
// no sprite, nothing left for the worker.
TEST_F(ReducedPictureTest, ADamagedJpegIsRefusedAsBefore) {
  std::vector<uint8_t> jpeg = testutil::EncodeJpeg(720, 1280, 1, false);
  const uint8_t sof[] = {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x05, 0x00, 0x02, 0xD0, 0x01, 0x01};
  std::copy(std::begin(sof), std::end(sof), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
  auto bundle = BundleOf(jpeg);
  ASSERT_TRUE(bundle);
  LogCapture log;
  bundle->PreloadSprites({"Assets/Level/backdrop.png"}, kReducedTestScreen);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "backdrop.png is not a readable picture"));
  EXPECT_FALSE(bundle->LoadSprite("backdrop"));
  PictureRefiner* r = refiner();
  EXPECT_TRUE(!r || r->pending() == 0u);
}

}  // namespace
}  // namespace eng
